#include "desktop/TextAtlas.h"

namespace desktop {

std::optional<SDL_Rect> TextAtlas::Place(int width, int height) {
    // The slot holds the text and its clear border; rows keep a clear pixel between them.
    const int w = width + 2, h = height + 2;
    if (width <= 0 || height <= 0 || w > _area.w || h > _area.h)
        return std::nullopt;
    // The first row tall enough and not much taller (a short text in a tall row wastes it all).
    for (Row& row : _rows) {
        if (h <= row.height && 2 * h > row.height && row.x + w <= _area.w) {
            SDL_Rect slot{_area.x + row.x, _area.y + row.y, w, h};
            row.x += w + 1;
            return slot;
        }
    }
    const int top = _rows.empty() ? 0 : _rows.back().y + _rows.back().height + 1;
    if (top + h > _area.h)
        return std::nullopt;
    _rows.push_back({top, h, w + 1});
    return SDL_Rect{_area.x, _area.y + top, w, h};
}

void TextAtlas::Clear() {
    _rows.clear();
    ++_generation;
}

}  // namespace desktop
