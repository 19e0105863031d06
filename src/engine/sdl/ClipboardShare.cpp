// Sharing from a desktop, which has no share sheet: the clipboard is the nearest thing, the
// picture stays a file. (A web page shares through the browser: engine/web/WebShare.cpp.)
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlDevice.h"

#include <SDL.h>

namespace engine::sdl {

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
