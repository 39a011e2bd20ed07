// Looping background pieces: a pentatonic melody over a drone. The melody is
// composed from a seed (two phrases, the second answering the first and
// coming home to the tonic), every voice's tail wraps round to the start, and
// the drone's frequencies are tuned to whole cycles per loop, so the end
// flows into the beginning without a seam.
#include <cmath>
#include <map>

#include "Geometry.h"
#include "Noise.h"
#include "audio/Sounds.h"
#include "audio/Synth.h"

namespace artgen {

namespace {

// The five pentatonic modes, in semitones above their own tonic.
const std::map<std::string, std::vector<int>, std::less<>>& modes() {
    static const std::map<std::string, std::vector<int>, std::less<>> table = {
        {"gong", {0, 2, 4, 7, 9}}, {"shang", {0, 2, 5, 7, 10}}, {"jue", {0, 3, 5, 8, 10}},
        {"zhi", {0, 2, 5, 7, 9}},  {"yu", {0, 3, 5, 7, 10}}};
    return table;
}

struct Note {
    int eighth;   // start, in eighth notes from the loop start
    int length;   // in eighth notes
    int degree;   // scale steps above the tonic (may be negative or past 5)
};

float degreeFrequency(float tonic, const std::vector<int>& mode, int degree) {
    const int octave = static_cast<int>(std::floor(static_cast<float>(degree) / 5.0f));
    const int step = degree - octave * 5;
    return tonic * std::pow(2.0f, static_cast<float>(octave * 12 + mode[static_cast<size_t>(step)]) / 12.0f);
}

// Rhythms of one 4/4 bar in eighth notes, from sparse to busy; the first
// three end on a long note and close phrases.
const std::vector<std::vector<int>>& barRhythms() {
    static const std::vector<std::vector<int>> rhythms = {
        {4, 4}, {3, 1, 4}, {2, 2, 4}, {4, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {2, 2, 2, 2}, {1, 1, 2, 2, 2}};
    return rhythms;
}
constexpr int kClosingRhythms = 3;

std::vector<Note> composePhrase(Rng& rng, int firstBar, int bars, float density, int& degree, bool homeward) {
    std::vector<Note> notes;
    const auto& rhythms = barRhythms();
    for (int bar = 0; bar < bars; ++bar) {
        const bool last = bar == bars - 1;
        const float busy = std::clamp(density + rng.range(-0.3f, 0.3f), 0.0f, 0.999f);
        // Even a sparse piece keeps moving: the two sparsest rhythms only close phrases.
        const auto& rhythm =
            last ? rhythms[static_cast<size_t>(rng.below(kClosingRhythms))]
                 : rhythms[static_cast<size_t>((0.25f + 0.75f * busy) * static_cast<float>(rhythms.size()))];
        int at = (firstBar + bar) * 8;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            // Mostly steps, sometimes a leap, pulled back towards the middle.
            static constexpr int kMoves[] = {-2, -1, -1, 0, 1, 1, 2, -3, 3};
            const bool pieceStart = firstBar == 0 && bar == 0 && i == 0;  // opens on the tonic
            int move = pieceStart ? 0 : kMoves[rng.below(7 + (rng.uniform() < 0.2f ? 2 : 0))];
            if (degree + move > 5 || degree + move < -4) move = -move;
            degree += move;
            const bool phraseEnd = last && i + 1 == rhythm.size();
            // Phrases settle on the tonic or, halfway, on the fifth-like degree.
            if (phraseEnd) degree = homeward ? 0 : (degree >= 0 ? 3 : -2);
            const bool rest = !phraseEnd && i > 0 && rng.uniform() < 0.1f;
            if (!rest) notes.push_back(Note{at, rhythm[i], degree});
            at += rhythm[i];
        }
    }
    return notes;
}

enum class Voice { Zheng, Flute, Bell };

Voice readVoice(Params& params, const char* key, const char* fallback) {
    const std::string name = params.choice(key, fallback, {"zheng", "flute", "bell"});
    return name == "zheng" ? Voice::Zheng : name == "flute" ? Voice::Flute : Voice::Bell;
}

void play(std::vector<float>& out, Voice voice, size_t start, float hz, float seconds, float gain, uint32_t seed) {
    switch (voice) {
        case Voice::Zheng:
            addPluck(out, start, hz, seconds, gain, Edge::Wrap);
            break;
        case Voice::Flute:
            addFlute(out, start, hz, seconds, gain * 0.6f, seed, Edge::Wrap);
            break;
        case Voice::Bell:
            addStruck(out, start, hz, {{1.0f, 1.0f, 1.1f}, {2.0f, 0.4f, 0.5f}, {3.01f, 0.2f, 0.3f}, {4.16f, 0.1f, 0.2f}},
                      0.003f, gain * 0.8f, Edge::Wrap);
            break;
    }
}

// A question and an answer: the first half opens on the tonic and rests on
// the fifth; the second restates the opening bar and comes home.
std::vector<Note> composeMelody(Rng& rng, int bars, float density) {
    int degree = 0;
    const int half = bars / 2;
    std::vector<Note> melody = composePhrase(rng, 0, half, density, degree, false);
    const size_t questionLength = melody.size();
    for (size_t i = 0; i < questionLength; ++i) {
        const Note& note = melody[i];
        if (note.eighth + note.length <= 8) melody.push_back(Note{note.eighth + half * 8, note.length, note.degree});
    }
    degree = melody.back().degree;
    for (const Note& note : composePhrase(rng, half + 1, bars - half - 1, density, degree, true)) melody.push_back(note);
    return melody;
}

size_t startOf(int eighth, float eighthSeconds) { return samplesFor(eighthSeconds * static_cast<float>(eighth)); }

void playMelody(std::vector<float>& out, const std::vector<Note>& melody, Voice lead, float tonic,
                const std::vector<int>& mode, float eighthSeconds, Rng& rng, uint32_t seed) {
    const size_t graceLead = samplesFor(0.06f);
    for (const Note& note : melody) {
        const size_t start = startOf(note.eighth, eighthSeconds);
        // A zither player slides into some long notes from the step above.
        if (lead == Voice::Zheng && note.length >= 3 && rng.uniform() < 0.4f)
            play(out, lead, (start + out.size() - graceLead) % out.size(), degreeFrequency(tonic, mode, note.degree + 1),
                 0.05f, 0.22f, ++seed);
        play(out, lead, start, degreeFrequency(tonic, mode, note.degree), eighthSeconds * static_cast<float>(note.length),
             0.5f, ++seed);
    }
}

// The low voice keeps time: a root on the downbeat (the tonic an octave down,
// then the fifth below it in alternate bars), its fifth and its octave after.
void playBass(std::vector<float>& out, int bars, Voice bass, float tonic, const std::vector<int>& mode,
              float eighthSeconds, uint32_t seed) {
    struct Step {
        int eighth, degreeAboveRoot, length;
        float gain;
    };
    static constexpr Step kPattern[] = {{0, 0, 3, 0.3f}, {3, 3, 2, 0.2f}, {5, 5, 3, 0.2f}};
    for (int bar = 0; bar < bars; ++bar) {
        const int root = bar % 2 == 0 ? -5 : -7;
        for (const Step& step : kPattern)
            play(out, bass, startOf(bar * 8 + step.eighth, eighthSeconds),
                 degreeFrequency(tonic, mode, root + step.degreeAboveRoot),
                 eighthSeconds * static_cast<float>(step.length), step.gain, ++seed);
    }
}

// A sustained fifth over the low tonic, breathing slowly; every frequency is
// rounded to whole cycles per loop so the loop point falls on a zero of phase.
void addDrone(std::vector<float>& out, float tonic, float gain) {
    const float seconds = static_cast<float>(out.size()) / static_cast<float>(kSampleRate);
    const auto whole = [&](float hz) { return std::round(hz * seconds) / seconds; };
    const float partials[][2] = {{0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.25f}, {1.5f, 0.08f}};
    const float swell = whole(0.25f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kSampleRate);
        float sample = 0.0f;
        for (const auto& p : partials) sample += p[1] * std::sin(2.0f * kPi * whole(tonic * p[0]) * t);
        out[i] += sample * gain * (0.75f + 0.25f * std::sin(2.0f * kPi * swell * t));
    }
}

// Wind over open ground: low noise swelling in long gusts, filtered around
// the loop so its start and end are one continuous breath.
void addWind(std::vector<float>& out, float gain, uint32_t seed) {
    const float seconds = static_cast<float>(out.size()) / static_cast<float>(kSampleRate);
    const float gust = std::round(seconds / 4.0f) / seconds;
    Rng rng(seed);
    std::vector<float> noise(out.size());
    for (float& n : noise) n = rng.range(-1.0f, 1.0f);
    float low = 0.0f, lower = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(kSampleRate);
            const float strength = 0.5f + 0.5f * std::sin(2.0f * kPi * gust * t);
            low += (0.02f + 0.05f * strength) * (noise[i] - low);
            lower += 0.02f * (low - lower);
            if (pass == 1) out[i] += (low - lower) * strength * gain * 6.0f;
        }
    }
}

}  // namespace

