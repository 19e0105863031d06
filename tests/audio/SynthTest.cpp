// The synthesiser: note names, lengths, level, determinism, and the machinery that makes loops
// seamless (whole cycles for tones, cross-faded noise, tails folded onto the start).

#include "audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace audio;

namespace {

// Root mean square, the measure of loudness used here. The times are in seconds; `to` must lie at
// least one sample after `from`, or the division is by zero, and must not pass the end of the
// clip.
double Rms(const std::vector<float>& s, double from, double to) {
    const auto a = static_cast<size_t>(from * SAMPLE_RATE), b = static_cast<size_t>(to * SAMPLE_RATE);
    double sum = 0;
    for (size_t i = a; i < b; ++i)
        sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(b - a));
}

// The largest distance from 0 on either side; an empty clip gives 0.
float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (const float v : s)
        peak = std::max(peak, std::abs(v));
    return peak;
}

// `circular`: the last sample runs on into the first, as in a loop.
int RisingZeroCrossings(const std::vector<float>& s, bool circular = false) {
    // Reads the ends only when circular, so only then must the clip have samples. Zero counts as
    // risen: -0.1, 0, 0.1 is one crossing, not two.
    int count = circular && s.back() < 0 && s.front() >= 0;
    for (size_t i = 1; i < s.size(); ++i)
        count += s[i - 1] < 0 && s[i] >= 0;
    return count;
}

TEST(Synth, NoteNames) {
    // Equal temperament from A4 = 440 Hz: C#5 is four semitones higher, 440 * 2^(4/12) = 554.365.
    // Bb3 and B3 tell the flat sign from the note B.
    const std::pair<const char*, float> notes[] = {{"A4", 440},       {"C4", 261.626f}, {"C#5", 554.365f},
                                                   {"Bb3", 233.082f}, {"B3", 246.942f}, {"A0", 27.5f},
                                                   {"C8", 4186.01f},  {"E2", 82.4069f}};
    for (const auto& [name, hz] : notes)
        EXPECT_NEAR(NoteHz(name), hz, 0.01) << name;
    // A name needs a capital letter from A to G, at most one sign and an octave, with nothing
    // after it.
    for (const char* bad : {"", "H4", "C", "C#", "Cx4", "C4x", "c4"})
        EXPECT_THROW(NoteHz(bad), std::invalid_argument) << bad;
}

TEST(Synth, AOneShotLastsAsItsLayersAndPeaksAtItsLevel) {
    const Recipe recipe{
        .name = "Test",
        .level = 0.7f,
        .layers = {{.wave = Wave::Square, .length = 0.2f, .hz = 300},
                   {.wave = Wave::Noise, .at = 0.3f, .length = 0.15f, .hz = 2000}},
        .bpm = 60,
        .tracks = {{.sound = {.wave = Wave::Sine, .release = 0.05f}, .notes = "A4:0.25 -:0.1 C5+E5:0.1"}}};
    // The layers end at 0.2 s and 0.3 + 0.15 = 0.45 s. At 60 bpm a beat is a second, so the track
    // runs longest and sets the length.
    const std::vector<float> clip = Synthesise(recipe);
    EXPECT_EQ(clip.size(), static_cast<size_t>(0.5 * SAMPLE_RATE)); // the chord ends at 0.35 + 0.1 + 0.05
    // The mix is scaled as a whole until its highest sample reaches the level, however many parts
    // overlap.
    EXPECT_FLOAT_EQ(Peak(clip), 0.7f);
    EXPECT_EQ(clip.front(), 0);
    EXPECT_LT(std::abs(clip.back()), 1e-3);

    // The same recipe gives the same samples bit for bit, noise included.
    EXPECT_EQ(Synthesise(recipe), clip);
    Recipe renamed = recipe;
    renamed.name = "Other"; // another seed for its noise
    EXPECT_NE(Synthesise(renamed), clip);

    renamed.tracks[0].notes = "A4 Q4";
    EXPECT_THROW(Synthesise(renamed), std::invalid_argument);
    // Counting samples reads the notes too, so a bad note or length fails here just as in the
    // synthesis.
    EXPECT_THROW(SampleCount(renamed), std::invalid_argument);
    renamed.tracks[0].notes = "A4:x";
    EXPECT_THROW(Synthesise(renamed), std::invalid_argument);
    EXPECT_THROW(SampleCount(renamed), std::invalid_argument);
}

