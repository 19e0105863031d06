// Every clip the game asks for by name: there, audible, unclipped, silent at the ends of a one-shot
// and joined at the seam of a loop; made alike in the background and on demand; and the WAV export.

#include "content/sounds/SoundCatalogue.h"
#include "content/developer/SoundExport.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

using content::SoundCatalogue;

namespace {

// Synthesised once for all the tests here.
const SoundCatalogue& Catalogue() {
    // Built at the first call and kept until the process ends, so the tests can hold references to
    // its clips freely.
    static const SoundCatalogue catalogue;
    return catalogue;
}

// Checks both directions: each listed name is found, then each catalogue entry is measured. The
// samples are scaled to floats, and one pass gathers the loudness, the peak and the size of the
// steps between neighbours. The recipe then decides whether the ends are judged as a loop or as a
// one-shot.
TEST(SoundCatalogue, HasEveryNamedClipAudibleUnclippedAndWithoutAClickAtItsEnds) {
    const char* const names[] = {"Put",
                                 "PutFailSmall",
                                 "PutFailMedium",
                                 "PutFailLarge",
                                 "WaterLoop",
                                 "LightningLoop",
                                 "WeldingLoop",
                                 "ScoreCounterLoop",
                                 "Coin",
                                 "BonusAppear",
                                 "BonusDisappear",
                                 "LifeGain",
                                 "RazorFail",
                                 "Recycle",
                                 "Bomb",
                                 "Death",
                                 "GameOver",
                                 "Fall1",
                                 "Fall2",
                                 "Fall3",
                                 "Fall4",
                                 "Fall5",
                                 "TileFall1",
                                 "TileFall2",
                                 "TileFall3",
                                 "TileFall4",
                                 "Blink",
                                 "PictureReveal",
                                 "PictureCompleted",
                                 "Banner",
                                 "ShopBuy",
                                 "ShopFail",
                                 "Button",
                                 "Close",
                                 "ValueChanged",
                                 "Error",
                                 "FireworksLaunch1",
                                 "FireworksLaunch2",
                                 "FireworksLaunch3",
                                 "FireworksExplode1",
                                 "FireworksExplode2",
                                 "FireworksExplode3",
                                 "WinTune",
                                 "MenuTheme"};
    for (const char* name : names)
        EXPECT_NE(Catalogue().Find(name), nullptr) << name;
    // An unknown name yields null, not an exception or a substitute clip.
    EXPECT_EQ(Catalogue().Find("NoSuchSound"), nullptr);

    std::set<std::string> seen;
    for (const SoundCatalogue::Entry& entry : Catalogue().Entries()) {
        const engine::AudioClip& clip = *entry.clip;
        SCOPED_TRACE(clip.Name());
        EXPECT_TRUE(seen.insert(clip.Name()).second) << "two clips with one name";
        EXPECT_EQ(clip.SampleRate(), audio::SAMPLE_RATE);
        // Its length is known before its samples are made, and they must agree (Samples() throws
        // when they do not).
        const double length = clip.Length();
        const std::span<const int16_t> pcm = clip.Samples();
        EXPECT_EQ(clip.Length(), length);
        std::vector<float> s(pcm.size());
        std::transform(pcm.begin(), pcm.end(), s.begin(), [](int16_t v) { return v / 32767.0f; });
        // Fatal, because the divisions by the size and the front() and back() calls below need at
        // least one sample.
        ASSERT_GT(s.size(), 0u);
        double sum = 0, stepSum = 0;
        float peak = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            sum += s[i] * s[i];
            peak = std::max(peak, std::abs(s[i]));
            // The first sample has no neighbour before it, so the steps start at the second.
            if (i > 0) stepSum += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        }
        // Root mean square over the whole clip, so one loud moment in a nearly silent clip is not
        // enough to pass.
        EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 0.02) << "too quiet";
        EXPECT_LE(peak, 0.9f) << "too close to full scale";
        // Rounding moves the peak by at most half a step: a level of 0.5 is 16383.5 steps, stored
        // as 16384, which is off by 0.5 / 32767. The 1e-6 covers float error.
        EXPECT_NEAR(peak, entry.recipe->level, 0.5 / 32767 + 1e-6); // rounded to 16 bits

        // The clip's typical step between neighbours is the measure for its seam, so a bright,
        // fast-moving loop may differ more there than a smooth one. With a typical step of 0.01,
        // the seam may be up to 0.0301.
        const double rmsStep = std::sqrt(stepSum / static_cast<double>(s.size()));
        const float seam = std::abs(s.front() - s.back());
        if (entry.recipe->loopSeconds > 0) {
            // The last sample runs on into the first like any two neighbours.
            EXPECT_NEAR(clip.Length(), entry.recipe->loopSeconds, 1e-4);
            EXPECT_LE(seam, 3 * rmsStep + 1e-4) << "the loop jumps at its seam";
            EXPECT_LT(std::abs(s.front()), 0.01f) << "starting the loop clicks";
        } else {
            EXPECT_LT(std::abs(s.front()), 1e-3f) << "starts with a click";
            EXPECT_LT(std::abs(s.back()), 1e-3f) << "ends with a click";
        }
    }
    // With the names found and no duplicates seen, equal counts mean the catalogue holds nothing
    // beyond the list. A new clip therefore needs its name added above.
    EXPECT_EQ(seen.size(), std::size(names));
}

