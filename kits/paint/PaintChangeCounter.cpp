/*
 * Copies the texture's painted share into the sibling Image's fillAmount on each Update; an object
 * without an Image is left alone, and Share still answers there.
 */
#include "kits/paint/PaintChangeCounter.h"

#include "engine/ui/Image.h"
#include "kits/paint/PaintableTexture.h"

namespace kits {

ENGINE_REGISTER(PaintChangeCounter);

void PaintChangeCounter::Bind(engine::TypeBuilder<PaintChangeCounter>& t) {
    t.field("Texture", &PaintChangeCounter::Texture);
}

float PaintChangeCounter::Share() const {
    return Texture ? Texture->PaintedShare() : 0.0f;
}

void PaintChangeCounter::Update() {
    if (!Texture) return;
    if (auto* image = GetComponent<engine::Image>()) image->fillAmount = Texture->PaintedShare();
}

}  // namespace kits
