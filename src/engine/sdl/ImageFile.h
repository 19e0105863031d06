#pragma once
// Pictures to and from files: PNG, or JPEG at quality 90 without alpha, chosen by the file's extension.

#include "engine/device/PixelImage.h"

#include <string>

namespace engine::sdl {

// False, with one error line naming the file, when it cannot be written.
bool SaveImageFile(const device::PixelImage& image, const std::string& file);

// A PNG or JPEG file as a picture; an empty one, with one error line naming the file, when it
// cannot be read.
device::PixelImage LoadImageFile(const std::string& file);

} // namespace engine::sdl
