#include "engine/sdl/ArtRaster.h"

#include "engine/sdl/ImageFile.h"
#include "engine/sdl/Premultiply.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

std::string TakeMessage(GError* error) {
    std::string message = error && error->message ? error->message : "unknown failure";
    if (error) g_error_free(error);
    return message;
}

template <class T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Surface = std::unique_ptr<SDL_Surface, Deleter<SDL_Surface, SDL_FreeSurface>>;
using CairoSurface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Cairo = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;

// Copies rows of `pitch` bytes into tightly packed words.
void CopyRows(const void* source, int pitch, int width, int height, ArgbPixels& out) {
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* bytes = static_cast<const unsigned char*>(source);
    for (int y = 0; y < height; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)],
                    bytes + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(width) * 4);
}

} // namespace

std::unique_ptr<SvgArt> SvgArt::Parse(std::span<const uint8_t> bytes, std::string& error) {
    GError* failure = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &failure);
    if (!handle) {
        error = TakeMessage(failure);
        return nullptr;
    }
    // The size to stretch from: the document's width and height in pixels, else its viewBox.
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        gboolean hasViewBox = false;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                             &viewBox);
        width = hasViewBox ? viewBox.width : 0;
        height = hasViewBox ? viewBox.height : 0;
    }
    if (!(width > 0 && height > 0)) {
        g_object_unref(handle);
        error = "the SVG has no size (neither width and height nor a viewBox)";
        return nullptr;
    }
    return std::unique_ptr<SvgArt>(new SvgArt(handle, width, height));
}

SvgArt::~SvgArt() {
    g_object_unref(handle);
}

std::optional<std::optional<ArtRegion>> SplitArtRegion(std::string_view asset, std::string_view& file) {
    const size_t hash = asset.find('#');
    file = asset.substr(0, hash);
    if (hash == std::string_view::npos) return std::optional<ArtRegion>{};
    double values[4];
    const char* at = asset.data() + hash + 1;
    const char* end = asset.data() + asset.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && (at == end || *at++ != ',')) return std::nullopt;
        const auto [next, failure] = std::from_chars(at, end, values[i]);
        if (failure != std::errc()) return std::nullopt;
        at = next;
    }
    if (at != end || !(values[2] > 0 && values[3] > 0)) return std::nullopt;
    return std::optional<ArtRegion>{ArtRegion{values[0], values[1], values[2], values[3]}};
}

PixelSize SvgArt::Size() const {
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

bool SvgArt::Render(int w, int h, ArgbPixels& out, std::string& error,
                    const std::optional<ArtRegion>& region) const {
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(surface.get()));
        return false;
    }
    {
        const Cairo cr(cairo_create(surface.get()));
        const ArtRegion shown = region.value_or(ArtRegion{0, 0, width, height});
        cairo_scale(cr.get(), w / shown.width, h / shown.height);
        cairo_translate(cr.get(), -shown.x, -shown.y);
        const RsvgRectangle viewport{0, 0, width, height};
        GError* failure = nullptr;
        if (!rsvg_handle_render_document(handle, cr.get(), &viewport, &failure)) {
            error = TakeMessage(failure);
            return false;
        }
    }
    cairo_surface_flush(surface.get());
    CopyRows(cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get()), w, h,
             out);
    // Cairo's ARGB32 is SDL's ARGB8888 word, but premultiplied.
    UnpremultiplyArgb(out.pixels);
    return true;
}

bool LoadPicture(const std::filesystem::path& file, int width, int height, ArgbPixels& out,
                 std::string& error) {
    const Surface loaded(LoadPictureSurface(file, error));
    if (!loaded) return false;
    Surface argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (argb && (argb->w != width || argb->h != height)) {
        Surface stretched(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (stretched && SDL_SoftStretchLinear(argb.get(), nullptr, stretched.get(), nullptr) == 0)
            argb = std::move(stretched);
        else
            argb.reset();
    }
    if (!argb) {
        error = SDL_GetError();
        return false;
    }
    CopyRows(argb->pixels, argb->pitch, width, height, out);
    return true;
}

void MakeGrayscale(std::span<uint32_t> argb) {
    for (uint32_t& p : argb) {
        const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        const uint32_t y = (77 * r + 150 * g + 29 * b + 128) >> 8; // Rec. 601 weights out of 256
        p = (p & 0xFF000000u) | (y << 16) | (y << 8) | y;
    }
}

} // namespace engine::sdl
