#pragma once
// Writes a mono clip as a 16-bit PCM WAV file, the format every player and editor opens.

#include <cstdint>
#include <filesystem>
#include <span>

namespace audio {

// False when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, std::span<const int16_t> samples, int sampleRate);

} // namespace audio
