#include "desktop/WindowPlace.h"

#include <algorithm>

#include "platform/store/PrefStore.h"

namespace desktop {
namespace {

// Larger than any screen: a stored size beyond it is damage, not a window.
constexpr int kMaxSide = 16384;

int Overlap(int aStart, int aLength, int bStart, int bLength) {
    return std::max(0, std::min(aStart + aLength, bStart + bLength) - std::max(aStart, bStart));
}

// The screen under most of the window; the first (the main screen) when it is on none.
const WindowPlace::Area& ScreenOf(const WindowPlace& place, const std::vector<WindowPlace::Area>& screens) {
    const WindowPlace::Area* best = &screens.front();
    if (!place.x || !place.y)
        return *best;
    long bestCover = 0;
    for (const WindowPlace::Area& screen : screens) {
        const long cover = static_cast<long>(Overlap(*place.x, place.width, screen.x, screen.width)) *
                           Overlap(*place.y, place.height, screen.y, screen.height);
        if (cover > bestCover) {
            bestCover = cover;
            best = &screen;
        }
    }
    return *best;
}

// `start` moved so that [start, start + length) lies within [low, low + room) where it can.
int Within(int start, int length, int low, int room) {
    return std::max(low, std::min(start, low + room - length));
}

}  // namespace

std::optional<WindowPlace> WindowPlace::Load(const engine::PrefStore& store) {
    if (!store.HasKey(kWidthKey) || !store.HasKey(kHeightKey))
        return std::nullopt;
    WindowPlace place;
    place.width = store.GetInt(kWidthKey);
    place.height = store.GetInt(kHeightKey);
    if (place.width <= 0 || place.height <= 0 || place.width > kMaxSide || place.height > kMaxSide)
        return std::nullopt;
    const Size least = MinimumFor(place.width, place.height);
    place.width = std::max(place.width, least.width);
    place.height = std::max(place.height, least.height);
    if (store.HasKey(kXKey) && store.HasKey(kYKey)) {
        place.x = store.GetInt(kXKey);
        place.y = store.GetInt(kYKey);
    }
    place.fullscreen = store.GetInt(kFullscreenKey) == 1;
    return place;
}

void WindowPlace::Store(engine::PrefStore& store) const {
    store.SetInt(kWidthKey, width);
    store.SetInt(kHeightKey, height);
    if (x && y) {
        store.SetInt(kXKey, *x);
        store.SetInt(kYKey, *y);
    }
    store.SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

WindowPlace WindowPlace::FitTo(const std::vector<Area>& screens, int frameTop) const {
    if (screens.empty())
        return *this;
    const Area& screen = ScreenOf(*this, screens);
    WindowPlace fitted = *this;
    const int room = std::max(screen.height - frameTop, 1);
    fitted.width = std::min(width, screen.width);
    fitted.height = std::min(height, room);
    // The smallest window for the kept shape wins over a smaller screen: the window manager would
    // not go below it.
    const Size least = MinimumFor(width, height);
    fitted.width = std::max(fitted.width, least.width);
    fitted.height = std::max(fitted.height, least.height);
    if (x && y) {
        fitted.x = Within(*x, fitted.width, screen.x, screen.width);
        fitted.y = Within(*y, fitted.height + frameTop, screen.y, screen.height);
    }
    return fitted;
}

WindowPlace::Size WindowPlace::MinimumFor(int width, int height) {
    return width > height ? Size{kMinLong, kMinShort} : Size{kMinShort, kMinLong};
}

}  // namespace desktop
