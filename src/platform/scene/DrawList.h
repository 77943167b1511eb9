#pragma once
// What one frame draws: a flat list of shapes in canvas units, in draw order. The scene graph
// produces it; a front end (SDL on the desktop) turns it into pixels. Nothing here knows SDL.
//
// Canvas coordinates: 1080 units wide, height from the window's aspect, origin at the centre, y up.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font = "default";  // asset name under assets/fonts, without extension
    float size = 48;               // canvas units (cap height follows the font)
    bool bold = false;
    TextAlign align = TextAlign::Center;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

enum class DrawKind {
    Rect,      // size, color, optional cornerRadius, optional vertical gradient to color2
    Circle,    // disc of diameter size.x
    Ring,      // circle outline of diameter size.x and width thickness
    Image,     // asset `image` stretched over size, tinted by color
    Text,      // `text` in `style`, laid out in a box of `size` (0 = unbounded), tinted by color
    Polyline,  // `points` in local units, width thickness, round joins and caps
};

struct DrawCommand {
    DrawKind kind = DrawKind::Rect;
    Affine2D transform;  // local -> canvas; shapes are centred on the local origin
    Vec2 size;
    Color color = Color::White();
    Color color2 = Color::White();  // gradient bottom colour
    bool gradient = false;
    float cornerRadius = 0;
    float thickness = 0;
    std::string image;
    std::string text;  // UTF-8
    TextStyle style;
    std::vector<Vec2> points;
    // When set, the command is cut to this canvas rectangle (a scroll view's viewport).
    bool clipped = false;
    Vec2 clipMin, clipMax;
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    float canvasWidth = 1080;
    float canvasHeight = 1920;
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;
    // The same picture: a window need not draw it again.
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// Text measurement for layout (preferred width and height). The front end installs one backed by
// its fonts; headless runs use an estimate so that layout stays deterministic under test.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // Size of the text's box in canvas units.
    virtual Vec2 Measure(const std::string& utf8, const TextStyle& style) = 0;

    // The lines of the text broken at spaces to fit `width` (0 = at newlines only), as the renderer
    // wraps it: a word wider than the box stands on its own line.
    std::vector<std::string> WrapLines(const std::string& utf8, const TextStyle& style, float width);
    // Size of the text's box wrapped within `width`.
    Vec2 MeasureWrapped(const std::string& utf8, const TextStyle& style, float width);
    // Its height alone, without measuring each line's width.
    float WrappedHeight(const std::string& utf8, const TextStyle& style, float width);

    static TextMetrics& Current();
    // Installs `metrics` (not owned); nullptr restores the estimate.
    static void Set(TextMetrics* metrics);

  private:
    float LinesHeight(std::size_t lines, const TextStyle& style);
};

}  // namespace engine
