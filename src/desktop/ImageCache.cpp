/*
 * Decodes PNG assets into SDL textures and keeps one entry per name. Get calls Load on the first
 * request; Load finds the file, has ReadPng decode it into a surface and turns that into a
 * texture. A failure is stored as a null entry, so it is neither retried nor logged again.
 */
#include "desktop/ImageCache.h"

#include <png.h>

#include "desktop/AssetFiles.h"
#include "platform/Log.h"

namespace desktop {
namespace {

// The assets' images are PNG files, read with libpng (the screenshots' writer) rather than SDL_image:
// the libraries of SDL_image's other formats cost every start two milliseconds of loading.
SDL_Surface* ReadPng(const std::string& path, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return nullptr;
    }
    // Asking for RGBA makes libpng convert palette, grey and opaque images, so one surface format
    // fits them all.
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        // Between begin and finish the image holds libpng's own state. The finish call below
        // releases it itself, on failure too.
        png_image_free(&image);
        error = SDL_GetError();
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        error = image.message;
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace

// SDL_DestroyRenderer also frees the renderer's textures, so the cache must be destroyed before
// its renderer.
ImageCache::~ImageCache() {
    for (auto& [name, texture] : _textures) {
        if (texture)
            SDL_DestroyTexture(texture);
    }
}

SDL_Texture* ImageCache::Get(const std::string& name) {
    if (name.empty())
        return nullptr;
    auto it = _textures.find(name);
    if (it == _textures.end())
        it = _textures.emplace(name, Load(name)).first;
    return it->second;
}

SDL_Texture* ImageCache::Load(const std::string& name) {
    std::optional<std::string> path = FindAsset(name, {".png"});
    if (!path) {
        engine::Log::Error("Image \"" + name + "\" is missing; drawing a plain box");
        return nullptr;
    }
    std::string error;
    SDL_Surface* surface = ReadPng(*path, error);
    if (!surface) {
        engine::Log::Error("Image \"" + name + "\" is damaged (" + error + "); drawing a plain box");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    // The texture has its own copy of the pixels, so the surface goes whether or not that worked.
    SDL_FreeSurface(surface);
    if (!texture) {
        engine::Log::Error("Image \"" + name + "\" could not become a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace desktop
