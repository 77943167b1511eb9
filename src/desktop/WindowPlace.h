#pragma once
// Where the window was: its size and position as a window, and whether it was fullscreen, kept in the
// store with the player's data so that the next start opens the same way.
#include <optional>
#include <vector>

namespace engine {
class PrefStore;
}

namespace desktop {

struct WindowPlace {
    static constexpr const char* kWidthKey = "window_width";
    static constexpr const char* kHeightKey = "window_height";
    static constexpr const char* kXKey = "window_x";
    static constexpr const char* kYKey = "window_y";
    static constexpr const char* kFullscreenKey = "window_fullscreen";
    // The smallest window: a phone's 360 x 640, or its landscape turn.
    static constexpr int kMinShort = 360, kMinLong = 640;

    int width = 540, height = 960;  // the game's area, without the window manager's frame
    std::optional<int> x, y;        // the frame's top left corner, as windows are placed; unset: centred
    bool fullscreen = false;

    // The stored place; nullopt when none is stored or it is not a usable one.
    static std::optional<WindowPlace> Load(const engine::PrefStore& store);
    void Store(engine::PrefStore& store) const;

    struct Size {
        int width, height;
        bool operator==(const Size&) const = default;
    };
    // The minimum for a window of this shape: portrait 360 x 640, landscape 640 x 360.
    static Size MinimumFor(int width, int height);

    // A screen's area free for windows, in the desktop's coordinates.
    struct Area {
        int x, y, width, height;
    };
    // This place on the screens there are now: on the screen it covers most (else the first one),
    // no larger than that screen's free area and wholly on it, so that a window left partly off a
    // screen, or on a screen since unplugged or made smaller, opens where it can be seen and moved.
    // `frameTop` is room for the window manager's title bar above the game's area. Without a kept
    // position the window stays centred.
    WindowPlace FitTo(const std::vector<Area>& screens, int frameTop) const;
};

}  // namespace desktop
