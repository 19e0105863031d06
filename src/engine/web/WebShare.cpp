// Sharing from a web page: the browser's share sheet (Web Share) where it has one, with the picture
// attached where it takes files; else the text goes to the clipboard, as on a desktop. Both answer
// later, so what became of the share is logged by the page (page.js).
#include "engine/sdl/SdlDevice.h"

#include <emscripten.h>

namespace engine::sdl {

namespace {

// file: "" for none.
EM_JS(void, zarneloShare, (const char* title, const char* text, const char* file),
      { Module.zarneloShare(UTF8ToString(title), UTF8ToString(text), UTF8ToString(file)); });

} // namespace

void SdlDevice::Share(const device::ShareRequest& request) {
    zarneloShare(request.title.c_str(), request.text.c_str(), request.file ? request.file->c_str() : "");
}

} // namespace engine::sdl