std::vector<float> makeLoop(Params& params) {
    const float tonic = params.pitch("root", "D4");
    const std::string modeName = params.choice("mode", "gong", {"gong", "shang", "jue", "zhi", "yu"});
    const float bpm = params.number("bpm", 80.0f, 30.0f, 200.0f);
    const int bars = params.integer("bars", 4, 4, 16);
    const Voice lead = readVoice(params, "lead", "zheng");
    const Voice bass = readVoice(params, "bass", "zheng");
    const float density = params.number("density", 0.5f, 0.0f, 1.0f);
    const float droneGain = params.number("drone", 0.25f, 0.0f, 1.0f);
    const float windGain = params.number("wind", 0.0f, 0.0f, 1.0f);
    const float reverb = params.number("reverb", 0.35f, 0.0f, 1.0f);
    const float volume = params.number("volume", 0.5f, 0.0f, 1.0f);
    const uint32_t seed = params.seed();
    const auto& mode = modes().at(modeName);

    const float eighthSeconds = 30.0f / bpm;
    const int eighths = bars * 8;
    std::vector<float> out(samplesFor(eighthSeconds * static_cast<float>(eighths)), 0.0f);

    Rng rng(seed);
    const std::vector<Note> melody = composeMelody(rng, bars, density);
    playMelody(out, melody, lead, tonic, mode, eighthSeconds, rng, seed * 31u);
    playBass(out, bars, bass, tonic, mode, eighthSeconds, seed * 37u);
    if (droneGain > 0.0f) addDrone(out, tonic, droneGain);
    if (windGain > 0.0f) addWind(out, windGain, seed + 7u);
    addReverb(out, reverb, 0.8f, true);
    normalise(out, volume);
    return out;
}

}  // namespace artgen
