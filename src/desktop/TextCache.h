#pragma once
// Rendered texts kept as textures, keyed by text, face, pixel size, wrap width and alignment, so that a
// text that did not change costs nothing but a lookup. Colour is not part of the key: texts are white
// and tinted when drawn. Textures unused for a few seconds are let go.
#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "desktop/FontLibrary.h"
#include "desktop/TextAtlas.h"
#include "platform/scene/DrawList.h"

namespace desktop {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (empty text or no font)
    int width = 0, height = 0;       // pixels
    SDL_Rect source{};               // where in `texture` the text is
    bool shared = false;             // in the texture shared with the shapes, not one of its own
};

class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : _renderer(renderer), _fonts(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `wrapPixels` 0: lines break only at newlines.
    const TextTexture& Get(const std::string& text, const engine::TextStyle& style, int pixelSize,
                           int wrapPixels);
    // Called once a frame; drops textures not used for a while.
    void EndFrame();
    // Texts that fit go into `atlas`'s area of `shared` from now on; `beforeWrite` is called before
    // the texture's pixels change, so that what was drawn with them is drawn first. Null: texts get
    // textures of their own (the ones in the shared texture are forgotten).
    void UseAtlas(SDL_Texture* shared, TextAtlas* atlas, std::function<void()> beforeWrite);

    size_t Size() const { return _entries.size(); }
    // Texts rendered since start; a steady scene adds none.
    long Renders() const { return _renders; }

  private:
    struct Entry {
        TextTexture value;
        long lastUsed = 0;
        int generation = 0;  // of the atlas, for a shared one
    };
    TextTexture Render(const std::string& text, const engine::TextStyle& style, int pixelSize,
                       int wrapPixels);
    // Copies `surface` into the atlas; false when it finds no room.
    bool Share(SDL_Surface* surface, TextTexture& out);
    bool Stale(const Entry& entry) const {
        return entry.value.shared && (!_atlas || entry.generation != _atlas->Generation());
    }

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::unordered_map<std::string, Entry> _entries;
    std::string _key;
    long _frame = 0;
    long _renders = 0;
    SDL_Texture* _shared = nullptr;
    TextAtlas* _atlas = nullptr;
    std::function<void()> _beforeWrite;
    bool _clearedThisFrame = false;
};

// Text sizes for layout, in canvas units, measured with the game's fonts at the canvas size.
class SdlTextMetrics final : public engine::TextMetrics {
  public:
    explicit SdlTextMetrics(FontLibrary& fonts) : _fonts(fonts) {}
    engine::Vec2 Measure(const std::string& utf8, const engine::TextStyle& style) override;

  private:
    FontLibrary& _fonts;
    std::unordered_map<std::string, engine::Vec2> _cache;
};

// A usable font size: bad sizes (zero, negative, not a number) become the default.
float SaneFontSize(float size);

}  // namespace desktop
