#pragma once
// Images from PNG assets as textures, loaded on first use. A missing or damaged image is reported once by
// name; Get then returns null and the image is drawn as a plain box.
#include <SDL.h>

#include <string>
#include <unordered_map>

namespace desktop {

class ImageCache {
  public:
    explicit ImageCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // `name` is the asset name without extension ("images/coin").
    SDL_Texture* Get(const std::string& name);

  private:
    SDL_Texture* Load(const std::string& name);

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, SDL_Texture*> _textures;
};

}  // namespace desktop
