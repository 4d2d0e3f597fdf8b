#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// A finish volume for a driven car: while a collider tagged "CAR" stands in it, the picture
// `img` is shown.
class ENDPOINT : public engine::Component {
  public:
    engine::Ref<engine::GameObject> img;

    static void Bind(engine::TypeBuilder<ENDPOINT>& t);

    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace roadside
