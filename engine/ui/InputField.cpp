/*
 * Holds one line of text with a caret counted in characters. New text passes through Accept, which
 * filters it, and then Assign, which stores it, updates the label and placeholder and notifies
 * listeners. Erasing goes straight to Assign, and OnEnable stores the filtered scene text without
 * notifying. Focus belongs to the world's EventSystem: a click asks it for focus, and it calls
 * ProcessKeyboard while the field has it.
 */
#include "engine/ui/InputField.h"

#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_ENUM_NAMES(InputField::ContentType, {"Standard", InputField::ContentType::Standard},
                  {"IntegerNumber", InputField::ContentType::IntegerNumber},
                  {"Pin", InputField::ContentType::Pin});

void InputField::Bind(TypeBuilder<InputField>& t) {
    t.base<Selectable>();
    t.field("text", &InputField::text_);
    t.field("characterLimit", &InputField::characterLimit);
    t.field("contentType", &InputField::contentType);
    t.field("onValueChanged", &InputField::onValueChanged);
    t.field("onEndEdit", &InputField::onEndEdit);
    t.field("textComponent", &InputField::textComponent);
    t.field("placeholder", &InputField::placeholder);
}
ENGINE_REGISTER(InputField);

namespace {

// The text as characters (UTF-8 sequences), so limits and the caret count what the player sees.
std::vector<std::string> Chars(const std::string& s) {
    std::vector<std::string> out;
    for (unsigned char c : s) {
        // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so the two bytes of "é" share one
        // entry. A stray one at the very start has nothing to join and gets its own entry, so no
        // entry is empty.
        if ((c & 0xC0) == 0x80 && !out.empty())
            out.back().push_back(static_cast<char>(c));
        else
            out.emplace_back(1, static_cast<char>(c));
    }
    return out;
}

std::string Join(const std::vector<std::string>& chars) {
    std::string s;
    for (auto& c : chars) s += c;
    return s;
}

bool IsDigit(const std::string& c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

}  // namespace

// Inserts the permitted characters one at a time and skips the others, so a mixed paste keeps its
// good part. `current` itself is not filtered or cut. With limit 4, inserting "345" into "12" at
// caret 2 gives "1234" and an inserted count of 2.
std::string InputField::Accept(const std::string& current, int caret, const std::string& insert,
                               int* inserted) const {
    std::vector<std::string> chars = Chars(current);
    size_t at = static_cast<size_t>(std::clamp(caret, 0, static_cast<int>(chars.size())));
    int count = 0;
    for (const std::string& c : Chars(insert)) {
        if (static_cast<unsigned char>(c[0]) < 0x20 || c == "\x7f") continue;  // single line
        // Counts the characters already present too; once the field is full the rest of the insert
        // is dropped.
        if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) break;
        bool ok = true;
        switch (contentType) {
            case ContentType::Standard:
                break;
            case ContentType::Pin:
                ok = IsDigit(c);
                break;
            case ContentType::IntegerNumber:
                // A minus may only enter at the front, and only if none is there. A digit may not
                // go in front of one: with "-5", typing 3 at caret 0 is refused, at caret 1 it
                // gives "-35".
                if (c == "-")
                    ok = at == 0 && (chars.empty() || chars.front() != "-");
                else
                    ok = IsDigit(c) && !(at == 0 && !chars.empty() && chars.front() == "-");
                break;
        }
        if (!ok) continue;
        chars.insert(chars.begin() + static_cast<long>(at), c);
        ++at;
        ++count;
    }
    if (inserted) *inserted = count;
    return Join(chars);
}

// Filters from an empty start, so the whole string is checked: a Pin with limit 3 turns "12a456"
// into "124". The caret goes to the end even when the text was already the same.
void InputField::SetText(const std::string& s) {
    Assign(Accept("", 0, s, nullptr), true);
    caret_ = length();
}

void InputField::SetTextWithoutNotify(const std::string& s) {
    Assign(Accept("", 0, s, nullptr), false);
    caret_ = length();
}

void InputField::Assign(const std::string& s, bool notify) {
    // Unchanged text raises no event, which also ends the recursion when a listener sets the same
    // text again.
    if (s == text_) return;
    text_ = s;
    // Caret, label and placeholder are brought in line before the event, so listeners see a
    // consistent field.
    caret_ = std::clamp(caret_, 0, length());
    Refresh();
    if (notify) onValueChanged.Invoke();
}

std::string InputField::DisplayText() const {
    if (contentType == ContentType::Pin) return std::string(static_cast<size_t>(length()), '*');
    return text_;
}

int InputField::length() const {
    return static_cast<int>(Chars(text_).size());
}

void InputField::SetCaretPosition(int p) {
    caret_ = std::clamp(p, 0, length());
}

void InputField::ActivateInputField() {
    if (IsInteractable()) world().events().SetFocus(this);
}

void InputField::DeactivateInputField() {
    // Without this test, disabling an unfocused field would end the edit of whichever other field
    // has focus.
    if (focused_) world().events().SetFocus(nullptr);
}

void InputField::SetFocusedFlag(bool on) {
    focused_ = on;
    if (on) caret_ = length();
}

void InputField::ProcessKeyboard(const Input& input) {
    // A field that stops being interactable during an edit gives up focus, and this frame's typing
    // is dropped.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (!input.typedText().empty()) {
        int n = 0;
        std::string next = Accept(text_, caret_, input.typedText(), &n);
        const int at = caret_;
        Assign(next, true);
        // Advances by the characters accepted, not typed: "9x" in an integer field moves it by
        // one. The clamp covers a listener that shortened the text during Assign.
        caret_ = std::clamp(at + n, 0, length());
    }
    if (input.KeyWentDown(Key::Backspace) && caret_ > 0) {
        auto chars = Chars(text_);
        chars.erase(chars.begin() + (caret_ - 1));
        // Taken before Assign, which clamps the caret itself: erasing at the end of "abc" already
        // brings it from 3 to 2, and subtracting afterwards would give 1.
        const int at = caret_ - 1;
        Assign(Join(chars), true);
        caret_ = at;
    }
    if (input.KeyWentDown(Key::Delete) && caret_ < length()) {
        auto chars = Chars(text_);
        chars.erase(chars.begin() + caret_);
        const int at = caret_;
        Assign(Join(chars), true);
        caret_ = at;
    }
    if (input.KeyWentDown(Key::LeftArrow)) SetCaretPosition(caret_ - 1);
    if (input.KeyWentDown(Key::RightArrow)) SetCaretPosition(caret_ + 1);
    if (input.KeyWentDown(Key::Home)) SetCaretPosition(0);
    if (input.KeyWentDown(Key::End)) SetCaretPosition(length());
    // Comes last so that text typed in the same frame as Enter is stored before the edit ends.
    if (input.KeyWentDown(Key::Enter) || input.KeyWentDown(Key::Escape)) DeactivateInputField();
}

void InputField::OnEnable() {
    // Typed mark-up must show as typed.
    if (Text* label = textComponent.get()) label->richText = false;
    // Scene text obeys the same rules as typed text.
    const std::string accepted = Accept("", 0, text_, nullptr);
    // Stored directly, since loading is not an edit and must not raise onValueChanged. Refresh
    // then runs even if the text is unchanged, because Assign would have returned early and left
    // the label as it was.
    text_ = accepted;
    caret_ = std::clamp(caret_, 0, length());
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::Refresh() {
    if (Text* label = textComponent.get()) label->SetText(DisplayText());
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
