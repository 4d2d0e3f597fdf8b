#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace kits {

// A key that shows and hides one object (a debugging window, an overlay), whatever the
// pointer does. Kept on an object that stays active, so that the key works while the target
// is hidden.
class KeyToggle : public engine::Component {
  public:
    std::string key;
    engine::Ref<engine::GameObject> target;

    static void Bind(engine::TypeBuilder<KeyToggle>& t);

    void Update() override;
    void Toggle();
};

}  // namespace kits
