#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Input;
class Graphic;
class Text;

// A single-line text entry. A click focuses it; while focused, the typed text of each frame
// (from Input) is inserted at the caret, Backspace/Delete erase, Left/Right/Home/End move the
// caret, and Enter or Escape, or a press anywhere else, ends the edit (onEndEdit). Whatever
// sets the text, typing or SetText, it is kept to characterLimit characters (0: no limit)
// and to what contentType accepts: IntegerNumber digits with one leading '-', Pin digits
// only (shown masked). textComponent shows the text, placeholder shows while it is empty.
class InputField : public Selectable {
  public:
    enum class ContentType { Standard, IntegerNumber, Pin };

    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    EventList onValueChanged;  // after each change of the text
    EventList onEndEdit;       // when a focused edit ends
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    static void Bind(TypeBuilder<InputField>& t);

    const std::string& text() const { return text_; }
    // Keeps the accepted part (see above); the caret moves to the end.
    void SetText(const std::string& s);
    void SetTextWithoutNotify(const std::string& s);
    // What the label shows: the text, or one '*' per character for a Pin.
    std::string DisplayText() const;

    bool isFocused() const { return focused_; }
    // In characters (not bytes), 0..length.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int p);
    int length() const;
    // Focus through the world's EventSystem (one focused field at a time).
    void ActivateInputField();
    void DeactivateInputField();

    // Applies this frame's typing; the EventSystem calls it for the focused field.
    void ProcessKeyboard(const Input& input);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnPointerClick(const PointerEventData& e) override;

  private:
    friend class EventSystem;
    std::string Accept(const std::string& current, int caret, const std::string& insert, int* inserted) const;
    void Assign(const std::string& s, bool notify);
    void Refresh();
    void SetFocusedFlag(bool on);

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine
