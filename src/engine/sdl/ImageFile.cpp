/*
 * Decodes picture files into SDL surfaces or packed RGBA pixels, and encodes such pixels as PNG or
 * JPEG. Loading reads the whole file into memory, lets SDL_image decode it, converts it to RGBA32
 * and copies it row by row. Saving goes the other way: the pixels are wrapped in a surface,
 * encoded into a MemoryStream, and written out only once the encoding has succeeded. Surfaces are
 * held by unique_ptr with FreeSurface, so early returns release them.
 */
#include "engine/sdl/ImageFile.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/BoundedRead.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine::sdl {

namespace {

// The length test comes first, so a text shorter than `end` never makes the pointer start before
// the text. "A.PNG" ends with ".png".
bool EndsWithNoCase(const std::string& text, const char* end) {
    const size_t n = SDL_strlen(end);
    return text.size() >= n && SDL_strcasecmp(text.c_str() + text.size() - n, end) == 0;
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// SDL_image encodes into this stream in memory; the file is then written where every failure
// shows. (SDL's own file stream goes through stdio, which may drop the bytes of a failed write on
// a full disk and then close without an error.)
struct MemoryStream {
    std::string bytes;
    size_t at = 0;

    static MemoryStream& Of(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

    // Owned by the caller; SDL_RWclose frees only the SDL_RWops.
    SDL_RWops* Open() {
        // The SDL_RWops holds a bare pointer to this stream, so the stream must stay in place and
        // outlive it.
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = this;
        rw->size = [](SDL_RWops* self) { return static_cast<Sint64>(Of(self).bytes.size()); };
        rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
            MemoryStream& m = Of(self);
            const Sint64 base = whence == RW_SEEK_SET   ? 0
                                : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                                        : static_cast<Sint64>(m.bytes.size());
            // Only positions before the start are refused. One past the end is allowed, and a
            // later write fills the gap with zeros.
            if (base + offset < 0) return SDL_SetError("seek before the start");
            m.at = static_cast<size_t>(base + offset);
            return base + offset;
        };
        // The stream is for writing only, so a read reports 0 objects.
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
            MemoryStream& m = Of(self);
            const size_t n = size * count;
            // Grows only as far as needed, so a write after a seek back overwrites. With 10 bytes
            // held and `at` 8, writing 4 replaces bytes 8 and 9 and grows the string to 12.
            if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
            std::memcpy(m.bytes.data() + m.at, data, n);
            m.at += n;
            return count;
        };
        rw->close = [](SDL_RWops* self) {
            SDL_FreeRW(self);
            return 0;
        };
        return rw;
    }
};

} // namespace

// Failures come back through `error` without being logged, so the caller decides how to report
// them.
SDL_Surface* LoadPictureSurface(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    try {
        bytes = device::ReadWholeFile(file, MAX_ART_FILE_BYTES);
    } catch (const std::runtime_error& failure) {
        error = failure.what();
        return nullptr;
    }
    // The 1 makes SDL_image close the memory stream, also when decoding fails. `bytes` only has to
    // live through this call, since the surface has its own pixels.
    SDL_Surface* picture = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!picture) error = IMG_GetError();
    return picture;
}

// Every failure goes through `fail`, which logs the reason and returns false.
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
    const bool png = EndsWithNoCase(file, ".png");
    if (!png && !EndsWithNoCase(file, ".jpg") && !EndsWithNoCase(file, ".jpeg"))
        return fail("pictures are written as .png or .jpg");
    // JPEG has no alpha, so it is encoded from an RGB24 copy. PNG needs no copy, and `rgb` being
    // null is then no failure.
    const std::unique_ptr<SDL_Surface, FreeSurface> rgb(
        png ? nullptr : SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!png && !rgb) return fail(SDL_GetError());
    MemoryStream encoded;
    SDL_RWops* out = encoded.Open();
    if (!out) return fail(SDL_GetError());
    // The 1 hands the SDL_RWops over to be closed by the encoder; the encoded bytes stay in
    // `encoded`.
    const bool made =
        png ? IMG_SavePNG_RW(surface.get(), out, 1) == 0 : IMG_SaveJPG_RW(rgb.get(), out, 1, 90) == 0;
    if (!made) return fail(IMG_GetError());
    // Opening truncates the file, so it waits until here: a picture that fails to encode leaves an
    // existing file as it was.
    std::ofstream written(file, std::ios::binary | std::ios::trunc);
    written.write(encoded.bytes.data(), static_cast<std::streamsize>(encoded.bytes.size()));
    // Closing flushes what is still buffered, so the stream is tested only afterwards; a disk that
    // fills up at the last moment still counts as a failure.
    written.close();
    return written || fail(std::strerror(errno));
}

device::PixelImage LoadImageFile(const std::string& file) {
    std::string error;
    const std::unique_ptr<SDL_Surface, FreeSurface> loaded(LoadPictureSurface(file, error));
    const std::unique_ptr<SDL_Surface, FreeSurface> rgba(
        loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    // When loading failed, `error` already has the reason; only a failed conversion needs SDL's.
    if (loaded && !rgba) error = SDL_GetError();
    if (!rgba) {
        Log::Error(Format("Cannot read the picture {0}: {1}", file, error));
        return {};
    }
    device::PixelImage image{rgba->w, rgba->h, std::vector<uint32_t>(static_cast<size_t>(rgba->w * rgba->h))};
    // A surface row may be padded, so `pitch` can exceed w * 4. Copying row by row leaves the
    // padding out, and pixel (x, y) ends up at y * w + x.
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(&image.rgba[static_cast<size_t>(y * rgba->w)],
                   static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                   static_cast<size_t>(rgba->w) * 4);
    return image;
}

} // namespace engine::sdl
