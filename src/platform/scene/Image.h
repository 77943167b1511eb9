#pragma once
// A picture or a solid shape over the node's rect, tinted by colour. With raycastTarget it also
// swallows taps on what lies beneath it (backdrops, the screen fader's blocker).
#include <string>

#include "platform/Math.h"
#include "platform/scene/Component.h"

namespace engine {

enum class ImageShape {
    Sprite,       // the asset `sprite` stretched over the rect
    Rect,         // solid rectangle
    RoundedRect,  // solid rectangle with cornerRadius
    Circle,       // disc of diameter size.x
    Ring,         // circle outline of diameter size.x and width thickness
    Gradient,     // vertical gradient from color (top) to color2 (bottom), cornerRadius optional
};

class Image : public Component {
  public:
    Image() : Component(ComponentKind::Image) {}
    ImageShape shape = ImageShape::Rect;
    std::string sprite;  // asset name, for ImageShape::Sprite
    Color color = Color::White();
    Color color2 = Color::White();
    float cornerRadius = 0;
    float thickness = 0;
    bool raycastTarget = false;

    void SetSprite(std::string name) {
        sprite = std::move(name);
        shape = ImageShape::Sprite;
    }
};

template <>
inline constexpr ComponentKind kKindOf<Image> = ComponentKind::Image;

}  // namespace engine
