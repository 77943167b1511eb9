#include "desktop/OffscreenTarget.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/Log.h"

namespace desktop {

OffscreenTarget::OffscreenTarget(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface)
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer)
        engine::Log::Error(std::string("Offscreen renderer unavailable: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
}

SDL_Color OffscreenTarget::Pixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h)
        return {0, 0, 0, 255};
    auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color c;
    SDL_GetRGBA(value, _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

namespace {

void PngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// An opaque picture as RGB at zlib's fastest level and with no row filter: a screenshot is written on
// the way out of the game, where the default level costs several times as long for a file a little
// smaller. The game's flat colours repeat as they are; a filter only costs time and makes the file
// larger (by a sixth, on every screen).
bool WritePng(const SDL_Surface* surface, std::FILE* file, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y)
        rows[static_cast<std::size_t>(y)] = static_cast<png_bytep>(surface->pixels) + y * surface->pitch;
    volatile bool ok = false;  // kept across the error's jump
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(png, info);
        // The surface holds 0xAARRGGBB words: B, G, R, A in memory on this byte order.
        if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
            png_set_bgr(png);
        png_set_filler(png, 0, SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

}  // namespace

bool OffscreenTarget::SavePng(const std::string& path) const {
    return SavePng(_surface, path);
}

bool OffscreenTarget::SavePng(const SDL_Surface* picture, const std::string& path) {
    std::string error = "no picture";
    std::FILE* file = picture ? std::fopen(path.c_str(), "wb") : nullptr;
    if (picture && !file)
        error = "cannot open it for writing";
    bool ok = file && WritePng(picture, file, error);
    if (file && std::fclose(file) != 0 && ok) {
        ok = false;
        error = "cannot finish writing it";
    }
    if (!ok) {
        engine::Log::Error("Could not write \"" + path + "\": " + error);
        // Half a picture is no picture (a device written to stays).
        std::error_code ignored;
        if (file && std::filesystem::is_regular_file(path, ignored))
            std::filesystem::remove(path, ignored);
    }
    return ok;
}

}  // namespace desktop
