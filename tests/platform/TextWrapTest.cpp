#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/DrawList.h"

using namespace engine;

namespace {

// A face whose texts come out `trim` narrower than their glyphs add up to (a bearing taken off the
// ends, as a real face's measure does): words measured alone then add up to less than the line they
// make, by `trim` at every join.
class TrimmedMetrics final : public TextMetrics {
  public:
    explicit TrimmedMetrics(float trim) : _trim(trim) {}
    Vec2 Measure(const std::string& utf8, const TextStyle& style) override {
        const float glyphs = static_cast<float>(utf8.size()) * style.size * 0.5f;
        return {utf8.empty() ? 0 : glyphs - _trim, style.size * 1.25f};
    }

  private:
    float _trim;
};

// The lines as they come when every longer line is measured whole.
std::vector<std::string> WholeLineWrap(TextMetrics& metrics, const std::string& text, const TextStyle& style,
                                       float width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t space = text.find(' ', at);
        if (space == std::string::npos)
            space = text.size();
        const std::string word = text.substr(at, space - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && metrics.Measure(longer, style).x > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = space + 1;
    }
    lines.push_back(line);
    return lines;
}

// Words measured alone only decide that a line surely fits; at the edge the line itself is measured, so
// the breaks fall where measuring every line whole puts them, at every box width.
TEST(TextWrap, BreaksFallWhereWholeLinesPutThemWhenWordsAloneMeasureShort) {
    const std::string text =
        "Jika dinyalakan, kami akan mengambil data permainanmu lewat pihak ketiga. Data itu membantu "
        "kami memperbaiki permainan a b c dd eee ffff";
    TextStyle style;
    style.size = 40;
    for (float trim : {0.f, 2.f, 6.f}) {
        TrimmedMetrics metrics(trim);
        for (float width = 100; width <= 1400; width += 7) {
            SCOPED_TRACE("trim " + std::to_string(trim) + ", width " + std::to_string(width));
            EXPECT_EQ(metrics.WrapLines(text, style, width), WholeLineWrap(metrics, text, style, width));
        }
    }
}

}  // namespace
