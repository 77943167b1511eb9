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
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', at);
            if (space == std::string::npos)
                space = paragraph.size();
            const std::string word = paragraph.substr(at, space - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            if (width > 0 && !line.empty() && Measure(longer, style).x > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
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

Vec2 TextMetrics::MeasureWrapped(const std::string& utf8, const TextStyle& style, float width) {
    const std::vector<std::string> lines = WrapLines(utf8, style, width);
    const float lineHeight = Measure("Ag", style).y;
    // The pitch between lines, as the renderer sets two of them.
    const float pitch = std::max(Measure("Ag\nAg", style).y - lineHeight, style.size * 1.2f);
    float widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, Measure(line, style).x);
    return {widest, lineHeight + pitch * static_cast<float>(lines.size() - 1)};
}

TextMetrics& TextMetrics::Current() {
    return *gCurrent;
}
void TextMetrics::Set(TextMetrics* metrics) {
    gCurrent = metrics ? metrics : &gEstimate;
}

}  // namespace engine
