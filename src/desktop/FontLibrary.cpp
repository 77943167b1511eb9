/*
 * Opens SDL_ttf fonts from asset files held in memory and caches them at two levels. Get looks up
 * name, weight and size in _fonts; on a miss it asks File for the face's bytes, which Load reads
 * and probes once. One entry of _files serves each size opened from that face, so the bytes must
 * outlive those fonts.
 */
#include "desktop/FontLibrary.h"

#include <algorithm>
#include <fstream>

#include "desktop/AssetFiles.h"
#include "platform/Log.h"

namespace desktop {
namespace {

// The default face, regular and bold.
constexpr const char* kDefaultRegular = "fonts/Quicksand-Medium";
constexpr const char* kDefaultBold = "fonts/Quicksand-Bold";

}  // namespace

// The fonts close in the body, while _files still holds the bytes they read from; members are
// destroyed only afterwards.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _fonts) {
        if (font)
            TTF_CloseFont(font);
    }
}

bool FontLibrary::Load(const std::string& assetName, FontFile& file) {
    std::optional<std::string> path = FindAsset(assetName, {".ttf", ".otf"});
    if (!path)
        return false;
    // Read whole in one go: a character at a time took a quarter of a millisecond per face.
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    // Opening at the end makes tellg the file's size. A failed open or a size of -1 leaves the
    // buffer empty, which counts as damaged below.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    file.bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    if (!in.read(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size())))
        file.bytes.clear();
    // A probe at a small size tells a damaged file from a good one.
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    TTF_Font* probe = file.bytes.empty() ? nullptr : TTF_OpenFontRW(rw, 1, 12);
    if (!probe) {
        engine::Log::Error("Font \"" + assetName + "\" is damaged: " + TTF_GetError());
        // TTF_OpenFontRW was told to close its stream, and does so even when it fails. Only with
        // empty bytes was it not called.
        if (file.bytes.empty() && rw)
            SDL_RWclose(rw);
        file.bytes.clear();
        return false;
    }
    TTF_CloseFont(probe);
    file.ok = true;
    return true;
}

const FontLibrary::FontFile& FontLibrary::File(const std::string& name, bool bold) {
    auto key = std::make_pair(name, bold);
    auto it = _files.find(key);
    if (it != _files.end())
        return it->second;
    // The entry exists before loading, so a failure is remembered too. Map references stay valid
    // while the nested File calls insert other entries.
    FontFile& file = _files[key];
    if (name == kDefault) {
        if (!Load(bold ? kDefaultBold : kDefaultRegular, file) && bold) {
            file = File(kDefault, false);
            file.syntheticBold = true;
        }
        if (!file.ok)
            engine::Log::Error("Font \"" + name + "\" is missing; texts are drawn as plain boxes");
        return file;
    }
    if (bold && Load("fonts/" + name + "-Bold", file))
        return file;
    if (Load("fonts/" + name, file)) {
        file.syntheticBold = bold;
        return file;
    }
    engine::Log::Error("Font \"" + name + "\" is missing; using the default font");
    file = File(kDefault, bold);
    return file;
}

TTF_Font* FontLibrary::Get(const std::string& name, bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_tuple(name, bold, pixelSize);
    auto it = _fonts.find(key);
    if (it != _fonts.end())
        return it->second;
    const FontFile& file = File(name, bold);
    TTF_Font* font = nullptr;
    if (file.ok) {
        SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
        font = TTF_OpenFontRW(rw, 1, pixelSize);
        if (font && file.syntheticBold)
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A null is stored as well, so a size that failed is not tried again.
    _fonts[key] = font;
    return font;
}

}  // namespace desktop
