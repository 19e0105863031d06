#include "content/SoundCatalogue.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace content {

namespace {

// Synthesises every recipe, spread over a few threads: the clips do not depend on each other, so
// the result is the same as one after the other, and start-up waits for the longest few instead of
// the sum. All threads have ended when it returns.
std::vector<std::vector<float>> SynthesiseAll(std::span<const audio::Recipe> recipes) {
    std::vector<std::vector<float>> clips(recipes.size());
    std::vector<std::exception_ptr> failures(recipes.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < recipes.size(); i = next++) {
            try {
                clips[i] = audio::Synthesise(recipes[i]);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    const size_t helpers =
        std::min<size_t>({std::max(std::thread::hardware_concurrency(), 1u) - 1, 7, recipes.size()});
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < helpers; ++i)
            threads.emplace_back(work);
        work();
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    return clips;
}

} // namespace

SoundCatalogue::SoundCatalogue() {
    const std::span<const audio::Recipe> recipes = SoundRecipes();
    std::vector<std::vector<float>> clips = SynthesiseAll(recipes);
    entries.reserve(recipes.size());
    for (size_t i = 0; i < recipes.size(); ++i)
        entries.push_back(
            {&recipes[i], std::make_unique<engine::AudioClip>(std::string(recipes[i].name),
                                                              std::move(clips[i]), audio::SAMPLE_RATE)});
}

const engine::AudioClip* SoundCatalogue::Find(std::string_view name) const {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [name](const Entry& e) { return e.recipe->name == name; });
    return it == entries.end() ? nullptr : it->clip.get();
}

} // namespace content
