#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/ChatsObjective.h"

namespace engine {
class Text;
}  // namespace engine

namespace roadside {

class Typer;

// Caption lines: one at a time in a single text, typed out and hidden again a few seconds
// after the last character.
class ChatHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<ChatHandler> Instance;

    // Carries a typer.
    engine::Ref<engine::Text> chatText;
    std::vector<ChatsObjective> chats;
    // Hold time of the line being shown.
    float timeToDisableChat = 2;
    engine::Ref<Typer> typer;

    static void Bind(engine::TypeBuilder<ChatHandler>& t);

    void Awake() override;
    void OnEnable() override;

    void showChat(int index);
    // Hides the caption at once.
    void turnOffChat();
    // Asked for by the typer when the line is complete: hides it after the hold time.
    void disableChat();

  private:
    engine::Routine HideAfterHold();
    void FetchTyper();

    engine::RoutineHandle hide_;
};

}  // namespace roadside
