#include "content/sounds/SoundCatalogue.h"

#include <algorithm>
#include <system_error>

namespace content {

SoundCatalogue::SoundCatalogue() {
    const std::span<const audio::Recipe> recipes = SoundRecipes();
    entries.reserve(recipes.size());
    for (const audio::Recipe& recipe : recipes)
        entries.push_back(
            {&recipe, std::make_unique<engine::AudioClip>(std::string(recipe.name),
                                                          audio::SampleCount(recipe), audio::SAMPLE_RATE,
                                                          [&recipe] { return audio::Synthesise(recipe); })});
}

SoundCatalogue::~SoundCatalogue() {
    stopping = true;
    if (background.joinable()) background.join();
}

void SoundCatalogue::SynthesiseInBackground() {
    if (background.joinable()) return;
    try {
        background = std::thread([this] { SynthesiseAll(); });
    } catch (const std::system_error&) {
        // No threads here: each clip is made when it is first asked for.
    }
}

void SoundCatalogue::SynthesiseAll() {
    for (const Entry& entry : entries) {
        if (stopping) return;
        try {
            entry.clip->Samples();
        } catch (...) {
            // Nobody here to tell: the thread that asks for this clip meets the failure itself,
            // and the others are still worth making.
        }
    }
}

const engine::AudioClip* SoundCatalogue::Find(std::string_view name) const {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [name](const Entry& e) { return e.recipe->name == name; });
    return it == entries.end() ? nullptr : it->clip.get();
}

} // namespace content
