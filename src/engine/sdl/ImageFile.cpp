#include "engine/sdl/ImageFile.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/BoundedRead.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>

namespace engine::sdl {

namespace {

bool EndsWithNoCase(const std::string& text, const char* end) {
    const size_t n = SDL_strlen(end);
    return text.size() >= n && SDL_strcasecmp(text.c_str() + text.size() - n, end) == 0;
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

} // namespace

SDL_Surface* LoadPictureSurface(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    try {
        bytes = device::ReadWholeFile(file, MAX_ART_FILE_BYTES);
    } catch (const std::runtime_error& failure) {
        error = failure.what();
        return nullptr;
    }
    SDL_Surface* picture = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!picture) error = IMG_GetError();
    return picture;
}

bool SaveImageFile(const device::PixelImage& image, const std::string& file) {
    const auto fail = [&file](const std::string& why) {
        Log::Error(Format("Cannot write the picture {0}: {1}", file, why));
        return false;
    };
    if (image.Empty() ||
        image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return fail("there is no picture");
    // SDL only reads the pixels through this surface.
    std::unique_ptr<SDL_Surface, FreeSurface> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return fail(SDL_GetError());
    if (EndsWithNoCase(file, ".png")) {
        if (IMG_SavePNG(surface.get(), file.c_str()) != 0) return fail(IMG_GetError());
        return true;
    }
    if (EndsWithNoCase(file, ".jpg") || EndsWithNoCase(file, ".jpeg")) {
        const std::unique_ptr<SDL_Surface, FreeSurface> rgb(
            SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
        if (!rgb) return fail(SDL_GetError());
        if (IMG_SaveJPG(rgb.get(), file.c_str(), 90) != 0) return fail(IMG_GetError());
        return true;
    }
    return fail("pictures are written as .png or .jpg");
}

device::PixelImage LoadImageFile(const std::string& file) {
    std::string error;
    const std::unique_ptr<SDL_Surface, FreeSurface> loaded(LoadPictureSurface(file, error));
    const std::unique_ptr<SDL_Surface, FreeSurface> rgba(
        loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (loaded && !rgba) error = SDL_GetError();
    if (!rgba) {
        Log::Error(Format("Cannot read the picture {0}: {1}", file, error));
        return {};
    }
    device::PixelImage image{rgba->w, rgba->h, std::vector<uint32_t>(static_cast<size_t>(rgba->w * rgba->h))};
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(&image.rgba[static_cast<size_t>(y * rgba->w)],
                   static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                   static_cast<size_t>(rgba->w) * 4);
    return image;
}

} // namespace engine::sdl
