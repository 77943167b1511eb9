#pragma once
// How a board screen shares the canvas as it is now: one column on a portrait or square canvas; on a
// wide one the board takes the left and the letters (the wheel or the tray, their buttons and the
// word preview) a column on the right.
namespace engine {
class Engine;
}

struct ScreenSplit {
    static constexpr float kFootWidth = 1000;  // the letters' column on a wide canvas, at most

    bool wide = false;
    float width = 1080, height = 1920;    // the canvas
    float boardX = 0, boardWidth = 1080;  // the board's column: centre and width
    float footX = 0, footWidth = 1080;    // the letters' column

    static ScreenSplit Of(float canvasWidth, float canvasHeight, bool wide);
    static ScreenSplit Of(const engine::Engine& engine);
    bool operator==(const ScreenSplit& other) const = default;
};
