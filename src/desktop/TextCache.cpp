#include "desktop/TextCache.h"

#include <algorithm>
#include <cmath>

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
        if (entry.value.texture)
            SDL_DestroyTexture(entry.value.texture);
    }
}

const TextTexture& TextCache::Get(const std::string& text, const engine::TextStyle& style, int pixelSize,
                                  int wrapPixels) {
    BuildKey(_key, text, style, pixelSize, wrapPixels);
    auto it = _entries.find(_key);
    if (it == _entries.end())
        it = _entries.emplace(_key, Entry{Render(text, style, pixelSize, wrapPixels), 0}).first;
    it->second.lastUsed = _frame;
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
    out.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    out.width = surface->w;
    out.height = surface->h;
    SDL_FreeSurface(surface);
    if (out.texture)
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    return out;
}

void TextCache::EndFrame() {
    ++_frame;
    if (_frame % 60 != 0)
        return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.value.texture)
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
