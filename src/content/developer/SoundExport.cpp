/*
 * Writes the catalogue's clips to a folder one after another and stops at the first failure,
 * leaving the files already written in place.
 */
#include "content/developer/SoundExport.h"

#include "audio/WavFile.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <system_error>

namespace content {

bool ExportSounds(const std::filesystem::path& folder, const SoundCatalogue& catalogue) {
    std::error_code error;
    // The error_code form reports failure without throwing. Its return value is no use as a test,
    // being false also when the folder already exists.
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error(engine::Format("Cannot export the sounds: the folder {0} cannot be made ({1}).",
                                          folder.string(), error.message()));
        return false;
    }
    for (const SoundCatalogue::Entry& entry : catalogue.Entries()) {
        const engine::AudioClip& clip = *entry.clip;
        const std::filesystem::path file = folder / (clip.Name() + ".wav");
        if (!audio::WriteWav(file, clip.Samples(), clip.SampleRate())) {
            engine::Log::Error(
                engine::Format("Cannot export the sounds: {0} cannot be written.", file.string()));
            return false;
        }
    }
    engine::Log::Info(
        engine::Format("{0} sounds written to {1}.", catalogue.Entries().size(), folder.string()));
    return true;
}

bool ExportSounds(const std::filesystem::path& folder) {
    // The temporary catalogue lives until the call returns, so its clips last through the writing.
    return ExportSounds(folder, SoundCatalogue());
}

} // namespace content
