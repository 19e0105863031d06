#include "content/sounds/SoundCatalogue.h"

#include <algorithm>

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

void SoundCatalogue::SynthesiseInBackground() {
    if (background.joinable()) return;
    background = std::jthread([this](const std::stop_token& stop) {
        for (const Entry& entry : entries) {
            if (stop.stop_requested()) return;
            try {
                entry.clip->Samples();
            } catch (...) {
                // Nobody here to tell: the thread that asks for this clip meets the failure itself,
                // and the others are still worth making.
            }
        }
    });
}

const engine::AudioClip* SoundCatalogue::Find(std::string_view name) const {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [name](const Entry& e) { return e.recipe->name == name; });
    return it == entries.end() ? nullptr : it->clip.get();
}

} // namespace content
