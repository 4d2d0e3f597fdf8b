#include "game/story/MultipleFunctionsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace roadside {

ENGINE_REGISTER(MultipleFunctionsHandler);

void MultipleFunctionsHandler::Bind(engine::TypeBuilder<MultipleFunctionsHandler>& t) {
    t.field("isButton", &MultipleFunctionsHandler::isButton);
    t.field("buttonToCallFunction", &MultipleFunctionsHandler::buttonToCallFunction);
    t.field("multipleFunctions", &MultipleFunctionsHandler::multipleFunctions);
    t.field("currentIndex", &MultipleFunctionsHandler::currentIndex);
    t.op("performTask", &MultipleFunctionsHandler::performTask);
    t.op("disableBtn", &MultipleFunctionsHandler::disableBtn);
    t.op("enableBtn", &MultipleFunctionsHandler::enableBtn);
}

void MultipleFunctionsHandler::performTask() {
    const int count = static_cast<int>(multipleFunctions.size());
    if (isButton && currentIndex + 1 >= count) disableBtn();
    if (currentIndex < 0 || currentIndex >= count) return;
    const MultipleFunctions& entry = multipleFunctions[static_cast<size_t>(currentIndex)];
    entry.vidnetEvent.Invoke();
    if (isButton && buttonToCallFunction) {
        if (auto* label = buttonToCallFunction->GetComponentInChildren<engine::Text>(true))
            label->SetText(entry.buttonText);
        if (entry.isToDeactivateBtn) disableBtn();
    }
    ++currentIndex;
}

void MultipleFunctionsHandler::disableBtn() {
    if (isButton && buttonToCallFunction) buttonToCallFunction->SetActive(false);
}

void MultipleFunctionsHandler::enableBtn() {
    if (isButton && buttonToCallFunction) buttonToCallFunction->SetActive(true);
}

}  // namespace roadside
