/*
 * Shows one caption at a time by handing its text to a typer, and hides it after that caption's
 * own hold time. showChat starts the typing, disableChat starts the timed hide, and hide_ tracks
 * that pending hide so that a newer call can cancel it.
 */
#include "game/story/ChatHandler.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/shell/Typer.h"

namespace roadside {

ENGINE_REGISTER(ChatHandler);

void ChatHandler::Bind(engine::TypeBuilder<ChatHandler>& t) {
    t.field("chatText", &ChatHandler::chatText);
    t.field("chats", &ChatHandler::chats);
    t.field("timeToDisableChat", &ChatHandler::timeToDisableChat);
    t.field("typer", &ChatHandler::typer);
    t.op("showChat", &ChatHandler::showChat);
    t.op("turnOffChat", &ChatHandler::turnOffChat);
    t.op("disableChat", &ChatHandler::disableChat);
}

void ChatHandler::Awake() {
    Instance = this;
}

void ChatHandler::OnEnable() {
    FetchTyper();
}

void ChatHandler::FetchTyper() {
    if (!typer && chatText) typer = chatText->gameObject().GetComponent<Typer>();
}

void ChatHandler::showChat(int index) {
    if (index < 0 || index >= static_cast<int>(chats.size())) {
        engine::Log::Error(gameObject().Path() + ": ChatHandler has no caption " + std::to_string(index));
        return;
    }
    // A hide still pending from the previous caption would otherwise switch the new one off
    // partway.
    StopRoutine(hide_);
    if (!chatText) return;
    chatText->gameObject().SetActive(true);
    // Kept in a member because disableChat takes no argument and HideAfterHold reads the time from
    // here.
    timeToDisableChat = chats[static_cast<size_t>(index)].disablingTime;
    FetchTyper();
    if (Typer* t = typer.get()) {
        // A line still being typed gives way to the new one, or both would type into one label.
        t->stopTyping();
        t->showObjective(chats[static_cast<size_t>(index)].chat);
    }
}

void ChatHandler::turnOffChat() {
    StopRoutine(hide_);
    if (Typer* t = typer.get()) t->stopTyping();
    if (chatText) chatText->gameObject().SetActive(false);
}

void ChatHandler::disableChat() {
    StopRoutine(hide_);
    hide_ = StartRoutine(HideAfterHold());
}

engine::Routine ChatHandler::HideAfterHold() {
    co_await engine::WaitForSeconds(timeToDisableChat);
    // The wait is over, so the handle is dropped and later StopRoutine calls have no finished run
    // to refer to.
    hide_ = {};
    if (chatText) chatText->gameObject().SetActive(false);
}

}  // namespace roadside
