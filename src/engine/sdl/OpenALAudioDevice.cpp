#include "engine/sdl/OpenALAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

namespace {

// AL refuses a pitch of 0 or below.
constexpr float MIN_PITCH = 0.01f;

struct OneShot {
    ALuint source;
    float volume;
};

struct Voice {
    bool alive = true;
    ALuint source = 0; // 0 when AL had no source left: the voice stays silent
    const AudioClip* clip = nullptr;
    ALuint buffer = 0;
    VoiceSettings settings;
    // AL reads 0 as the offset of a source that is not playing or paused, so a position set on a
    // stopped voice is kept here and handed over when it starts.
    double pendingPosition = 0;
    std::vector<OneShot> oneShots;
};

ALint StateOf(ALuint source) {
    ALint state = AL_INITIAL;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

void Apply(ALuint source, const VoiceSettings& settings, float gain, bool loop) {
    if (!source) return;
    const float pan = std::clamp(settings.pan, -1.0f, 1.0f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
    alSourcef(source, AL_GAIN, std::max(gain, 0.0f));
    alSourcef(source, AL_PITCH, std::max(settings.pitch, MIN_PITCH));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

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

struct OpenALAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr; // loopback only
    std::vector<Voice> voices;                      // by id; ids are never reused
    std::vector<ALuint> spareSources;
    std::unordered_map<uint64_t, ALuint> buffers; // by clip id
    float masterVolume = 1;

    Voice& At(VoiceId id) {
        Voice& voice = voices.at(id);
        if (!voice.alive) throw std::logic_error("The audio voice has been destroyed.");
        return voice;
    }

    ALuint TakeSource() {
        if (!spareSources.empty()) {
            const ALuint source = spareSources.back();
            spareSources.pop_back();
            return source;
        }
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        return alGetError() == AL_NO_ERROR ? source : 0;
    }

    void GiveBack(ALuint source) {
        if (!source) return;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        spareSources.push_back(source);
    }

    ALuint BufferFor(const AudioClip& clip) {
        if (const auto it = buffers.find(clip.Id()); it != buffers.end()) return it->second;
        ALuint buffer = 0;
        const std::span<const int16_t> samples = clip.Samples();
        if (!samples.empty()) {
            alGetError();
            alGenBuffers(1, &buffer);
            if (alGetError() == AL_NO_ERROR) {
                alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                             static_cast<ALsizei>(samples.size_bytes()), clip.SampleRate());
            } else {
                buffer = 0;
            }
        }
        buffers.emplace(clip.Id(), buffer);
        return buffer;
    }

    void DropOneShots(Voice& voice) {
        for (const OneShot& shot : voice.oneShots)
            GiveBack(shot.source);
        voice.oneShots.clear();
    }
};

namespace {

std::unique_ptr<OpenALAudioDevice::Impl> MakeImpl(ALCdevice* device, const ALCint* attributes) {
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // The game pans and sets volumes itself: no fall-off with distance.
    alDistanceModel(AL_NONE);
    auto impl = std::make_unique<OpenALAudioDevice::Impl>();
    impl->device = device;
    impl->context = context;
    return impl;
}

} // namespace

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl_) : impl(std::move(impl_)) {}

OpenALAudioDevice::~OpenALAudioDevice() {
    for (Voice& voice : impl->voices) {
        if (!voice.alive) continue;
        impl->DropOneShots(voice);
        impl->GiveBack(voice.source);
    }
    if (!impl->spareSources.empty())
        alDeleteSources(static_cast<ALsizei>(impl->spareSources.size()), impl->spareSources.data());
    for (const auto& [id, buffer] : impl->buffers)
        if (buffer) alDeleteBuffers(1, &buffer);
    if (alcGetCurrentContext() == impl->context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl->context);
    alcCloseDevice(impl->device);
}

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

VoiceId OpenALAudioDevice::CreateVoice() {
    Voice voice;
    voice.source = impl->TakeSource();
    Apply(voice.source, voice.settings, voice.settings.volume, voice.settings.loop);
    impl->voices.push_back(std::move(voice));
    return static_cast<VoiceId>(impl->voices.size() - 1);
}

void OpenALAudioDevice::DestroyVoice(VoiceId id) {
    Voice& voice = impl->At(id);
    impl->DropOneShots(voice);
    impl->GiveBack(voice.source);
    voice = Voice{};
    voice.alive = false;
}

void OpenALAudioDevice::Configure(VoiceId id, const VoiceSettings& settings) {
    Voice& voice = impl->At(id);
    voice.settings = settings;
    Apply(voice.source, settings, settings.volume, settings.loop);
    for (const OneShot& shot : voice.oneShots)
        Apply(shot.source, settings, settings.volume * shot.volume, false);
}

void OpenALAudioDevice::SetClip(VoiceId id, const AudioClip* clip) {
    Voice& voice = impl->At(id);
    voice.clip = clip;
    voice.buffer = clip ? impl->BufferFor(*clip) : 0;
    voice.pendingPosition = 0;
    if (!voice.source) return;
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(voice.buffer));
}

