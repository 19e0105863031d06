#pragma once
// AudioClip: a named piece of sound, mono 16-bit samples at a given rate. Clips never change once
// made; a source refers to one by pointer, and the clip itself is what identifies a long-running
// sound. A clip must outlive every source that holds or plays it.
//
// A clip may be made before its samples: its name, rate and length are known at once, and the
// samples are synthesised when first asked for, by whichever thread asks first (any other thread
// asking meanwhile waits for them). So nothing that only keeps time, like the null device, ever
// pays for them, and a background thread can make them ahead of their first play.

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Float samples in -1..1, exactly the clip's sample count of them. Called once, or again after
    // it threw.
    using Synthesis = std::function<std::vector<float>()>;

    // A clip from samples at hand.
    AudioClip(std::string name, const std::vector<float>& samples, int sampleRate);
    // A clip of `sampleCount` samples made by `synthesise` when first asked for.
    AudioClip(std::string name, size_t sampleCount, int sampleRate, Synthesis synthesise);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    // Synthesises them first if nobody has yet; safe from any thread. A synthesis that throws
    // leaves the clip without samples, and the next call tries again.
    std::span<const int16_t> Samples() const;
    size_t SampleCount() const { return sampleCount; }
    int SampleRate() const { return sampleRate; }
    // Seconds.
    double Length() const { return static_cast<double>(sampleCount) / sampleRate; }
    // Unique for the run, never reused: backends key the copies they upload by it, so a new clip
    // that happens to get the address of a freed one is never taken for it.
    uint64_t Id() const { return id; }

    // -1..1 to 16 bits, rounded to the nearest step: what every clip holds and every WAV writes.
    static int16_t ToPcm(float sample);

private:
    std::string name;
    size_t sampleCount;
    int sampleRate;
    uint64_t id;
    Synthesis synthesise;
    mutable std::once_flag made;
    mutable std::vector<int16_t> samples;
};

} // namespace engine
