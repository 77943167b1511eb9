#pragma once
// Fonts by asset name and pixel size. "default" is the game's rounded face; a bold style uses the
// face's bold file ("Name-Bold.ttf") when there is one. A missing or damaged font is reported once by
// name and replaced by the default; without any font, Get returns null and texts draw as plain boxes.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace desktop {

class FontLibrary {
  public:
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    TTF_Font* Get(const std::string& name, bool bold, int pixelSize);

    static constexpr const char* kDefault = "default";

  private:
    struct FontFile {
        std::vector<char> bytes;  // TTF_Font reads from this while it lives
        bool syntheticBold = false;
        bool ok = false;
    };
    const FontFile& File(const std::string& name, bool bold);
    bool Load(const std::string& assetName, FontFile& file);

    std::map<std::pair<std::string, bool>, FontFile> _files;
    std::map<std::tuple<std::string, bool, int>, TTF_Font*> _fonts;
};

}  // namespace desktop
