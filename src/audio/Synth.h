#pragma once
// The synthesiser behind every sound of the game: clips are made from small recipes,
// the same samples on every run (all noise comes from a local generator seeded by the recipe's
// name). Output is mono float at SAMPLE_RATE; each clip is scaled so its loudest sample is its
// recipe's `level`, below full scale, so nothing clips.
//
//   Layer    one sounding part: an oscillator or a noise source under an envelope
//   Track    a line of music written as note names, played with one Layer's sound
//   Recipe   a clip: its layers and tracks, its level, and for a loop its period
//
// Loops are seamless by construction: everything that sounds past the period is folded back onto
// its start, a layer of length 0 sounds all through the loop (tones on whole cycles of the period,
// noise cross-faded over LOOP_FADE seconds with itself), so the last sample runs on into the first.

#include <cstdint>
#include <string_view>
#include <vector>

namespace audio {

inline constexpr int SAMPLE_RATE = 48000;
// Seconds over which a noise layer that fills a loop fades into its own beginning.
inline constexpr float LOOP_FADE = 0.25f;

enum class Wave {
    Sine,
    Triangle,
    Square,
    Saw,
    Noise,   // white noise through a band around hz (q: higher is narrower)
    Crackle, // sharp random clicks, `rate` a second
    Bubbles, // short rising chirps around hz, `rate` a second
};

struct Layer {
    Wave wave = Wave::Sine;
    float at = 0;          // seconds into the clip where it starts
    float length = 0.1f;   // seconds, release included; 0 in a loop: all through it, with no
                           //   start, envelope or glide of its own
    float hz = 440;        // pitch at the start (Noise: the band's centre)
    float toHz = 0;        // pitch at the end, by an even glide in octaves; 0: no glide
    float rate = 0;        // Crackle, Bubbles: events a second
    float gain = 1;        // against the recipe's other layers
    float attack = 0.002f; // seconds of rise from silence
    float decay = 0;       // time constant (seconds) of the fall after the attack; 0 holds the level
    float release = 0.01f; // seconds of fade to silence before the end
    float vibratoHz = 0;   // pitch wobble rate,
    float vibrato = 0;     //   and depth as a fraction of the pitch
    float tremoloHz = 0;   // loudness wobble rate,
    float tremolo = 0;     //   and depth 0..1
    float lowpassHz = 0;   // softens the sound above this; 0: no filter
    float q = 1;           // Noise: narrowness of the band
    float every = 0;       // seconds between repeats,
    int repeat = 1;        //   and how many times it sounds
};

struct Track {
    // Its wave, gain, envelope and filters; each note sets at, length and hz.
    Layer sound;
    // Space-separated notes: a pitch ("C5", "F#4", "Bb3"), a chord ("C4+E4+G4") or a rest ("-"),
    // each followed by ":beats" when it lasts other than one beat ("G5:2", "-:0.5").
    std::string_view notes;
};

struct Recipe {
    std::string_view name;
    float level = 0.5f;    // peak of the finished clip; 1 is full scale
    float loopSeconds = 0; // a loop's period; 0: a one-shot, as long as its layers sound
    std::vector<Layer> layers = {};
    float bpm = 120; // beats a minute for the tracks
    std::vector<Track> tracks = {};
};

std::vector<float> Synthesise(const Recipe& recipe);
// How many samples Synthesise makes, known without making them. Throws as Synthesise does for a
// recipe it cannot read, so a bad recipe shows before any sound is needed.
size_t SampleCount(const Recipe& recipe);

// "A4" is 440 Hz; sharps '#', flats 'b'. Throws std::invalid_argument for anything else.
float NoteHz(std::string_view note);

} // namespace audio
