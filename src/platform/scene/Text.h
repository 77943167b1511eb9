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
    // The player's text size, over every text (1 = as built).
    static inline float sizeScale = 1;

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
    // The style as drawn: its size times the player's text size, but for a text that wraps in a box
    // no larger than keeps it within the box's height (without a height: within the lines it had).
    TextStyle DrawnStyle() const;

  private:
    float FittedScale() const;
    // The last fit, for the text, size and box it was made for.
    mutable std::string _fitText;
    mutable float _fitSize = -1, _fitScale = -1, _fitResult = 1;
    mutable Vec2 _fitBox;
};

template <>
inline constexpr ComponentKind kKindOf<Text> = ComponentKind::Text;

}  // namespace engine
