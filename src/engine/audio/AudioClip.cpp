/*
 * Turns float samples into 16-bit ones, either in the constructor or on the first call of
 * Samples(). Both ways go through the same once flag, so the conversion succeeds at most once per
 * clip.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

std::atomic<uint64_t> nextClipId{1};

std::vector<int16_t> PcmOf(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) { return AudioClip::ToPcm(s); });
    return pcm;
}

} // namespace

AudioClip::AudioClip(std::string name_, const std::vector<float>& samples_, int sampleRate_)
    : AudioClip(std::move(name_), samples_.size(), sampleRate_, nullptr) {
    // Uses up the flag here, so Samples() never calls the empty synthesise of such a clip.
    std::call_once(made, [&] { samples = PcmOf(samples_); });
}

AudioClip::AudioClip(std::string name_, size_t sampleCount_, int sampleRate_, Synthesis synthesise_)
    : name(std::move(name_)), sampleCount(sampleCount_), sampleRate(sampleRate_), id(nextClipId++),
      synthesise(std::move(synthesise_)) {
    if (sampleRate <= 0) throw std::invalid_argument("An audio clip needs a positive sample rate.");
}

std::span<const int16_t> AudioClip::Samples() const {
    // call_once publishes the samples whole: every caller returns only after they are complete.
    std::call_once(made, [this] {
        std::vector<int16_t> pcm = PcmOf(synthesise());
        if (pcm.size() != sampleCount)
            throw std::logic_error("The audio clip " + name + " was synthesised at another length.");
        // Stored only after the length check, so a failed synthesis leaves nothing behind.
        samples = std::move(pcm);
    });
    return samples;
}

int16_t AudioClip::ToPcm(float sample) {
    // Clamped first so the result fits 16 bits: -1 and below give -32767, 0.5 gives 16384.
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

} // namespace engine
