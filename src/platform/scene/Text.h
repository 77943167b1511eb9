#pragma once
// A text label drawn in the node's rect (size 0 = unbounded), tinted by colour.
#include <string>

#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/DrawList.h"

namespace engine {

class Text : public Component {
  public:
    Text() : Component(ComponentKind::Text) {}
    std::string text;  // UTF-8
    TextStyle style;
    Color color = Color::White();

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
    // The size the text wants, from the installed TextMetrics (canvas units, before scaling).
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;
    // The height of the text wrapped in its node's width (unbounded when the width is 0). Drawn in a
    // small window the letters and the line pitch round up to whole pixels (a 48-unit pitch is 17
    // pixels at a third, 51 units): measured a little narrower and taller than the exact size, so that
    // a layout gets some room more than it needs, never less.
    float GetWrappedHeight() const;
    int GetWrappedLineCount() const;
    static constexpr float kWrapSafety = 0.95f, kHeightSafety = 1.08f;
};

template <>
inline constexpr ComponentKind kKindOf<Text> = ComponentKind::Text;

}  // namespace engine
