#include "game/shell/Typer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/shell/ByName.h"

namespace roadside {

ENGINE_REGISTER(Typer);

namespace {
// Bytes of the UTF-8 sequence that starts with `lead`; a stray continuation byte counts alone.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void Typer::Bind(engine::TypeBuilder<Typer>& t) {
    t.field("characterTimeGap", &Typer::characterTimeGap);
    t.op("showObjective", &Typer::showObjective);
    t.op("showChatObjective", &Typer::showChatObjective);
    t.op("stopTyping", &Typer::stopTyping);
}

void Typer::showObjective(std::string text) {
    words = text;
    StartRoutine(WriteText(std::move(text)));
}

void Typer::showChatObjective(std::string text) {
    words = text;
    isChattingSystem = true;
    StartRoutine(WriteText(std::move(text)));
}

engine::Routine Typer::WriteText(std::string text) {
    engine::Ref<engine::Text> label(GetComponent<engine::Text>());
    typingAudio = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* audio = typingAudio.get()) audio->Play();
    std::string shown;
    // Each character is due a gap after the one before, counted from the start rather than
    // from the frame that happened to show it, so a line takes its length times the gap at any
    // frame rate (a short gap shows several characters in one frame). A character written with
    // several bytes appears whole, never as a broken half.
    double due = world().time().gameTime();
    for (size_t i = 0; i < text.size();) {
        size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        shown.append(text, i, n);
        i += n;
        if (engine::Text* l = label.get()) l->SetText(shown);
        due += characterTimeGap;
        double wait = due - world().time().gameTime();
        if (wait > 0) co_await engine::WaitForSeconds(static_cast<float>(wait));
    }
    if (isChattingSystem) {
        ByName::SetBool(ByName::Find("ChatingSystem"), "isTalkComplete", true);
        isChattingSystem = false;
    } else {
        // The chat handler runs the hide routine itself, so it can cancel it when a new line comes.
        ByName::Call("ChatHandler", "disableChat");
    }
    if (engine::AudioSource* audio = typingAudio.get()) audio->Stop();
}

void Typer::stopTyping() {
    StopAllRoutines();
}

}  // namespace roadside
