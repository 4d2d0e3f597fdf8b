#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace roadside {

// A parking spot: while a tagged collider stays in the volume a progress image fills, and
// when it is full the spot is done and the completion list runs, once.
class ParkingHandler : public engine::Component {
  public:
    std::string comparingTag;
    // Fill added per physics step.
    float fillingSpeed = 0.004f;
    engine::Ref<engine::Image> parkingImage;
    bool imageBackToStartWhenExit = false;
    engine::EventList ParkingCompleteEvent;

    static void Bind(engine::TypeBuilder<ParkingHandler>& t);

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool complete() const { return isFillingComplete; }

  private:
    bool Accepts(const engine::Collider& other) const;

    bool isTrigger = false;  // the first entry has happened
    bool isFillingComplete = false;
    bool ready_ = false;  // the image checks passed
    bool checked_ = false;
};

}  // namespace roadside
