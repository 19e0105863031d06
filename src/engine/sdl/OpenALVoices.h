#pragma once
// What OpenALAudioDevice keeps of its AL device, context, voices, sources and buffers; shared by the
// voices' code, which runs on any OpenAL, and the code that opens a device, which differs between
// OpenAL Soft on the desktop (OpenALSoft.cpp) and a browser's (engine/web).

#include "engine/audio/AudioClip.h"
#include "engine/sdl/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

namespace openal {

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

} // namespace openal

struct OpenALAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    void (*renderSamples)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr; // OpenAL Soft's loopback only
    std::vector<openal::Voice> voices;                               // by id; ids are never reused
    std::vector<ALuint> spareSources;
    std::unordered_map<uint64_t, ALuint> buffers; // by clip id
    float masterVolume = 1;

    openal::Voice& At(VoiceId id) {
        openal::Voice& voice = voices.at(id);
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

    void DropOneShots(openal::Voice& voice) {
        for (const openal::OneShot& shot : voice.oneShots)
            GiveBack(shot.source);
        voice.oneShots.clear();
    }
};

// The device's context made current, AL's distance fall-off off; nullptr (the device closed) when
// no context can be made on it, or when `device` is nullptr.
std::unique_ptr<OpenALAudioDevice::Impl> MakeImpl(ALCdevice* device, const ALCint* attributes);
// The device on `device` (may be nullptr), or one warning and a NullAudioDevice when it cannot play.
std::unique_ptr<AudioDevice> DeviceOrSilence(ALCdevice* device, const ALCint* attributes);

} // namespace engine::sdl
