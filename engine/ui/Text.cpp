/*
 * Stores a label's text and lazily turns it into runs, kept in mutable members so that const
 * callers can fill the cache. The Run helpers then combine one run's style with the label's own
 * settings at the time of the call, so changing the colour or font style needs no new parse.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/RichText.h"

namespace engine {

ENGINE_ENUM_NAMES(Text::TextAnchor, {"UpperLeft", Text::TextAnchor::UpperLeft},
                  {"UpperCenter", Text::TextAnchor::UpperCenter},
                  {"UpperRight", Text::TextAnchor::UpperRight}, {"MiddleLeft", Text::TextAnchor::MiddleLeft},
                  {"MiddleCenter", Text::TextAnchor::MiddleCenter},
                  {"MiddleRight", Text::TextAnchor::MiddleRight}, {"LowerLeft", Text::TextAnchor::LowerLeft},
                  {"LowerCenter", Text::TextAnchor::LowerCenter},
                  {"LowerRight", Text::TextAnchor::LowerRight});
ENGINE_ENUM_NAMES(Text::FontStyle, {"Normal", Text::FontStyle::Normal}, {"Bold", Text::FontStyle::Bold},
                  {"Italic", Text::FontStyle::Italic}, {"BoldAndItalic", Text::FontStyle::BoldAndItalic});

void Text::Bind(TypeBuilder<Text>& t) {
    t.base<Graphic>();
    t.field("text", &Text::text_);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("fontStyle", &Text::fontStyle);
    t.field("richText", &Text::richText);
    t.field("lineSpacing", &Text::lineSpacing);
}
ENGINE_REGISTER(Text);

void Text::SetText(std::string s) {
    text_ = std::move(s);
    parsed_ = false;
}

std::string Text::PlainText() const {
    // Parses on each call rather than using the cached runs.
    return richText ? RichText::Strip(text_) : text_;
}

const std::vector<TextRun>& Text::Runs() const {
    // The scene loader writes text_ directly, so compare rather than trust a flag alone.
    if (!parsed_ || parsedRich_ != richText || parsedText_ != text_) {
        if (richText) {
            runs_ = RichText::Parse(text_);
        } else {
            runs_.clear();
            // Empty text gives no run, as RichText::Parse does. The single run keeps the default
            // style, so the label's own colour and size apply.
            if (!text_.empty()) runs_.push_back(TextRun{text_});
        }
        parsedText_ = text_;
        parsedRich_ = richText;
        parsed_ = true;
    }
    // The reference points into the cache, so a call after a change of text replaces what it
    // refers to.
    return runs_;
}

Color Text::RunColor(const TextRun& run) const {
    if (!run.hasColor) return color;
    Color c = run.color;
    // A run at alpha 0.5 in a label at 0.5 draws at 0.25.
    c.a *= color.a;
    return c;
}

bool Text::RunBold(const TextRun& run) const {
    // Bold only adds up: a run cannot switch off the label's own bold.
    return run.bold || fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
}

}  // namespace engine
