#pragma once
// Writes every clip of the sound catalogue as "<folder>/<name>.wav" (16-bit mono), making the
// folder when it is missing: a way to hear the synthesised sounds outside the game.

#include "content/sounds/SoundCatalogue.h"

#include <filesystem>

namespace content {

// False, with the reason logged as an error, when the folder or a file cannot be written.
bool ExportSounds(const std::filesystem::path& folder, const SoundCatalogue& catalogue);
// The same with a catalogue of its own.
bool ExportSounds(const std::filesystem::path& folder);

} // namespace content
