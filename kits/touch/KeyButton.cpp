#include "kits/touch/KeyButton.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kits {

ENGINE_REGISTER(KeyButton);

void KeyButton::Bind(engine::TypeBuilder<KeyButton>& t) {
    t.field("key", &KeyButton::key);
    t.field("label", &KeyButton::label);
    t.field("showKeyOnLabel", &KeyButton::showKeyOnLabel);
}

std::string KeyButton::LabelWithKey(const std::string& caption, const std::string& keyName) {
    if (keyName.empty()) return caption;
    std::string shown = keyName;
    // Digit keys read better as the digit.
    if (shown.size() == 6 && shown.rfind("Alpha", 0) == 0) shown = shown.substr(5);
    return caption.empty() ? "[" + shown + "]" : caption + " [" + shown + "]";
}

engine::Text* KeyButton::Label() const {
    if (label) return label.get();
    return gameObject().GetComponentInChildren<engine::Text>(true);
}

void KeyButton::Start() {
    const engine::Key k = engine::KeyFromName(key);
    if (!showKeyOnLabel || k == engine::Key::None) return;
    if (engine::Text* text = Label()) text->SetText(LabelWithKey(text->text(), engine::KeyName(k)));
}

void KeyButton::Update() {
    const engine::Key k = engine::KeyFromName(key);
    if (k == engine::Key::None || !world().input().KeyWentDown(k)) return;
    // The same path as a touch: a covered or greyed-out button ignores its key too. Whatever
    // covers it is not clicked in its place.
    engine::EventSystem& events = world().events();
    const engine::Vec2 centre = engine::RectTransform::ScreenRectOf(gameObject()).center();
    if (events.ControlAt(centre) != &gameObject()) return;
    events.Click(gameObject());
}

}  // namespace kits
