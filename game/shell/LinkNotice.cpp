/*
 * Hands an address to the platform and, when that fails, fills a message, shows its panel and
 * starts a timed routine that hides it again. Open is static and reaches the notice through
 * Instance, which Awake sets; with no instance a failure only returns false.
 */
#include "game/shell/LinkNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

namespace roadside {

ENGINE_REGISTER(LinkNotice);

void LinkNotice::Bind(engine::TypeBuilder<LinkNotice>& t) {
    t.field("notice", &LinkNotice::notice).required();
    t.field("message", &LinkNotice::message).required();
    t.field("seconds", &LinkNotice::seconds);
    t.op("Hide", &LinkNotice::Hide);
}

void LinkNotice::Awake() {
    Instance = this;
}

std::string LinkNotice::TextFor(const std::string& url) {
    if (url.empty()) return "This link has no address set.";
    return "No browser opened. The address is:\n" + url;
}

bool LinkNotice::Open(const std::string& url) {
    if (engine::World::Current().platform().OpenURL(url)) return true;
    if (LinkNotice* n = Instance.get()) n->Show(url);
    return false;
}

void LinkNotice::Show(const std::string& url) {
    if (message) message->SetText(TextFor(url));
    if (notice) notice->SetActive(true);
    // The earlier timer must stop first: a second failure 4 seconds into a 6-second notice would
    // otherwise vanish after 2.
    StopRoutine(hiding_);
    hiding_ = StartRoutine(HideLater());
}

void LinkNotice::Hide() {
    StopRoutine(hiding_);
    if (notice) notice->SetActive(false);
}

engine::Routine LinkNotice::HideLater() {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (notice) notice->SetActive(false);
}

}  // namespace roadside
