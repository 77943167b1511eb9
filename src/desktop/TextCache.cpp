/*
 * Turns strings into white textures for the renderer to tint, and measures strings for layout with
 * the same font library. Get finds a text by its key; on a miss Render draws it with SDL_ttf and
 * Share tries to copy it into the atlas, failing which the text gets a texture of its own. Shared
 * entries remember the atlas's generation and are rendered again once it has moved on. EndFrame
 * ends each frame: the ageing of entries and the limit on emptying the atlas both count on it.
 */
#include "desktop/TextCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace desktop {
namespace {

constexpr long kKeepFrames = 180;  // three seconds at 60 frames a second
constexpr float kDefaultFontSize = 48;

int WrapAlign(engine::TextAlign align) {
    switch (align) {
        case engine::TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case engine::TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case engine::TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// The separators keep neighbouring fields apart: without the one after the wrap width, width 20
// with text "0x" and width 200 with text "x" would share a key. The text goes last, so nothing in
// it can pass for another field.
void BuildKey(std::string& key, const std::string& text, const engine::TextStyle& style, int pixelSize,
              int wrapPixels) {
    key.clear();
    key += style.font;
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += style.bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(style.align));
    key += std::to_string(wrapPixels);
    key += '\x1f';
    key += text;
}

}  // namespace

float SaneFontSize(float size) {
    return std::isfinite(size) && size > 0 ? std::min(size, 1000.f) : kDefaultFontSize;
}

TextCache::~TextCache() {
    for (auto& [key, entry] : _entries) {
        if (entry.value.texture && !entry.value.shared)
            SDL_DestroyTexture(entry.value.texture);
    }
}

void TextCache::UseAtlas(SDL_Texture* shared, TextAtlas* atlas, std::function<void()> beforeWrite) {
    // Shared entries go without destroying anything, since this class does not own the shared
    // texture. Entries with textures of their own stay usable, even when an atlas is now set.
    for (auto it = _entries.begin(); it != _entries.end();)
        it = it->second.value.shared ? _entries.erase(it) : std::next(it);
    _shared = atlas ? shared : nullptr;
    _atlas = shared ? atlas : nullptr;
    _beforeWrite = std::move(beforeWrite);
}

// The reference survives the adding of other entries, but not the erasing of its own by EndFrame
// or UseAtlas. An empty or failed result is kept like any other, so it is not tried again while
// its entry lives.
const TextTexture& TextCache::Get(const std::string& text, const engine::TextStyle& style, int pixelSize,
                                  int wrapPixels) {
    BuildKey(_key, text, style, pixelSize, wrapPixels);
    auto it = _entries.find(_key);
    if (it == _entries.end())
        it = _entries.emplace(_key, Entry{Render(text, style, pixelSize, wrapPixels), 0}).first;
    else if (Stale(it->second))
        it->second.value = Render(text, style, pixelSize, wrapPixels);  // the atlas was emptied
    it->second.lastUsed = _frame;
    // Read after Render, because Share may have emptied the atlas on the way; the earlier number
    // would make the new entry stale at once.
    if (it->second.value.shared)
        it->second.generation = _atlas->Generation();
    return it->second.value;
}

TextTexture TextCache::Render(const std::string& text, const engine::TextStyle& style, int pixelSize,
                              int wrapPixels) {
    TextTexture out;
    TTF_Font* font = text.empty() ? nullptr : _fonts.Get(style.font, style.bold, pixelSize);
    if (!font)
        return out;
    ++_renders;
    TTF_SetFontWrappedAlign(font, WrapAlign(style.align));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          std::max(wrapPixels, 0));
    if (!surface)
        return out;
    out.width = surface->w;
    out.height = surface->h;
    out.source = {0, 0, surface->w, surface->h};
    if (!Share(surface, out)) {
        out.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        if (out.texture)
            SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
    return out;
}

bool TextCache::Share(SDL_Surface* surface, TextTexture& out) {
    if (!_atlas)
        return false;
    std::optional<SDL_Rect> slot = _atlas->Place(surface->w, surface->h);
    // Emptying helps only a text that would fit an empty area, counting one pixel of border on
    // each side; a larger one would throw the others out for nothing.
    if (!slot && !_clearedThisFrame && surface->w + 2 <= _atlas->Area().w &&
        surface->h + 2 <= _atlas->Area().h) {
        // Full: start again; what is still drawn comes back as it is asked for. Once a frame at
        // most, so that a screen with more text than room does not empty it over and over.
        _atlas->Clear();
        _clearedThisFrame = true;
        slot = _atlas->Place(surface->w, surface->h);
    }
    if (!slot)
        return false;
    // The text with its clear border, so that no pixel of a text that was there before shows
    // through the filtering at its edges.
    SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, slot->w, slot->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!framed)
        return false;
    // Transparent white rather than transparent black: filtering at the edges then mixes in white,
    // which takes the tint as the letters do, and leaves no dark fringe.
    SDL_FillRect(framed, nullptr, 0x00ffffff);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Rect inside{1, 1, surface->w, surface->h};
    bool ok = SDL_BlitSurface(surface, nullptr, framed, &inside) == 0;
    if (ok) {
        // After an emptying the slot may cover texts already queued in this frame, so the callback
        // has to come before the upload.
        if (_beforeWrite)
            _beforeWrite();
        ok = SDL_UpdateTexture(_shared, &*slot, framed->pixels, framed->pitch) == 0;
    }
    SDL_FreeSurface(framed);
    if (!ok)
        return false;
    out.texture = _shared;
    out.source = {slot->x + 1, slot->y + 1, surface->w, surface->h};
    out.shared = true;
    return true;
}