void OpenALAudioDevice::SetPosition(VoiceId id, double seconds) {
    Voice& voice = impl->At(id);
    if (!voice.buffer) return;
    // AL takes offsets strictly inside the buffer.
    const double last = std::max(0.0, voice.clip->Length() - 1.0 / voice.clip->SampleRate());
    const double position = std::clamp(seconds, 0.0, last);
    const ALint state = StateOf(voice.source);
    if (state == AL_PLAYING || state == AL_PAUSED)
        alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(position));
    else
        voice.pendingPosition = position;
}

double OpenALAudioDevice::Position(VoiceId id) const {
    Voice& voice = impl->At(id);
    const ALint state = StateOf(voice.source);
    if (state != AL_PLAYING && state != AL_PAUSED) return voice.buffer ? voice.pendingPosition : 0;
    ALfloat seconds = 0;
    alGetSourcef(voice.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudioDevice::Play(VoiceId id) {
    Voice& voice = impl->At(id);
    if (voice.buffer && voice.source) {
        const ALint state = StateOf(voice.source);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            // An offset set on a stopped source is where the next play starts.
            alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(voice.pendingPosition));
            voice.pendingPosition = 0;
        }
        if (state != AL_PLAYING) alSourcePlay(voice.source);
    }
    for (const OneShot& shot : voice.oneShots)
        if (StateOf(shot.source) == AL_PAUSED) alSourcePlay(shot.source);
}

void OpenALAudioDevice::Pause(VoiceId id) {
    Voice& voice = impl->At(id);
    if (StateOf(voice.source) == AL_PLAYING) alSourcePause(voice.source);
    for (const OneShot& shot : voice.oneShots)
        if (StateOf(shot.source) == AL_PLAYING) alSourcePause(shot.source);
}

void OpenALAudioDevice::Stop(VoiceId id) {
    Voice& voice = impl->At(id);
    if (voice.source) alSourceStop(voice.source);
    voice.pendingPosition = 0;
    impl->DropOneShots(voice);
}

bool OpenALAudioDevice::IsPlaying(VoiceId id) const {
    const Voice& voice = impl->At(id);
    return StateOf(voice.source) == AL_PLAYING ||
           std::any_of(voice.oneShots.begin(), voice.oneShots.end(),
                       [](const OneShot& shot) { return StateOf(shot.source) == AL_PLAYING; });
}

bool OpenALAudioDevice::IsPaused(VoiceId id) const {
    const Voice& voice = impl->At(id);
    return StateOf(voice.source) == AL_PAUSED ||
           std::any_of(voice.oneShots.begin(), voice.oneShots.end(),
                       [](const OneShot& shot) { return StateOf(shot.source) == AL_PAUSED; });
}

void OpenALAudioDevice::PlayOneShot(VoiceId id, const AudioClip& clip, float volume) {
    Voice& voice = impl->At(id);
    const ALuint buffer = impl->BufferFor(clip);
    if (!buffer) return;
    // Out of AL sources the one-shot is dropped, as a full pool drops a sound.
    const ALuint source = impl->TakeSource();
    if (!source) return;
    Apply(source, voice.settings, voice.settings.volume * volume, false);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(source);
    voice.oneShots.push_back({source, volume});
}

void OpenALAudioDevice::Advance(VoiceId id, double) {
    Voice& voice = impl->At(id);
    std::erase_if(voice.oneShots, [this](const OneShot& shot) {
        const ALint state = StateOf(shot.source);
        if (state == AL_PLAYING || state == AL_PAUSED) return false;
        impl->GiveBack(shot.source);
        return true;
    });
}

void OpenALAudioDevice::SetMasterVolume(float volume) {
    impl->masterVolume = std::clamp(volume, 0.0f, 1.0f);
    alListenerf(AL_GAIN, impl->masterVolume);
}

float OpenALAudioDevice::MasterVolume() const {
    return impl->masterVolume;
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
    if (auto impl = MakeImpl(device, attributes)) return std::make_unique<OpenALAudioDevice>(std::move(impl));
    Log::Warning("No sound device could be opened: the game goes on without sound.");
    return std::make_unique<NullAudioDevice>();
}

} // namespace engine::sdl
