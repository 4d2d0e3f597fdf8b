#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/ChatPersonDetails.h"
#include "game/story/ChatingManager.h"
#include "game/story/Chats_Person_Type.h"

namespace engine {
class Image;
}  // namespace engine

namespace roadside {

// Two-speaker conversations: each line is typed into its speaker's speech box, held for a
// second once complete, and after the last line the conversation's completion list runs and
// both boxes close. The boxes show the picture of whoever speaks in them.
class ChatingSystem : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<ChatingSystem> Instance;

    // Each box carries a typer on a text among its children.
    engine::Ref<engine::Image> firstPersonBox;
    engine::Ref<engine::Image> secondPersonBox;
    std::vector<ChatingManager> chatingManager;
    std::vector<ChatPersonDetails> chatsPersonDetails;
    Chats_Person_Type first_Person_Type = Chats_Person_Type::Player;
    Chats_Person_Type second_Person_Type = Chats_Person_Type::Girl;
    // Set by the typer when the current line is fully shown.
    bool isTalkComplete = false;

    static void Bind(engine::TypeBuilder<ChatingSystem>& t);

    void Awake() override;

    // Hides the controls and plays conversation `index`.
    void showChat(int index);
    // Types `chat` into the box of that speaker; false when neither speaker has that type.
    bool setText(Chats_Person_Type chats_Person_Type, const std::string& chat);
    // The first entry of that speaker type, or null.
    const ChatPersonDetails* getDetailsOfChatPersonOfType(Chats_Person_Type chats_Person_Type) const;
    void turnOffChat();

  private:
    engine::Routine Conversation(int index);
    void ShowInBox(engine::Image* box, const std::string& chat);
    void SetPicture(engine::Image* box, Chats_Person_Type type);

    engine::RoutineHandle running_;
};

}  // namespace roadside
