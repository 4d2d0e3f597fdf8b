#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Text;
}  // namespace engine

namespace kits {

// A keyboard shortcut for the interface button on the same object. The key clicks the button
// through the event system at the button's centre, so a hidden, covered or greyed-out button
// does not react to its key any more than to a touch. The key's name is shown on the button's
// label ("Take Nozzle [E]").
class KeyButton : public engine::Component {
  public:
    // Key name as the input module spells it: "E", "Space", "Enter", "F1", ...
    std::string key;
    // The caption that shows the key; the first text under the button when unset.
    engine::Ref<engine::Text> label;
    bool showKeyOnLabel = true;

    static void Bind(engine::TypeBuilder<KeyButton>& t);

    void Start() override;
    void Update() override;

    // "Caption [E]"; the caption alone when `keyName` is empty.
    static std::string LabelWithKey(const std::string& caption, const std::string& keyName);

  private:
    engine::Text* Label() const;
};

}  // namespace kits
