#include "engine/audio/AudioClip.h"

#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name_, std::vector<float> samples_, int sampleRate_)
    : name(std::move(name_)), samples(std::move(samples_)), sampleRate(sampleRate_), id(nextClipId++) {
    if (sampleRate <= 0) throw std::invalid_argument("An audio clip needs a positive sample rate.");
}

} // namespace engine
