#include "audio/Synth.h"

#include "engine/core/FloatChars.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace audio {

namespace {

constexpr double PI = std::numbers::pi;

// xorshift32: tiny, fast and the same everywhere.
class Random {
public:
    explicit Random(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); } // 0..1
    float Bipolar() { return 2 * Unit() - 1; }                                      // -1..1

private:
    uint32_t state;
};

uint32_t Seed(std::string_view name, size_t layerIndex) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return (hash ^ static_cast<uint32_t>(layerIndex + 1)) * 16777619u;
}

// A sine table read with linear interpolation: far cheaper than std::sin per sample and well
// below what 16-bit output can show.
class SineTable {
public:
    SineTable() {
        for (size_t i = 0; i <= SIZE; ++i)
            values[i] = static_cast<float>(std::sin(2 * PI * static_cast<double>(i) / SIZE));
    }
    float operator()(double cycles) const {
        const double position = (cycles - std::floor(cycles)) * SIZE;
        const auto index = static_cast<size_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        return values[index] + (values[index + 1] - values[index]) * fraction;
    }

private:
    static constexpr size_t SIZE = 4096;
    std::array<float, SIZE + 1> values;
};

const SineTable& Sin() {
    static const SineTable table;
    return table;
}

// The step correction that keeps square and saw waves from aliasing into a harsh buzz.
float PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return static_cast<float>(t + t - t * t - 1);
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return static_cast<float>(t * t + t + t + 1);
    }
    return 0;
}

