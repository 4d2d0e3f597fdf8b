/*
 * Edits the keypad's text field one key at a time and compares the result with the code
 * CodeGeneratorHandler holds. The field itself is the only store of what was typed, and each
 * change to it is followed by checkLengthOfCode, which decides whether the enter button can be
 * pressed. Opening and closing both go through setInputScreen, so a code that has been accepted is
 * replaced before afterCorrectAns fires.
 */
#include "game/business/UserInputHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/business/CodeGeneratorHandler.h"
#include "game/story/SoundsHandler.h"

namespace roadside {

ENGINE_REGISTER(UserInputHandler);

void UserInputHandler::Bind(engine::TypeBuilder<UserInputHandler>& t) {
    t.field("inputScreen", &UserInputHandler::inputScreen).required();
    t.field("inputField", &UserInputHandler::inputField).required();
    t.field("submitBtn", &UserInputHandler::submitBtn).required();
    t.field("showPinBtn", &UserInputHandler::showPinBtn).required();
    t.field("codeLength", &UserInputHandler::codeLength);
    t.field("maxInput", &UserInputHandler::maxInput);
    t.field("afterCorrectAns", &UserInputHandler::afterCorrectAns);

    t.op("setInputScreen", &UserInputHandler::setInputScreen);
    t.op("resetData", &UserInputHandler::resetData);
    t.op("inputData", &UserInputHandler::inputData);
    t.op("removeLastChar", &UserInputHandler::removeLastChar);
    t.op("showPin", &UserInputHandler::showPin);
    t.op("submitAns", &UserInputHandler::submitAns);
}

void UserInputHandler::Awake() {
    Instance = this;
}

void UserInputHandler::KeySound() {
    if (SoundsHandler::Instance) SoundsHandler::Instance->playAudio(Audio_Type::Multi_Media_Btn);
}

// Returns a reference, so the static empty string gives it something lasting to refer to when no
// field is set.
const std::string& UserInputHandler::Typed() const {
    static const std::string none;
    return inputField ? inputField->text() : none;
}

void UserInputHandler::SetTyped(const std::string& text) {
    if (inputField) inputField->SetText(text);
}

void UserInputHandler::setInputScreen(bool boolean) {
    if (CodeGeneratorHandler::Instance) {
        CodeGeneratorHandler::Instance->generateCode();
        // A note left up from the last opening would show the code just replaced.
        CodeGeneratorHandler::Instance->showPin(false);
    }
    // Passing false clears the entry without the key sound, which is kept for the player's own
    // presses.
    resetData(false);
    if (inputScreen) inputScreen->SetActive(boolean);
    // With a codeLength of 0 the check in resetData would enable the button on an empty entry;
    // this keeps it off until the next edit.
    if (submitBtn)
        if (auto* b = submitBtn->GetComponent<engine::Button>()) b->interactable = false;
}

void UserInputHandler::resetData(bool isPlayerAction) {
    if (isPlayerAction) KeySound();
    SetTyped("");
    checkLengthOfCode();
}

void UserInputHandler::inputData(const std::string& input) {
    SetTyped(Typed() + input);
    KeySound();
    checkLengthOfCode();
}

void UserInputHandler::removeLastChar() {
    std::string text = Typed();
    // pop_back on an empty string is undefined, so delete on an empty entry only plays the sound.
    if (!text.empty()) {
        text.pop_back();
        SetTyped(text);
    }
    checkLengthOfCode();
    KeySound();
}

// With codeLength 4, "123" leaves the button disabled and "1234" enables it.
void UserInputHandler::checkLengthOfCode() {
    if (!submitBtn) return;
    if (auto* b = submitBtn->GetComponent<engine::Button>())
        b->interactable = static_cast<int>(Typed().size()) >= codeLength;
}

void UserInputHandler::showPin() {
    KeySound();
    if (CodeGeneratorHandler::Instance) CodeGeneratorHandler::Instance->showPin(true);
}

void UserInputHandler::submitAns() {
    KeySound();
    const std::string stored =
        CodeGeneratorHandler::Instance ? CodeGeneratorHandler::Instance->getCode() : "";
    // The size test rejects the empty string used when there is no generator; without it an empty
    // entry would match and open the lock.
    if (stored.size() == 4 && Typed() == stored) {
        resetData(false);
        // Closing draws a new code, so the comparison above has to be finished first.
        setInputScreen(false);
        if (showPinBtn) showPinBtn->SetActive(false);
        afterCorrectAns.Invoke();
        return;
    }
    // A wrong entry is cleared silently and the screen stays open for another try.
    resetData(false);
}

}  // namespace roadside
