#pragma once
// The game's sound clips, made from the recipe table (SoundRecipes.cpp) and found by name: "Put",
// "PutFailSmall", "WaterLoop", "MenuTheme", ... Every clip is mono 16-bit at audio::SAMPLE_RATE
// with its peak below full scale. Names ending in "Loop", and the menu theme, are seamless loops to
// be played with loop on.
//
// Making the catalogue costs next to nothing: every clip's name and length are known at once, and
// its samples are synthesised when first asked for, or ahead of that by SynthesiseInBackground.
// Either way a clip holds the same samples.

#include "audio/Synth.h"
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

namespace content {

// One row a clip, in the order the catalogue keeps them.
std::span<const audio::Recipe> SoundRecipes();

class SoundCatalogue {
public:
    struct Entry {
        const audio::Recipe* recipe;
        std::unique_ptr<engine::AudioClip> clip;
    };

    // Reads every recipe; a recipe it cannot read throws here, not when its sound is first played.
    SoundCatalogue();
    ~SoundCatalogue();
    SoundCatalogue(const SoundCatalogue&) = delete;
    SoundCatalogue& operator=(const SoundCatalogue&) = delete;

    // Synthesises every clip on a thread of its own, in catalogue order, so that a sound finds its
    // samples ready when it is first played; a clip asked for before its turn is made at once by the
    // thread that asks. Later calls do nothing. The thread stops after the clip in hand when the
    // catalogue goes. Where no thread can be started (a browser page without them) every clip is
    // made when first asked for.
    void SynthesiseInBackground();

    // nullptr for a name it does not know: the sound managers take that as silence.
    const engine::AudioClip* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries; }

private:
    void SynthesiseAll();

    std::vector<Entry> entries; // never changes after the constructor: the thread reads it freely
    std::atomic<bool> stopping{false};
    std::thread background; // joined by the destructor, before the clips go
};

} // namespace content
