#pragma once
// Places rendered texts in rows inside one area of a texture shared with the shapes (on a GPU
// renderer, the texture of discs), so that a run of shapes and texts is one draw call instead of a
// texture switch for every text. Nothing is freed one by one: when a text finds no room the area is
// emptied at once and every text in it counts as gone (its Generation changes), so that the cache
// renders again whatever is still drawn.
#include <SDL.h>

#include <optional>
#include <vector>

namespace desktop {

class TextAtlas {
  public:
    explicit TextAtlas(SDL_Rect area) : _area(area) {}

    // Room for `width` x `height` pixels with a clear pixel all round, or none: too large for the
    // area, or the area is full (then Clear and try again).
    std::optional<SDL_Rect> Place(int width, int height);
    // Empties the area; the texts placed so far are gone.
    void Clear();
    // Changes whenever the area is emptied.
    int Generation() const { return _generation; }
    const SDL_Rect& Area() const { return _area; }

  private:
    struct Row {
        int y = 0, height = 0, x = 0;
    };

    SDL_Rect _area;
    std::vector<Row> _rows;
    int _generation = 0;
};

}  // namespace desktop
