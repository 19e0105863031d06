#pragma once
// The game's sound clips, synthesised at start-up from the recipe table (SoundRecipes.cpp) and
// found by name: "Put", "PutFailSmall", "WaterLoop", "MenuTheme", ... Every clip is mono float at
// audio::SAMPLE_RATE with its peak below full scale. Names ending in "Loop", and the menu theme,
// are seamless loops to be played with loop on.

#include "audio/Synth.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <span>
#include <string_view>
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

    // Synthesises every recipe.
    SoundCatalogue();

    // nullptr for a name it does not know: the sound managers take that as silence.
    const engine::AudioClip* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

} // namespace content
