#pragma once
// Writes a mono clip as a 16-bit PCM WAV file, the format every player and editor opens.

#include <filesystem>
#include <span>

namespace audio {

// False when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, std::span<const float> samples, int sampleRate);

} // namespace audio
