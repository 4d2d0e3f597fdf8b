#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class InputField;
}  // namespace engine

namespace roadside {

// The safe's keypad screen: digits, delete, clear, show-code and enter keys, each with the
// keypad's sound. The right code closes the screen and fires `afterCorrectAns`, which the
// scene fills with what the lock opens.
class UserInputHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<UserInputHandler> Instance;

    engine::Ref<engine::GameObject> inputScreen;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::GameObject> submitBtn;
    engine::Ref<engine::GameObject> showPinBtn;
    int codeLength = 4;
    int maxInput = 4;
    engine::EventList afterCorrectAns;

    static void Bind(engine::TypeBuilder<UserInputHandler>& t);

    void Awake() override;

    // Opens or closes the screen; each opening and closing draws a new code.
    void setInputScreen(bool boolean);
    void resetData(bool isPlayerAction);
    void inputData(const std::string& input);
    void removeLastChar();
    void checkLengthOfCode();
    void showPin();
    void submitAns();

  private:
    void KeySound();
    const std::string& Typed() const;
    void SetTyped(const std::string& text);
};

}  // namespace roadside
