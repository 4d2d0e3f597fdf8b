#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace engine {

// A text label. With richText the text's mark-up (see RichText) is parsed into runs for
// drawing; text() is the text as set, mark-up included.
class Text : public Graphic {
  public:
    enum class TextAnchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    float lineSpacing = 1;

    static void Bind(TypeBuilder<Text>& t);

    const std::string& text() const { return text_; }
    void SetText(std::string s);
    // The text without mark-up (the text itself when richText is off).
    std::string PlainText() const;
    // Styled runs for drawing, parsed once per change of text.
    const std::vector<TextRun>& Runs() const;
    // A run's colour as drawn: its own or the label's, times the label's alpha (so fades
    // fade coloured runs too).
    Color RunColor(const TextRun& run) const;
    int RunSize(const TextRun& run) const { return run.size > 0 ? run.size : fontSize; }
    bool RunBold(const TextRun& run) const;

  private:
    std::string text_;
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable bool parsedRich_ = true;
    mutable bool parsed_ = false;
};

}  // namespace engine
