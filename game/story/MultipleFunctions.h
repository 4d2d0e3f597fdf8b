#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// One press of a multi-press button: what it does and how the button reads afterwards.
struct MultipleFunctions {
    engine::EventList vidnetEvent;
    std::string buttonText;
    bool isToDeactivateBtn = false;

    static void Bind(engine::RecordBuilder<MultipleFunctions>& r) {
        r.field("vidnetEvent", &MultipleFunctions::vidnetEvent);
        r.field("buttonText", &MultipleFunctions::buttonText);
        r.field("isToDeactivateBtn", &MultipleFunctions::isToDeactivateBtn);
    }
};

}  // namespace roadside
