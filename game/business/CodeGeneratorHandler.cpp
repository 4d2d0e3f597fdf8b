/*
 * Draws a new safe code whenever the component starts and keeps it in the store. The stored string
 * is what counts: getCode reads it back on each call, and the `code` field is a copy refreshed by
 * that.
 */
#include "game/business/CodeGeneratorHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(CodeGeneratorHandler);

void CodeGeneratorHandler::Bind(engine::TypeBuilder<CodeGeneratorHandler>& t) {
    t.field("code", &CodeGeneratorHandler::code);
    t.field("codeImage", &CodeGeneratorHandler::codeImage).required();
    t.field("codeText", &CodeGeneratorHandler::codeText).required();
    t.op("generateCode", &CodeGeneratorHandler::generateCode);
    t.op("showPin", &CodeGeneratorHandler::showPin);
}

// A kind without its own case falls through to the bare prefix, so two such kinds would share one
// key.
std::string CodeGeneratorHandler::KeyOf(Code_Type type) {
    switch (type) {
        case Code_Type::Safe_Lock:
            return PrefsConstants::CODE + "Safe_Lock";
    }
    return PrefsConstants::CODE;
}

void CodeGeneratorHandler::Awake() {
    Instance = this;
}

void CodeGeneratorHandler::Start() {
    generateCode();
}

void CodeGeneratorHandler::generateCode() {
    // The upper bound is exclusive, so the + 1 is what lets 9999 be drawn.
    const int drawn = Dice().Range(LowestCode, HighestCode + 1);
    world().store().SetString(KeyOf(Code_Type::Safe_Lock), std::to_string(drawn));
    getCode();
}

std::string CodeGeneratorHandler::getCode() {
    code = world().store().GetString(KeyOf(Code_Type::Safe_Lock));
    return code;
}

// The text is refreshed before the note is shown, and also when it is being hidden.
void CodeGeneratorHandler::showPin(bool boolean) {
    if (codeText) codeText->SetText("Code : " + getCode());
    if (codeImage) codeImage->SetActive(boolean);
}

engine::Random& CodeGeneratorHandler::Dice() {
    // Built on first use and then kept; a new generator for each draw would restart from the same
    // seed and repeat the first code.
    if (!dice_) dice_ = std::make_shared<engine::Random>(world().options().seed * 2654435761u + 0x5AFEu);
    return *dice_;
}

}  // namespace roadside
