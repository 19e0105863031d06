// What a desktop's device does that a web page's does otherwise (engine/web/WebDevice.cpp): it is
// played with a mouse and keys, and it shares through the clipboard, having no share sheet (the
// picture stays a file).
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlDevice.h"

#include <SDL.h>

namespace engine::sdl {

bool SdlDevice::IsDesktop() const {
    return device::Device::IsDesktop();
}

void SdlDevice::Share(const device::ShareRequest& request) {
    if (SDL_SetClipboardText(request.text.c_str()) != 0) {
        Log::Error(Format("Cannot share \"{0}\": {1}", request.title, SDL_GetError()));
        return;
    }
    if (request.file)
        Log::Info(Format("Share \"{0}\": the text is on the clipboard, the picture is {1}", request.title,
                         *request.file));
    else
        Log::Info(Format("Share \"{0}\": the text is on the clipboard", request.title));
}

} // namespace engine::sdl