// The state-variable filter in its trapezoidal form: stable at any cutoff.
class Filter {
public:
    void Tune(double hz, double q) {
        const double g = std::tan(PI * std::clamp(hz, 10.0, 0.45 * SAMPLE_RATE) / SAMPLE_RATE);
        k = 1 / std::max(q, 0.05);
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns the low-pass output; `band` gets the band-pass one at unity gain in the centre.
    float Process(float input, float& band) {
        const double v3 = input - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        band = static_cast<float>(v1 * k);
        return static_cast<float>(v2);
    }

private:
    double k = 1, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
};

bool IsRandom(Wave wave) {
    return wave == Wave::Noise || wave == Wave::Crackle || wave == Wave::Bubbles;
}

// Rounds a rate to whole cycles of the loop's period, so a tone that fills the loop meets itself.
float OnWholeCycles(float hz, double period) {
    return hz <= 0 ? 0 : static_cast<float>(std::max(1.0, std::round(hz * period)) / period);
}

// Up to this many bubbles sound at once; a new one replaces the faintest.
constexpr size_t MAX_BUBBLES = 8;
struct Bubble {
    double phase = 0, hz = 0;
    float amplitude = 0;
};

// One layer, from its own start, into `out` (its length in samples).
void RenderLayer(const Layer& layer, std::vector<float>& out, uint32_t seed) {
    const SineTable& sine = Sin();
    const double rate = SAMPLE_RATE;
    const size_t count = out.size();
    const double attack = std::max(layer.attack, 0.0f) * rate;
    const double release = std::max(layer.release, 0.0f) * rate;
    const double decayFactor = layer.decay > 0 ? std::exp(-1 / (layer.decay * rate)) : 1;
    const double glide =
        layer.toHz > 0 && layer.hz > 0 ? std::pow(layer.toHz / layer.hz, 1 / static_cast<double>(count)) : 1;
    Random random(seed);
    Filter band, tone;
    if (layer.lowpassHz > 0) tone.Tune(layer.lowpassHz, std::numbers::sqrt2 / 2);
    double hz = layer.hz, phase = 0, decay = 1;
    float click = 0;
    const float clickFade = static_cast<float>(std::exp(-1 / (0.0015 * rate)));
    std::array<Bubble, MAX_BUBBLES> bubbles{};

    // Past this the decay is below what 16 bits can show: the rest of the layer stays silent.
    constexpr double INAUDIBLE = 1e-5;
    const double secondsPerSample = 1 / rate;
    const double eventChance = layer.rate * secondsPerSample;
    const double toAttack = attack > 0 ? 0.25 / attack : 0, toRelease = release > 0 ? 0.25 / release : 0;
    for (size_t i = 0; i < count && decay > INAUDIBLE; ++i) {
        const double t = static_cast<double>(i) * secondsPerSample;
        const double wobble = layer.vibrato > 0 ? 1 + layer.vibrato * sine(layer.vibratoHz * t) : 1;
        const double step = hz * wobble * secondsPerSample;
        float s = 0;
        switch (layer.wave) {
        case Wave::Sine:
            s = sine(phase);
            break;
        case Wave::Triangle:
            s = static_cast<float>(4 * std::abs(phase - 0.5) - 1);
            break;
        case Wave::Square:
            s = (phase < 0.5 ? 1.0f : -1.0f) + PolyBlep(phase, step) -
                PolyBlep(phase < 0.5 ? phase + 0.5 : phase - 0.5, step);
            break;
        case Wave::Saw:
            s = static_cast<float>(2 * phase - 1) - PolyBlep(phase, step);
            break;
        case Wave::Noise:
            if (i % 32 == 0) band.Tune(hz * wobble, layer.q);
            band.Process(random.Bipolar(), s);
            break;
        case Wave::Crackle:
            if (random.Unit() < eventChance) click = 0.3f + 0.7f * random.Unit();
            s = click * random.Bipolar();
            click *= clickFade;
            break;
        case Wave::Bubbles:
            if (random.Unit() < eventChance) {
                Bubble& faintest =
                    *std::min_element(bubbles.begin(), bubbles.end(), [](const Bubble& a, const Bubble& b) {
                        return a.amplitude < b.amplitude;
                    });
                faintest = {0, hz * std::exp2(random.Bipolar() * 0.6), 0.4f + 0.6f * random.Unit()};
            }
            for (Bubble& bubble : bubbles) {
                if (bubble.amplitude < 1e-4f) continue;
                s += bubble.amplitude * sine(bubble.phase);
                bubble.phase += bubble.hz * secondsPerSample;
                // A bubble rises in pitch as it shrinks, and a small one dies sooner.
                bubble.hz *= 1 + 12 * secondsPerSample;
                bubble.amplitude *= static_cast<float>(1 - bubble.hz * secondsPerSample / 12);
            }
            break;
        }
        phase += step;
        if (phase >= 1) phase -= 1;
        hz *= glide;

        if (layer.lowpassHz > 0) {
            float unused = 0;
            s = tone.Process(s, unused);
        }
        double envelope = 1;
        const double fromStart = static_cast<double>(i), toEnd = static_cast<double>(count - i);
        if (fromStart < attack) envelope *= sine(fromStart * toAttack);
        if (toEnd < release) envelope *= sine(toEnd * toRelease);
        if (fromStart >= attack) decay *= decayFactor;
        envelope *= decay;
        if (layer.tremolo > 0) envelope *= 1 - layer.tremolo * (0.5 - 0.5 * sine(layer.tremoloHz * t + 0.25));
        out[i] = static_cast<float>(s * envelope * layer.gain);
    }
}

// "C#5" -> semitones from A4.
int Semitone(std::string_view note) {
    static constexpr int LETTERS[] = {0, 2, 3, 5, 7, 8, 10}; // A B C D E F G from A
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        throw std::invalid_argument("Not a note: '" + std::string(note) + "'");
    int semitone = LETTERS[note[0] - 'A'];
    size_t next = 1;
    if (note[next] == '#')
        ++semitone, ++next;
    else if (note[next] == 'b')
        --semitone, ++next;
    int octave = 0;
    const auto [end, error] = std::from_chars(note.data() + next, note.data() + note.size(), octave);
    if (error != std::errc() || end != note.data() + note.size() || next == note.size())
        throw std::invalid_argument("Not a note: '" + std::string(note) + "'");
    // Octaves start at C: A, Bb and B belong to the octave below the C above them.
    if (note[0] >= 'C') semitone -= 12;
    return semitone + 12 * (octave - 4);
}

std::vector<Layer> Notes(const Track& track, float bpm) {
    std::vector<Layer> layers;
    const float beat = 60 / bpm;
    float at = 0;
    std::string_view rest = track.notes;
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        std::string_view token = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        if (token.empty()) continue;
        float beats = 1;
        if (const size_t colon = token.find(':'); colon != std::string_view::npos) {
            const auto [end, error] =
                engine::FromChars(token.data() + colon + 1, token.data() + token.size(), beats);
            if (error != std::errc() || end != token.data() + token.size() || beats <= 0)
                throw std::invalid_argument("Not a note length: '" + std::string(token) + "'");
            token = token.substr(0, colon);
        }
        while (token != "-" && !token.empty()) {
            const size_t plus = token.find('+');
            Layer note = track.sound;
            note.at = at;
            note.length = beats * beat + track.sound.release;
            note.hz = NoteHz(token.substr(0, plus));
            note.toHz = 0;
            layers.push_back(note);
            token = plus == std::string_view::npos ? std::string_view() : token.substr(plus + 1);
        }
        at += beats * beat;
    }
    return layers;
}

