#include "game/gameplay/HiddenDuring.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace roadside {

ENGINE_REGISTER(HiddenDuring);

void HiddenDuring::Bind(engine::TypeBuilder<HiddenDuring>& t) {
    t.field("moments", &HiddenDuring::moments);
}

void HiddenDuring::OnEnable() {
    // Right away, so a bar shown during another moment never draws for a frame.
    LateUpdate();
}

void HiddenDuring::LateUpdate() {
    bool other = false;
    for (const auto& m : moments)
        if (m && m->activeInHierarchy()) other = true;
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && canvas->enabled() == other)
        canvas->SetEnabled(!other);
}

}  // namespace roadside
