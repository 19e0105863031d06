// A web page's device. It is a phone's or a tablet's when the page's main pointer is a finger (a
// coarse pointer), so the texts then name touches; a desktop browser's is the mouse.
// Sharing: the browser's share sheet (Web Share) where it has one, with the picture
// attached where it takes files; else the text goes to the clipboard, as on a desktop. Both answer
// later, so what became of the share is logged by the page (page.js).
#include "engine/sdl/SdlDevice.h"

#include <emscripten.h>

namespace engine::sdl {

namespace {

// file: "" for none.
EM_JS(void, zarneloShare, (const char* title, const char* text, const char* file),
      { Module.zarneloShare(UTF8ToString(title), UTF8ToString(text), UTF8ToString(file)); });

EM_JS(int, zarneloPlayedByTouch, (), { return matchMedia('(pointer: coarse)').matches ? 1 : 0; });

} // namespace

bool SdlDevice::IsDesktop() const {
    return zarneloPlayedByTouch() == 0;
}

void SdlDevice::Share(const device::ShareRequest& request) {
    zarneloShare(request.title.c_str(), request.text.c_str(), request.file ? request.file->c_str() : "");
}

} // namespace engine::sdl