// A loop is a circle and may begin anywhere on it: moving its start to the quietest zero crossing
// of its first moments keeps the seam as it is and keeps starting it from a click as well.
void StartAtAZeroCrossing(std::vector<float>& loop) {
    constexpr size_t SEARCH = SAMPLE_RATE / 50;
    size_t start = 0;
    float quietest = std::abs(loop.empty() ? 0 : loop[0]);
    for (size_t i = 1; i < std::min(loop.size(), SEARCH); ++i)
        if (std::signbit(loop[i - 1]) != std::signbit(loop[i]) && std::abs(loop[i]) < quietest) {
            start = i;
            quietest = std::abs(loop[i]);
        }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(start), loop.end());
}

size_t Samples(double seconds) {
    return static_cast<size_t>(std::lround(std::max(seconds, 0.0) * SAMPLE_RATE));
}

// Every layer that sounds, repeats and notes spread out at their own starts.
std::vector<Layer> Layers(const Recipe& recipe) {
    std::vector<Layer> layers;
    for (const Layer& layer : recipe.layers)
        for (int r = 0; r < std::max(layer.repeat, 1); ++r) {
            layers.push_back(layer);
            layers.back().at += static_cast<float>(r) * layer.every;
        }
    for (const Track& track : recipe.tracks) {
        const std::vector<Layer> notes = Notes(track, recipe.bpm);
        layers.insert(layers.end(), notes.begin(), notes.end());
    }
    return layers;
}

// A loop is its period long; a one-shot lasts until its last layer has sounded.
size_t SampleCount(const Recipe& recipe, const std::vector<Layer>& layers) {
    if (recipe.loopSeconds > 0) return Samples(recipe.loopSeconds);
    size_t count = 0;
    for (const Layer& layer : layers)
        count = std::max(count, Samples(layer.at) + Samples(layer.length));
    return count;
}

} // namespace

float NoteHz(std::string_view note) {
    return static_cast<float>(440 * std::exp2(Semitone(note) / 12.0));
}

size_t SampleCount(const Recipe& recipe) {
    return SampleCount(recipe, Layers(recipe));
}

std::vector<float> Synthesise(const Recipe& recipe) {
    const std::vector<Layer> layers = Layers(recipe);
    const bool loop = recipe.loopSeconds > 0;
    const size_t period = Samples(recipe.loopSeconds);
    const double periodSeconds = static_cast<double>(period) / SAMPLE_RATE;
    std::vector<float> clip(SampleCount(recipe, layers));
    std::vector<float> rendered;
    for (size_t index = 0; index < layers.size(); ++index) {
        Layer layer = layers[index];
        const bool fillsTheLoop = loop && layer.length <= 0;
        size_t count = Samples(layer.length), keepFrom = 0;
        if (fillsTheLoop && IsRandom(layer.wave)) {
            // Runs LOOP_FADE past the end and fades in as its own tail fades out over the start.
            layer.at = 0;
            layer.attack = layer.release = LOOP_FADE;
            layer.decay = 0;
            layer.tremoloHz = OnWholeCycles(layer.tremoloHz, periodSeconds);
            count = period + Samples(LOOP_FADE);
        } else if (fillsTheLoop) {
            // A tone on whole cycles repeats exactly; its second period is free of any start-up.
            layer.at = 0;
            layer.attack = layer.release = layer.decay = 0;
            layer.hz = OnWholeCycles(layer.hz, periodSeconds);
            layer.toHz = 0;
            layer.vibratoHz = OnWholeCycles(layer.vibratoHz, periodSeconds);
            layer.tremoloHz = OnWholeCycles(layer.tremoloHz, periodSeconds);
            count = 2 * period;
            keepFrom = period;
        }
        rendered.assign(count, 0);
        RenderLayer(layer, rendered, Seed(recipe.name, index));
        const size_t start = Samples(layer.at);
        for (size_t i = keepFrom; i < rendered.size(); ++i) {
            const size_t at = start + i - keepFrom;
            clip[loop ? at % period : at] += rendered[i];
        }
    }

    if (loop) StartAtAZeroCrossing(clip);
    float peak = 0;
    for (const float s : clip)
        peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        const float scale = recipe.level / peak;
        for (float& s : clip)
            s *= scale;
    }
    return clip;
}

} // namespace audio
