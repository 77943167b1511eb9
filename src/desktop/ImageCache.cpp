#include "desktop/ImageCache.h"

#include <SDL_image.h>

#include "desktop/AssetFiles.h"
#include "platform/Log.h"

namespace desktop {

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
    SDL_Surface* surface = IMG_Load(path->c_str());
    if (!surface) {
        engine::Log::Error("Image \"" + name + "\" is damaged (" + IMG_GetError() + "); drawing a plain box");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        engine::Log::Error("Image \"" + name + "\" could not become a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace desktop
