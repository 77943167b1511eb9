#include "platform/scene/DrawList.h"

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

TextMetrics& TextMetrics::Current() {
    return *gCurrent;
}
void TextMetrics::Set(TextMetrics* metrics) {
    gCurrent = metrics ? metrics : &gEstimate;
}

}  // namespace engine
