#include "platform/scene/Text.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace engine {

namespace {

// The height of `text` wrapped at `width`, as the renderer wraps it.
float WrappedHeight(const std::string& text, const TextStyle& style, float width) {
    return TextMetrics::Current().WrappedHeight(text, style, width);
}

}  // namespace

float Text::FittedScale() const {
    const Node* node = GetNode();
    const Vec2 box = node ? node->size : Vec2{};
    if (sizeScale <= 1 || box.x <= 0)
        return sizeScale;
    if (_fitText == text && _fitSize == style.size && _fitScale == sizeScale && _fitBox == box)
        return _fitResult;
    _fitText = text;
    _fitSize = style.size;
    _fitScale = sizeScale;
    _fitBox = box;
    // The largest scale, from the player's down to as built, whose wrapped lines fit the box; a box
    // without a height keeps the lines it had as built (each may grow, no new one is added), so that
    // what is laid out around it still has its room. Tried a little narrower than the box, as the
    // drawn letters round to whole pixels and would break a line that only just fits.
    const float width = box.x * kWrapSafety;
    const float room = box.y > 0 ? box.y : WrappedHeight(text, style, width) * sizeScale * 1.001f;
    float scale = sizeScale;
    TextStyle trial = style;
    for (; scale > 1; scale -= 0.05f) {
        trial.size = style.size * scale;
        if (WrappedHeight(text, trial, width) <= room)
            break;
    }
    _fitResult = std::max(scale, 1.f);
    return _fitResult;
}

TextStyle Text::DrawnStyle() const {
    TextStyle drawn = style;
    drawn.size *= FittedScale();
    return drawn;
}

float Text::GetPreferredWidth() const {
    return TextMetrics::Current().Measure(text, DrawnStyle()).x;
}
float Text::GetPreferredHeight() const {
    return TextMetrics::Current().Measure(text, DrawnStyle()).y;
}
float Text::GetWrappedHeight() const {
    const float width = GetNode() ? GetNode()->size.x : 0;
    return TextMetrics::Current().WrappedHeight(text, DrawnStyle(), width * kWrapSafety) * kHeightSafety;
}
int Text::GetWrappedLineCount() const {
    const float width = GetNode() ? GetNode()->size.x : 0;
    return static_cast<int>(TextMetrics::Current().WrapLines(text, DrawnStyle(), width * kWrapSafety).size());
}

}  // namespace engine
