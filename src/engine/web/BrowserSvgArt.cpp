// SVG art in a web page: librsvg cannot go to wasm, so the browser's own renderer draws it (an
// <img> of the document onto a canvas, page.js). That takes a few frames: Render starts a drawing
// the first time a size is asked for and answers false until its pixels are there, so no frame
// waits for art; the frame after they come shows it.
#include "engine/sdl/ArtRaster.h"

#include <emscripten.h>

#include <cmath>

namespace engine::sdl {

struct SvgArt::Document {
    int id; // page.js's number for the parsed document
};

namespace {

// The document's width and height (else its viewBox's) in out[0], out[1]; its number, or 0 when
// the text is no SVG with a size.
EM_JS(int, zarneloParseSvg, (const uint8_t* bytes, size_t size, double* out),
      { return Module.zarneloArt.parse(HEAPU8.subarray(bytes, bytes + size), HEAPF64, out >> 3); });

// 1 with the pixels (RGBA bytes, straight alpha) copied to `out`; 0 while they are being drawn.
EM_JS(int, zarneloSvgPixels,
      (int id, int width, int height, double x, double y, double w, double h, uint8_t* out),
      { return Module.zarneloArt.pixels(id, width, height, x, y, w, h, out); });

EM_JS(void, zarneloForgetSvg, (int id), { Module.zarneloArt.forget(id); });

} // namespace

SvgArt::SvgArt(std::unique_ptr<Document> document_, double width_, double height_)
    : document(std::move(document_)), width(width_), height(height_) {}

SvgArt::~SvgArt() {
    zarneloForgetSvg(document->id);
}

std::unique_ptr<SvgArt> SvgArt::Parse(std::span<const uint8_t> bytes, std::string& error) {
    double size[2] = {0, 0};
    const int id = zarneloParseSvg(bytes.data(), bytes.size(), size);
    if (id == 0) {
        error = "the SVG has no size (neither width and height nor a viewBox)";
        return nullptr;
    }
    return std::unique_ptr<SvgArt>(new SvgArt(std::make_unique<Document>(Document{id}), size[0], size[1]));
}

bool SvgArt::Render(int w, int h, ArgbPixels& out, std::string& /*error*/,
                    const std::optional<ArtRegion>& region) const {
    const ArtRegion shown = region.value_or(ArtRegion{0, 0, width, height});
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (!zarneloSvgPixels(document->id, w, h, shown.x, shown.y, shown.width, shown.height, rgba.data()))
        return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(rgba.size() / 4);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        out.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                        static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    return true;
}

} // namespace engine::sdl
