/*
 * Plays voices on OpenAL, each with a main source for its clip and extra sources for one-shots.
 * Calls look the voice up by id through Impl::At, which throws for an id that is out of range or
 * destroyed, and then act on its sources. Sources come from TakeSource and return through
 * GiveBack, so a finished one-shot's source can serve any voice. Advance has to be called
 * regularly, as it is what collects one-shots that have ended by themselves. A voice that got no
 * source accepts the same calls and stays silent.
 */
#include "engine/sdl/OpenALAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/sdl/OpenALVoices.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::sdl {

using openal::OneShot;
using openal::Voice;

namespace {

// AL refuses a pitch of 0 or below.
constexpr float MIN_PITCH = 0.01f;

// Source 0 reads as AL_INITIAL, so callers treat a voice without a source like one that has not
// started.
ALint StateOf(ALuint source) {
    ALint state = AL_INITIAL;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

void Apply(ALuint source, const VoiceSettings& settings, float gain, bool loop) {
    if (!source) return;
    const float pan = std::clamp(settings.pan, -1.0f, 1.0f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Places the source on a unit half circle in front of the listener: pan 0 gives (0, 0, -1),
    // pan 0.6 gives (0.6, 0, -0.8), pan 1 is fully right. The clamp above keeps the square root's
    // argument from going negative.
    alSource3f(source, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
    alSourcef(source, AL_GAIN, std::max(gain, 0.0f));
    alSourcef(source, AL_PITCH, std::max(settings.pitch, MIN_PITCH));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

} // namespace

// Takes over `device`: it is closed here on failure and by OpenALAudioDevice's destructor
// otherwise. The context must be current before the distance model is set, because AL calls act on
// the current context.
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

std::unique_ptr<AudioDevice> DeviceOrSilence(ALCdevice* device, const ALCint* attributes) {
    if (auto impl = MakeImpl(device, attributes)) return std::make_unique<OpenALAudioDevice>(std::move(impl));
    Log::Warning("No sound device could be opened: the game goes on without sound.");
    return std::make_unique<NullAudioDevice>();
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl_) : impl(std::move(impl_)) {}

// Order matters: GiveBack detaches the buffers from their sources, since AL will not delete a
// buffer still attached to one. Then sources and buffers go while the context is current, then the
// context, and the device last.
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

VoiceId OpenALAudioDevice::CreateVoice() {
    Voice voice;
    voice.source = impl->TakeSource();
    Apply(voice.source, voice.settings, voice.settings.volume, voice.settings.loop);
    // The id is the index in `voices`, so the first voice is 0. Growing the vector can move the
    // voices, so a Voice reference must not be kept across this call.
    impl->voices.push_back(std::move(voice));
    return static_cast<VoiceId>(impl->voices.size() - 1);
}

// The slot stays in the vector, marked dead, so the other ids keep their meaning. Both kinds of
// source are given back before the reset, which would otherwise lose their names.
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
    // One-shots follow the voice but keep their own volume: 0.5 for the voice and 0.4 for the shot
    // give a gain of 0.2. They never loop, or they would not end and Advance could not collect
    // them.
    for (const OneShot& shot : voice.oneShots)
        Apply(shot.source, settings, settings.volume * shot.volume, false);
}

// Leaves the voice stopped at the start of the new clip; running one-shots go on. The clip is kept
// as a pointer that SetPosition reads later, so it must outlive its use here.
void OpenALAudioDevice::SetClip(VoiceId id, const AudioClip* clip) {
    Voice& voice = impl->At(id);
    voice.clip = clip;
    voice.buffer = clip ? impl->BufferFor(*clip) : 0;
    voice.pendingPosition = 0;
    if (!voice.source) return;
    // AL refuses to change the buffer of a playing or paused source, so it is stopped first.
    // Buffer 0 detaches the old clip.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(voice.buffer));
}

void OpenALAudioDevice::SetPosition(VoiceId id, double seconds) {
    Voice& voice = impl->At(id);
    // A buffer other than 0 also means that `clip` is set, so it can be read below.
    if (!voice.buffer) return;
    // AL takes offsets strictly inside the buffer.
    const double last = std::max(0.0, voice.clip->Length() - 1.0 / voice.clip->SampleRate());
    // At 100 samples per second a one-second clip has its last position at 0.99; asking for 5
    // gives 0.99, and -1 gives 0.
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

// Resumes a paused voice where it was, leaves a playing one alone, and starts any other from its
// pending position. That position is used once, so playing again after the clip has ended starts
// from 0.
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

// One-shots count too. After Pause, a new PlayOneShot makes both this and IsPaused true.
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
    // A spare source still has the settings of its last use, so all of them are set again before
    // it plays.
    Apply(source, voice.settings, voice.settings.volume * volume, false);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(source);
    // The shot's own volume is kept so that Configure can work out its gain again.
    voice.oneShots.push_back({source, volume});
}

// Paused one-shots are kept so that Play can resume them. The elapsed time is not needed, as AL
// keeps its own clock.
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
    // The clamped value is what MasterVolume returns: after setting 1.5 it gives 1.
    impl->masterVolume = std::clamp(volume, 0.0f, 1.0f);
    alListenerf(AL_GAIN, impl->masterVolume);
}

float OpenALAudioDevice::MasterVolume() const {
    return impl->masterVolume;
}

} // namespace engine::sdl
