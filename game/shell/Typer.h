#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Types a text into the label on its own object, one character at a time, with the typing
// sound of the audio source on the same object, and tells the dialogue when it is done: the
// conversation system learns that the line is complete, a caption asks its chat handler to
// hide it again after a while.
class Typer : public engine::Component {
  public:
    // Seconds of game time between characters.
    float characterTimeGap = 0.04f;

    static void Bind(engine::TypeBuilder<Typer>& t);

    // A caption line; when it is typed the chat handler's hide routine starts.
    void showObjective(std::string words);
    // A conversation line; when it is typed the conversation is told the line is complete.
    void showChatObjective(std::string words);
    engine::Routine WriteText(std::string words);
    void stopTyping();

  private:
    std::string words;
    engine::Ref<engine::AudioSource> typingAudio;
    bool isChattingSystem = false;
};

}  // namespace roadside
