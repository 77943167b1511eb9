#include "platform/scene/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

// An average glyph of a rounded sans face is a little over half its size wide.
class EstimatedTextMetrics final : public TextMetrics {
  public:
    Vec2 Measure(const std::string& utf8, const TextStyle& style) override {
        int codepoints = 0;
        for (unsigned char c : utf8) {
            if ((c & 0xC0) != 0x80)
                ++codepoints;
        }
        return {codepoints * style.size * (style.bold ? 0.6f : 0.56f), style.size * 1.25f};
    }
};

EstimatedTextMetrics gEstimate;

// How far a word measured alone can be off its width within a line (kerning, a glyph's overhang at
// the word's edge, rounding), as a share of the font size: a fifth of it is far more than any face has.
constexpr float kJoinSlack = 0.2f;
TextMetrics* gCurrent = &gEstimate;

}  // namespace

std::vector<std::string> TextMetrics::WrapLines(const std::string& utf8, const TextStyle& style,
                                                float width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = utf8.find('\n', start);
        const std::string paragraph =
            utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        float lineWidth = 0;  // measured, or that plus the widths of `joined` words measured alone
        int joined = 0;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', at);
            if (space == std::string::npos)
                space = paragraph.size();
            const std::string word = paragraph.substr(at, space - at);
            if (line.empty() || width <= 0) {
                line = line.empty() ? word : line + " " + word;
                lineWidth = width > 0 ? Measure(line, style).x : 0;
                joined = 0;
                at = space + 1;
                continue;
            }
            const std::string longer = line + " " + word;
            // Measuring every longer line anew costs the square of its length. A line whose words add
            // up to well inside the width fits whatever the spacing between them does; only one that
            // comes near the edge is measured whole.
            const float added = lineWidth + Measure(" " + word, style).x;
            const bool surelyFits = added + (joined + 1) * kJoinSlack * style.size < width;
            const float longerWidth = surelyFits ? added : Measure(longer, style).x;
            if (longerWidth > width) {
                lines.push_back(line);
                line = word;
                lineWidth = Measure(word, style).x;
                joined = 0;
            } else {
                line = longer;
                lineWidth = longerWidth;
                joined = surelyFits ? joined + 1 : 0;
            }
            at = space + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

float TextMetrics::LinesHeight(std::size_t lines, const TextStyle& style) {
    const float lineHeight = Measure("Ag", style).y;
    // The pitch between lines, as the renderer sets two of them.
    const float pitch = std::max(Measure("Ag\nAg", style).y - lineHeight, style.size * 1.2f);
    return lineHeight + pitch * static_cast<float>(lines - 1);
}

Vec2 TextMetrics::MeasureWrapped(const std::string& utf8, const TextStyle& style, float width) {
    const std::vector<std::string> lines = WrapLines(utf8, style, width);
    float widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, Measure(line, style).x);
    return {widest, LinesHeight(lines.size(), style)};
}

float TextMetrics::WrappedHeight(const std::string& utf8, const TextStyle& style, float width) {
    return LinesHeight(WrapLines(utf8, style, width).size(), style);
}

TextMetrics& TextMetrics::Current() {
    return *gCurrent;
}
void TextMetrics::Set(TextMetrics* metrics) {
    gCurrent = metrics ? metrics : &gEstimate;
}

}  // namespace engine