// The shared catalogue is never told to synthesise in the background here, so its clips serve as
// the on-demand reference.
TEST(SoundCatalogue, ClipsMadeInTheBackgroundAreTheOnesMadeOnDemand) {
    {
        // Gone at once: its thread stops after the clip in hand, before the clips go.
        SoundCatalogue early;
        early.SynthesiseInBackground();
    }
    SoundCatalogue background;
    background.SynthesiseInBackground();
    background.SynthesiseInBackground(); // once is enough
    // Asked for from the end, so some are still to come, some in hand and some made by this thread.
    const std::vector<SoundCatalogue::Entry>& entries = background.Entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::span<const int16_t> made = entry->clip->Samples();
        const std::span<const int16_t> onDemand = Catalogue().Find(entry->clip->Name())->Samples();
        // The four-iterator form compares lengths too, so a shorter clip fails instead of being
        // read past its end.
        EXPECT_TRUE(std::equal(made.begin(), made.end(), onDemand.begin(), onDemand.end()))
            << entry->clip->Name();
    }
}

// Binary mode keeps line-ending translation from altering the bytes. A file that cannot be opened
// gives an empty string, which the caller's size check catches.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads from the highest byte down, shifting the earlier ones up: 80 BB 00 00 becomes 0xBB80,
// which is 48000. The cast to uint8_t stops a signed char such as BB from filling the upper bits
// with ones. `count` is at most 4, and the bytes must lie inside the string.
uint32_t LittleEndian(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

TEST(SoundExport, WritesEveryClipAsA16BitWavIntoAFolderItMakes) {
    const std::filesystem::path folder = std::filesystem::path(ZARNELO_TEST_TMP) / "sounds" / "export";
    // Clears what an earlier run left, so the export has to make the folder and old files cannot
    // satisfy the checks.
    std::filesystem::remove_all(folder);
    testing_support::LogCapture log;
    ASSERT_TRUE(content::ExportSounds(folder, Catalogue()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::to_string(Catalogue().Entries().size()) +
                                                         " sounds written to " + folder.string() + "."));
    for (const SoundCatalogue::Entry& entry : Catalogue().Entries())
        EXPECT_TRUE(std::filesystem::exists(folder / (entry.clip->Name() + ".wav"))) << entry.clip->Name();

    const engine::AudioClip& put = *Catalogue().Find("Put");
    const std::string wav = ReadFile(folder / "Put.wav");
    // A 44-byte header, then two bytes for each mono sample. Fatal, since the reads below index
    // into these bytes.
    ASSERT_EQ(wav.size(), 44 + 2 * put.Samples().size());
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first eight bytes, the tag and the size field itself.
    EXPECT_EQ(LittleEndian(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(LittleEndian(wav, 20, 2), 1u); // PCM
    EXPECT_EQ(LittleEndian(wav, 22, 2), 1u); // mono
    EXPECT_EQ(LittleEndian(wav, 24, 4), 48000u);
    EXPECT_EQ(LittleEndian(wav, 34, 2), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(LittleEndian(wav, 40, 4), 2 * put.Samples().size());
    // The cast to int16_t brings back the sign: FF FF reads as 65535 and becomes -1.
    for (const size_t i : {size_t{0}, size_t{100}, put.Samples().size() / 2})
        EXPECT_EQ(static_cast<int16_t>(LittleEndian(wav, 44 + 2 * i, 2)), put.Samples()[i]) << i;
}

TEST(SoundExport, AFolderThatCannotBeMadeIsAClearError) {
    const std::filesystem::path file = std::filesystem::path(ZARNELO_TEST_TMP) / "sounds-not-a-folder";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // export runs.
    std::ofstream(file) << "a file stands where the folder would go";
    testing_support::LogCapture log;
    // Two ways to fail: a folder beneath a plain file, and a folder whose own path is a plain
    // file.
    for (const std::filesystem::path& folder : {file / "sub", file}) {
        // Emptied for each case, so the count below covers one export alone.
        log.lines.clear();
        EXPECT_FALSE(content::ExportSounds(folder, Catalogue()));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
        const std::string& text = log.lines[0].text;
        // Searching back from position 0 can match only at the start, which makes this a prefix
        // test.
        EXPECT_EQ(
            text.rfind("Cannot export the sounds: the folder " + folder.string() + " cannot be made (", 0),
            0u)
            << text;
        // The reason inside the brackets is left unchecked; only its closing is fixed.
        EXPECT_EQ(text.substr(text.size() - 2), ").");
    }
}

} // namespace
