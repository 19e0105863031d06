// What only OpenAL Soft has: the loopback device the tests mix on, and a sound card opened without
// ALSA's own complaints on stderr.
#include "engine/sdl/OpenALVoices.h"

#include <AL/alext.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace engine::sdl {

namespace {

// ALSA prints its own complaints about a missing sound card straight to stderr, whatever OpenAL's
// log level; the game says it once, in its own words.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (saved >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
        if (devNull >= 0) close(devNull);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};

template <class F> F AlcFunction(const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(nullptr, name));
}

} // namespace

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw std::runtime_error("OpenAL has no loopback device (ALC_SOFT_loopback).");
    const auto openLoopback = AlcFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    const auto renderSamples = AlcFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    auto impl = MakeImpl(openLoopback ? openLoopback(nullptr) : nullptr, attributes);
    if (!impl || !renderSamples) throw std::runtime_error("The OpenAL loopback device did not open.");
    impl->renderSamples = renderSamples;
    return std::make_unique<OpenALAudioDevice>(std::move(impl));
}

void OpenALAudioDevice::Render(std::span<float> frames) {
    if (!impl->renderSamples) throw std::logic_error("Only the loopback device renders on request.");
    impl->renderSamples(impl->device, frames.data(), static_cast<ALCsizei>(frames.size() / 2));
}

std::unique_ptr<AudioDevice> OpenAudioDevice() {
    // OpenAL Soft's own log lines are noise to a player; an explicit setting still wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = nullptr;
    {
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    // A 2D game wants a plain left-right balance, not headphone spatialisation.
    const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    return DeviceOrSilence(device, attributes);
}

} // namespace engine::sdl
