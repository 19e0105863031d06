#pragma once
// Reading a whole file that somebody else may have put there: only a regular file, and only up to
// a size that fits its kind. A FIFO, a device such as /dev/zero or a folder in place of a file
// fails at once with a message naming it, instead of hanging the game or filling its memory.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine::device {

// The whole content of `file`. Fails (std::runtime_error, naming the file) when it cannot be
// opened, is not a regular file, cannot be read, or holds more than `maxBytes` bytes.
std::string ReadWholeFile(const std::filesystem::path& file, size_t maxBytes);

} // namespace engine::device
