#include "desktop/WindowPlace.h"

#include <algorithm>

#include "platform/store/PrefStore.h"

namespace desktop {
namespace {

// Larger than any screen: a stored size beyond it is damage, not a window.
constexpr int kMaxSide = 16384;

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

WindowPlace::Size WindowPlace::MinimumFor(int width, int height) {
    return width > height ? Size{kMinLong, kMinShort} : Size{kMinShort, kMinLong};
}

}  // namespace desktop
