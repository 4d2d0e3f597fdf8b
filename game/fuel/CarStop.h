#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Collider;
}  // namespace engine

namespace roadside {

// A sensing volume on the pump lane: while a car's rear ("CarBack") is inside it, a blocking
// object is raised so that the following car stops behind it.
class CarStop : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Collider;

    static void Bind(engine::TypeBuilder<CarStop>& t);

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace roadside
