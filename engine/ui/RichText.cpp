/*
 * Turns label mark-up into styled runs in one left-to-right pass. Parse gathers characters into a
 * current run and, at a '<', offers the candidate tag to ApplyTag, which edits a Style holding the
 * open tags. An accepted tag ends the current run and starts the next one from the new Style; a
 * refused one is copied as ordinary characters. Strip joins the text of the same runs, so both
 * agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

// Colours and sizes are stacks because a closing tag must bring back the enclosing value; bold and
// italic need only a depth. Each kind is tracked apart, so tags may overlap: closing b before an i
// opened inside it leaves the italic on.
struct Style {
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;

    TextRun Empty() const {
        TextRun r;
        if (!colors.empty()) {
            r.color = colors.back();
            r.hasColor = true;
        }
        r.bold = bold > 0;
        r.italic = italic > 0;
        r.size = sizes.empty() ? 0 : sizes.back();
        return r;
    }
};

bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && a.bold == b.bold &&
           a.italic == b.italic && a.size == b.size;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 give where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Applies one tag body (between '<' and '>') to the style; false when it is not a tag we know
// in a form we accept, so the caller keeps it as text.
bool ApplyTag(std::string_view body, Style& s) {
    if (body.empty()) return false;
    if (body.front() == '/') {
        const std::string name = Lower(body.substr(1));
        if (name == "color" && !s.colors.empty())
            s.colors.pop_back();
        else if (name == "size" && !s.sizes.empty())
            s.sizes.pop_back();
        else if (name == "b" && s.bold > 0)
            --s.bold;
        else if (name == "i" && s.italic > 0)
            --s.italic;
        else
            return false;
        return true;
    }
    const size_t eq = body.find('=');
    const std::string name = Lower(body.substr(0, eq));
    if (eq == std::string_view::npos) {
        if (name == "b")
            ++s.bold;
        else if (name == "i")
            ++s.italic;
        else
            return false;
        return true;
    }
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        Color c;
        if (!Color::Parse(std::string(value), c)) return false;
        s.colors.push_back(c);
        return true;
    }
    if (name == "size") {
        int n = 0;
        auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value must be consumed, so 12px is refused rather than read as 12. Zero is
        // refused too, since size 0 in a run means the label's own size.
        if (err != std::errc() || end != value.data() + value.size() || n <= 0) return false;
        s.sizes.push_back(n);
        return true;
    }
    return false;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    Style style;
    TextRun current = style.Empty();
    auto flush = [&] {
        if (current.text.empty()) return;
        // An empty bold pair between a and c must not split the text: both pieces have the same
        // style and become one run, ac.
        if (!runs.empty() && SameStyle(runs.back(), current))
            runs.back().text += current.text;
        else
            runs.push_back(current);
        current.text.clear();
    };
    size_t i = 0;
    while (i < markup.size()) {
        const char ch = markup[i];
        if (ch == '<') {
            const size_t close = markup.find('>', i + 1);
            // A '<' inside the candidate means the first one was plain text.
            const size_t nextOpen = markup.find('<', i + 1);
            // With '<' at 1 and 4 and '>' at 6, the first '<' is kept as text and the one at 4 is
            // tried when the loop reaches it.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                Style trial = style;
                if (ApplyTag(markup.substr(i + 1, close - i - 1), trial)) {
                    // The pending text belongs to the old style, so it is flushed before current
                    // is replaced.
                    flush();
                    style = std::move(trial);
                    current = style.Empty();
                    i = close + 1;
                    continue;
                }
            }
        }
        current.text.push_back(ch);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string out;
    for (auto& r : Parse(markup)) out += r.text;
    return out;
}

}  // namespace engine
