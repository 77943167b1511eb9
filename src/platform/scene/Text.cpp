#include "platform/scene/Text.h"

#include "platform/scene/Node.h"

namespace engine {

float Text::GetPreferredWidth() const {
    return TextMetrics::Current().Measure(text, style).x;
}
float Text::GetPreferredHeight() const {
    return TextMetrics::Current().Measure(text, style).y;
}
float Text::GetWrappedHeight() const {
    const float width = GetNode() ? GetNode()->size.x : 0;
    return TextMetrics::Current().MeasureWrapped(text, style, width * kWrapSafety).y * kHeightSafety;
}
int Text::GetWrappedLineCount() const {
    const float width = GetNode() ? GetNode()->size.x : 0;
    return static_cast<int>(TextMetrics::Current().WrapLines(text, style, width * kWrapSafety).size());
}

}  // namespace engine
