/*
 * Plays two-speaker conversations as a routine that types one line at a time into the box of
 * whoever speaks it. showChat starts Conversation, which sets both speakers and their pictures,
 * sends each line through setText to a Typer, and waits on isTalkComplete before moving on. The
 * speakers, boxes and flag are shared by all conversations, so only one runs at a time, tracked by
 * running_.
 */
#include "game/story/ChatingSystem.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "game/gameplay/UIToggleHandler.h"
#include "game/shell/Typer.h"

namespace roadside {

ENGINE_REGISTER(ChatingSystem);
ENGINE_ENUM_NAMES(Chats_Person_Type, {"Player", Chats_Person_Type::Player}, {"Girl", Chats_Person_Type::Girl},
                  {"Boy", Chats_Person_Type::Boy});

namespace {
const char* SpeakerName(Chats_Person_Type t) {
    switch (t) {
        case Chats_Person_Type::Player:
            return "Player";
        case Chats_Person_Type::Girl:
            return "Girl";
        case Chats_Person_Type::Boy:
            return "Boy";
    }
    // Reached only by a value outside the three named speakers.
    return "?";
}
}  // namespace

void ChatingSystem::Bind(engine::TypeBuilder<ChatingSystem>& t) {
    t.field("firstPersonBox", &ChatingSystem::firstPersonBox);
    t.field("secondPersonBox", &ChatingSystem::secondPersonBox);
    t.field("chatingManager", &ChatingSystem::chatingManager);
    t.field("chatsPersonDetails", &ChatingSystem::chatsPersonDetails);
    t.field("first_Person_Type", &ChatingSystem::first_Person_Type);
    t.field("second_Person_Type", &ChatingSystem::second_Person_Type);
    t.field("isTalkComplete", &ChatingSystem::isTalkComplete);
    t.op("showChat", &ChatingSystem::showChat);
    t.op("turnOffChat", &ChatingSystem::turnOffChat);
}

void ChatingSystem::Awake() {
    Instance = this;
}

void ChatingSystem::showChat(int index) {
    if (index < 0 || index >= static_cast<int>(chatingManager.size())) {
        engine::Log::Error(gameObject().Path() + ": ChatingSystem has no conversation " +
                           std::to_string(index));
        return;
    }
    if (UIToggleHandler::Instance) UIToggleHandler::Instance->disableUI();
    // The boxes and the completion flag are shared: a conversation started over a running one
    // replaces it rather than typing both into the same boxes.
    StopRoutine(running_);
    // Cleared before the start, or a flag left over from a replaced conversation would let the
    // first new line pass without waiting.
    isTalkComplete = false;
    running_ = StartRoutine(Conversation(index));
}

engine::Routine ChatingSystem::Conversation(int index) {
    const ChatingManager& talk = chatingManager[static_cast<size_t>(index)];
    // setText picks the box by comparing with these two members, so they must be set before the
    // first line is shown.
    first_Person_Type = talk.firstPersonType;
    second_Person_Type = talk.secondPersonType;
    SetPicture(firstPersonBox.get(), first_Person_Type);
    SetPicture(secondPersonBox.get(), second_Person_Type);
    for (size_t i = 0; i < talk.chats.size(); ++i) {
        const Chats& line = chatingManager[static_cast<size_t>(index)].chats[i];
        // A line nobody in this conversation can say would wait for ever; it is left out.
        if (!setText(line.chatPerson, line.chatText)) {
            engine::Log::Warning(gameObject().Path() + ": conversation " + std::to_string(index) + " line " +
                                 std::to_string(i) + " is spoken by " + SpeakerName(line.chatPerson) +
                                 ", who is not in it; skipped");
            continue;
        }
        co_await engine::WaitUntil([this] { return isTalkComplete; });
        co_await engine::WaitForSeconds(1);
        // Reset before the next line begins typing, so that each line waits for its own
        // completion. A skipped line never touches the flag.
        isTalkComplete = false;
    }
    // Cleared before the completion list runs: an entry there may call showChat, whose StopRoutine
    // would otherwise be aimed at this routine while it is still executing.
    running_ = {};
    chatingManager[static_cast<size_t>(index)].onChatCompletion.Invoke();
    turnOffChat();
}

bool ChatingSystem::setText(Chats_Person_Type type, const std::string& chat) {
    // The first speaker is tested first, so if both speakers have the same type every line goes
    // into the first box.
    if (type == first_Person_Type) {
        ShowInBox(firstPersonBox.get(), chat);
        return true;
    }
    if (type == second_Person_Type) {
        ShowInBox(secondPersonBox.get(), chat);
        return true;
    }
    return false;
}

void ChatingSystem::ShowInBox(engine::Image* box, const std::string& chat) {
    if (!box) return;
    // The box may still be hidden, since boxes open only when their speaker first has a line.
    if (!box->gameObject().activeSelf()) box->gameObject().SetActive(true);
    if (Typer* typer = box->gameObject().GetComponentInChildren<Typer>(true)) typer->showChatObjective(chat);
}

void ChatingSystem::SetPicture(engine::Image* box, Chats_Person_Type type) {
    if (!box) return;
    // With no matching entry the box keeps whatever picture it had, and only a warning is logged.
    if (const ChatPersonDetails* details = getDetailsOfChatPersonOfType(type))
        box->sprite = details->chatBoxImage;
    else
        engine::Log::Warning(gameObject().Path() + ": no speech-box picture for " + SpeakerName(type));
}

const ChatPersonDetails* ChatingSystem::getDetailsOfChatPersonOfType(Chats_Person_Type type) const {
    for (const ChatPersonDetails& d : chatsPersonDetails)
        if (d.chats_Person_Type == type) return &d;
    return nullptr;
}

// Hides the boxes without touching running_ or isTalkComplete. Conversation calls it as its last
// step, when running_ has already been cleared.
void ChatingSystem::turnOffChat() {
    if (firstPersonBox) firstPersonBox->gameObject().SetActive(false);
    if (secondPersonBox) secondPersonBox->gameObject().SetActive(false);
}

}  // namespace roadside