void TextCache::EndFrame() {
    ++_frame;
    _clearedThisFrame = false;
    // With a sweep every 60 frames an entry goes after 181 to 240 frames without use: last used at
    // frame 0, it survives the sweep at 180 and goes at 240.
    if (_frame % 60 != 0)
        return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.value.texture && !it->second.value.shared)
                SDL_DestroyTexture(it->second.value.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

engine::Vec2 SdlTextMetrics::Measure(const std::string& utf8, const engine::TextStyle& style) {
    float size = SaneFontSize(style.size);
    int pixelSize = std::max(1, static_cast<int>(std::lround(size)));
    std::string key = style.font +
                      (style.bold ? "\x1f"
                                    "b"
                                  : "\x1f"
                                    "r") +
                      std::to_string(pixelSize) + "\x1f" + utf8;
    auto it = _cache.find(key);
    if (it != _cache.end())
        return it->second;
    TTF_Font* font = _fonts.Get(style.font, style.bold, pixelSize);
    if (!font) {
        engine::TextStyle sane = style;
        sane.size = size;
        // Without a font the layout falls back to the engine's estimate.
        engine::TextMetrics& installed = engine::TextMetrics::Current();
        // The current metrics may be this very object, and asking it again would never end, so it
        // is taken out for one call and then put back.
        engine::TextMetrics::Set(nullptr);
        engine::Vec2 estimate = engine::TextMetrics::Current().Measure(utf8, sane);
        engine::TextMetrics::Set(&installed);
        return estimate;
    }
    if (_cache.size() > 4096)
        _cache.clear();
    // Scale back from whole pixels to the exact canvas size.
    float ratio = size / pixelSize;
    int width = 0, lines = 0;
    size_t start = 0;
    // The test is <= so that an empty text counts as one line and "a\n" as two, the last one
    // empty.
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos)
            end = utf8.size();
        std::string line = utf8.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            width = std::max(width, w);
        ++lines;
        start = end + 1;
    }
    float height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
    engine::Vec2 result{width * ratio, height * ratio};
    _cache[key] = result;
    return result;
}

}  // namespace desktop
