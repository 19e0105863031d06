#pragma once
// AudioClip: a named piece of sound, mono float samples in -1..1 at a given rate. Clips are made
// once (the game synthesises its own at start-up) and never change; a source refers to one by
// pointer, and the clip itself is what identifies a long-running sound. A clip must outlive every
// source that holds or plays it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    std::span<const float> Samples() const { return samples; }
    int SampleRate() const { return sampleRate; }
    // Seconds.
    double Length() const { return static_cast<double>(samples.size()) / sampleRate; }
    // Unique for the run, never reused: backends key the copies they upload by it, so a new clip
    // that happens to get the address of a freed one is never taken for it.
    uint64_t Id() const { return id; }

private:
    std::string name;
    std::vector<float> samples;
    int sampleRate;
    uint64_t id;
};

} // namespace engine
