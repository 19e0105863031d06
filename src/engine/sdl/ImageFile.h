#pragma once
// Pictures to and from files: PNG, or JPEG at quality 90 without alpha, chosen by the file's extension.

#include "engine/device/PixelImage.h"

#include <cstddef>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine::sdl {

// Art and pictures take a few KB to a few MB; a file far beyond that is no picture of ours.
constexpr size_t MAX_ART_FILE_BYTES = 32 * 1024 * 1024;

// A PNG or JPEG file as a surface that the caller frees; nullptr, with the reason in `error`, when
// it cannot be read.
SDL_Surface* LoadPictureSurface(const std::filesystem::path& file, std::string& error);

// False, with one error line naming the file, when it cannot be written.
bool SaveImageFile(const device::PixelImage& image, const std::string& file);

// A PNG or JPEG file as a picture; an empty one, with one error line giving the reason, when it
// cannot be read.
device::PixelImage LoadImageFile(const std::string& file);

} // namespace engine::sdl
