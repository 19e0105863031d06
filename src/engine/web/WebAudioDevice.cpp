// Sound in a web page: emscripten's OpenAL plays through the browser's Web Audio. It has neither
// OpenAL Soft's extensions nor ALSA's noise, so the device opens plainly. The browser keeps the
// AudioContext suspended until the first gesture; page.js resumes it then.
#include "engine/sdl/OpenALVoices.h"

namespace engine::sdl {

std::unique_ptr<AudioDevice> OpenAudioDevice() {
    return DeviceOrSilence(alcOpenDevice(nullptr), nullptr);
}

} // namespace engine::sdl
