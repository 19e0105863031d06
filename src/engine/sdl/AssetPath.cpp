/*
 * Turns an asset name into a path under a root by joining its steps one by one, and asks SDL for
 * the executable's folder.
 */
#include "engine/sdl/AssetPath.h"

#include <SDL.h>

namespace engine::sdl {

std::filesystem::path ExecutableFolder() {
    // SDL hands over the string, so it is copied into a path before SDL_free.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path folder = base;
    SDL_free(base);
    return folder;
}

std::optional<std::filesystem::path> AssetFile(const std::filesystem::path& root, std::string_view asset,
                                               std::string& problem) {
    if (asset.empty()) {
        problem = "the name is empty";
        return std::nullopt;
    }
    // The explicit length 3 keeps the NUL in the set; without it the view would end at "\\:".
    if (asset.front() == '/' || asset.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) {
        problem = "the name must be a path inside the assets folder";
        return std::nullopt;
    }
    std::filesystem::path file = root;
    for (size_t start = 0; start <= asset.size();) {
        const size_t end = std::min(asset.find('/', start), asset.size());
        const std::string_view step = asset.substr(start, end - start);
        if (step == "..") {
            problem = "the name must not leave the assets folder";
            return std::nullopt;
        }
        // Empty and "." steps add nothing: "art//./pipe.svg" gives root/art/pipe.svg.
        if (!step.empty() && step != ".") file /= std::string(step);
        start = end + 1;
    }
    return file;
}

} // namespace engine::sdl
