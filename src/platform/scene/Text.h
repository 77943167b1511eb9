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
};

template <>
inline constexpr ComponentKind kKindOf<Text> = ComponentKind::Text;

}  // namespace engine
