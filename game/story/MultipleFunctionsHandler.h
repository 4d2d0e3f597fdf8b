#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/MultipleFunctions.h"

namespace roadside {

// A button that does the next thing on its list at every press ("Next", "Next", "Done"),
// relabelling itself and hiding after the last entry.
class MultipleFunctionsHandler : public engine::Component {
  public:
    bool isButton = false;
    // Its label is a text among its children.
    engine::Ref<engine::GameObject> buttonToCallFunction;
    std::vector<MultipleFunctions> multipleFunctions;
    int currentIndex = 0;

    static void Bind(engine::TypeBuilder<MultipleFunctionsHandler>& t);

    void performTask();
    void disableBtn();
    void enableBtn();
};

}  // namespace roadside
