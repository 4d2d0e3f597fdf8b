#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// A trigger at the end of the customer cars' routes: a restaurant or shop car that drives in
// is taken out of play and the next one of its kind is sent.
class EndPostion : public engine::Component {
  public:
    static void Bind(engine::TypeBuilder<EndPostion>& t);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace roadside