TEST(Synth, SampleCountIsTheLengthSynthesiseMakes) {
    const Layer tone{.wave = Wave::Sine, .length = 0.1f};
    // Cases in which a shortcut in counting would show: the longest layer is not the last, a layer
    // repeats, only a track sounds, a layer ends at 0.4 s in a loop of 0.25 s, and nothing sounds
    // at all.
    const Recipe recipes[] = {
        {.name = "LongestFirst",
         .layers = {{.wave = Wave::Sine, .length = 0.3f},
                    {.wave = Wave::Noise, .at = 0.1f, .length = 0.05f}}},
        {.name = "Repeats", .layers = {{.wave = Wave::Square, .length = 0.1f, .every = 0.25f, .repeat = 3}}},
        {.name = "TrackAlone", .bpm = 120, .tracks = {{.sound = tone, .notes = "A4 -:0.5 B4+D5:2"}}},
        {.name = "LoopWithATail",
         .loopSeconds = 0.25f,
         .layers = {{.wave = Wave::Sine, .at = 0.2f, .length = 0.2f}, {.wave = Wave::Noise, .length = 0}}},
        {.name = "Empty"},
    };
    for (const Recipe& recipe : recipes)
        EXPECT_EQ(SampleCount(recipe), Synthesise(recipe).size()) << recipe.name;
    // Three starts at 0, 0.25 and 0.5 s, the last one lasting 0.1 s.
    EXPECT_EQ(SampleCount(recipes[1]), static_cast<size_t>(0.6 * SAMPLE_RATE));
}

TEST(Synth, AGlideMovesThePitchFromOneEndToTheOther) {
    const std::vector<float> clip =
        Synthesise({.name = "Glide", .layers = {{.wave = Wave::Sine, .length = 1, .hz = 200, .toHz = 800}}});
    // Cuts out the samples between two times in seconds.
    const auto part = [&](double from, double to) {
        return std::vector<float>(clip.begin() + static_cast<long>(from * SAMPLE_RATE),
                                  clip.begin() + static_cast<long>(to * SAMPLE_RATE));
    };
    // An even glide in octaves: 200 Hz -> 400 Hz halfway -> 800 Hz.
    EXPECT_NEAR(RisingZeroCrossings(part(0, 0.1)) / 0.1, 200 * std::exp2(0.1), 15);
    // A glide even in Hz would pass 500 here. The window of 0.1 s counts cycles in steps of 10 Hz,
    // hence the tolerance of 15. The other two windows are compared with the pitch at their
    // middle, 0.05 s from either end.
    EXPECT_NEAR(RisingZeroCrossings(part(0.45, 0.55)) / 0.1, 400, 15);
    EXPECT_NEAR(RisingZeroCrossings(part(0.9, 1)) / 0.1, 800 * std::exp2(-0.1), 15);
}

TEST(Synth, ALoopToneRunsOnWholeCyclesAndMeetsItself) {
    // 441.3 Hz does not fit a 0.5 s period; it is moved to 442 Hz, 221 whole cycles.
    const std::vector<float> loop =
        Synthesise({.name = "Hum",
                    .loopSeconds = 0.5f,
                    .layers = {{.wave = Wave::Saw, .length = 0, .hz = 441.3f, .lowpassHz = 2000}}});
    ASSERT_EQ(loop.size(), static_cast<size_t>(SAMPLE_RATE / 2));
    // Counted as a circle, since the crossing at the seam belongs to one of the 221 cycles.
    EXPECT_EQ(RisingZeroCrossings(loop, true), 221);
    // The largest step inside the loop is the measure for the step across the seam: a bigger one
    // there would be heard as a click. The low-pass matters, as the raw jump of a saw would hide
    // such a click.
    float largestStep = 0;
    for (size_t i = 1; i < loop.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
    EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep * 1.01f);
    // Evenly loud: no fade at either end of the period.
    EXPECT_NEAR(Rms(loop, 0, 0.05), Rms(loop, 0.2, 0.3), 0.01);
    EXPECT_NEAR(Rms(loop, 0.45, 0.5), Rms(loop, 0.2, 0.3), 0.01);
}

TEST(Synth, LoopNoiseIsEvenlyLoudThroughTheSeamAndTailsWrapToTheStart) {
    const std::vector<float> noise = Synthesise(
        {.name = "Rain", .loopSeconds = 2, .layers = {{.wave = Wave::Noise, .length = 0, .hz = 1000}}});
    // The middle is far from the seam and serves as the reference. Windows of noise differ by
    // chance, so 15 % is allowed.
    const double middle = Rms(noise, 0.8, 1.2);
    for (const double at : {0.0, 0.1, 0.2, 1.8})
        EXPECT_NEAR(Rms(noise, at, at + 0.1), middle, 0.15 * middle) << at;

    // A blip at 0.45 s lasting 0.1 s in a 0.5 s loop: its second half sounds at the loop's start.
    const std::vector<float> wrapped =
        Synthesise({.name = "Blip",
                    .loopSeconds = 0.5f,
                    .layers = {{.wave = Wave::Sine, .at = 0.45f, .length = 0.1f, .hz = 1000}}});
    // The blip ends at 0.55 s, so 0.05 s of it wraps round; the window stays within that part.
    EXPECT_GT(Rms(wrapped, 0.0, 0.04), 0.1);
    // Between the wrapped tail and the blip itself the loop is silent.
    EXPECT_LT(Rms(wrapped, 0.1, 0.4), 1e-6);
}

} // namespace
