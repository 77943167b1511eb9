#include "platform/scene/Text.h"

namespace engine {

float Text::GetPreferredWidth() const {
    return TextMetrics::Current().Measure(text, style).x;
}
float Text::GetPreferredHeight() const {
    return TextMetrics::Current().Measure(text, style).y;
}

}  // namespace engine
