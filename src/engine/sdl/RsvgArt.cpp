// SVG art through librsvg and cairo, on the desktop.
#include "engine/sdl/ArtRaster.h"
#include "engine/sdl/Premultiply.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace engine::sdl {

// Owns one reference to the handle and drops it when destroyed. Copying is off because two copies
// would drop the same reference twice.
struct SvgArt::Document {
    explicit Document(RsvgHandle* handle_) : handle(handle_) {}
    ~Document() { g_object_unref(handle); }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    RsvgHandle* handle;
};

namespace {

// Copies the text before freeing the error that holds it; a null error gives the fallback text.
std::string TakeMessage(GError* error) {
    std::string message = error && error->message ? error->message : "unknown failure";
    if (error) g_error_free(error);
    return message;
}

// The free function is part of the type, so the smart pointers store no extra pointer for it.
template <class T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Cairo = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;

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
    // This fails when the width and height cannot be turned into pixels, such as percentages; the
    // viewBox then gives the size.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        gboolean hasViewBox = false;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                             &viewBox);
        width = hasViewBox ? viewBox.width : 0;
        height = hasViewBox ? viewBox.height : 0;
    }
    // Written as a negation so that NaN is refused as well. No Document owns the handle yet, so it
    // is released by hand.
    if (!(width > 0 && height > 0)) {
        g_object_unref(handle);
        error = "the SVG has no size (neither width and height nor a viewBox)";
        return nullptr;
    }
    return std::unique_ptr<SvgArt>(new SvgArt(std::make_unique<Document>(handle), width, height));
}

SvgArt::SvgArt(std::unique_ptr<Document> document_, double width_, double height_)
    : document(std::move(document_)), width(width_), height(height_) {}

SvgArt::~SvgArt() = default;

bool SvgArt::Render(int w, int h, ArgbPixels& out, std::string& error,
                    const std::optional<ArtRegion>& region) const {
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // Cairo reports failure, such as a size it cannot allocate, through the surface's status and
    // not through a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(surface.get()));
        return false;
    }
    {
        const Cairo cr(cairo_create(surface.get()));
        const ArtRegion shown = region.value_or(ArtRegion{0, 0, width, height});
        // Maps the shown region onto the whole output. For a 100 x 50 document, region (50, 0, 50,
        // 50) at 200 x 200 is scaled by 4 and shifted by -50, so x = 50 lands on 0 and x = 100 on
        // 200. The shift comes after the scale because it is in document units.
        cairo_scale(cr.get(), w / shown.width, h / shown.height);
        cairo_translate(cr.get(), -shown.x, -shown.y);
        // The viewport is the whole document even for a region, so the region only selects a part
        // and does not change the layout.
        const RsvgRectangle viewport{0, 0, width, height};
        GError* failure = nullptr;
        if (!rsvg_handle_render_document(document->handle, cr.get(), &viewport, &failure)) {
            error = TakeMessage(failure);
            return false;
        }
    }
    // Cairo asks for a flush before the pixels are read directly; `cr` is already gone by then.
    cairo_surface_flush(surface.get());
    CopyRows(cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get()), w, h,
             out);
    // Cairo's ARGB32 is SDL's ARGB8888 word, but premultiplied.
    UnpremultiplyArgb(out.pixels);
    return true;
}

} // namespace engine::sdl
