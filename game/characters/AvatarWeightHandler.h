#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Animator;
}  // namespace engine

namespace roadside {

// Gives one upper-body layer of the avatar full weight at a time (a phone call, a wave).
class AvatarWeightHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<AvatarWeightHandler> Instance;

    engine::Ref<engine::Animator> anim;
    int lastUsedLayer = 1;

    static void Bind(engine::TypeBuilder<AvatarWeightHandler>& t);

    void Awake() override;

    void setWeight(int layerIndex);
    void ReverseWeight();
    void ReverseWeight(int layerIndex);
    // Full weight on another controller's layer; the avatar's last layer is not touched.
    void setWeight(engine::Animator* animator, int layerIndex);
};

}  // namespace roadside
