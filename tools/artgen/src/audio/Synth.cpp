/*
 * Voices compute mono samples one at a time and add them to a buffer the caller has already sized;
 * put decides whether a sample past the end is dropped or wrapped to the start. Because voices
 * sum, the buffer can exceed 1 until normalise scales it. addReverb, normalise and fadeEnds
 * rewrite the whole buffer in place, so they belong after the voices they should affect. Nothing
 * is kept between calls, and the noise depends on seed and sample index alone.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "Geometry.h"
#include "Noise.h"

namespace artgen {

namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kTwoPi = 2.0f * kPi;

// Adds value at start + i, wrapping or stopping at the end; false when stopped.
bool put(std::vector<float>& out, size_t index, float value, Edge edge) {
    // With 100 samples, index 250 wraps to 50, so a long tail may go round several times. The
    // empty check comes before the modulo, which would otherwise divide by zero.
    if (index >= out.size()) {
        if (edge == Edge::Stop || out.empty()) return false;
        index %= out.size();
    }
    out[index] += value;
    return true;
}

// Rises linearly to 1, so half the attack gives 0.5. A zero attack means full level at once and
// avoids the division.
float attackCurve(float t, float attack) { return attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f; }

// White noise of a fixed seed, one value per sample index.
float whiteNoise(uint32_t seed, size_t index) {
    // Seed and index fill separate halves of the hashed word. The shift keeps the top 24 bits,
    // which a float holds exactly, and dividing by 2^23 then subtracting 1 maps them to -1 up to
    // just below 1.
    return static_cast<float>(mixBits((static_cast<uint64_t>(seed) << 32) ^ index) >> 40) / 8388608.0f - 1.0f;
}

}  // namespace

// Rounds to the nearest sample: 0.5 s gives 11025. Negative times give 0, so a voice's loop does
// not run.
size_t samplesFor(float seconds) { return static_cast<size_t>(std::lround(std::max(0.0f, seconds) * kRate)); }

void addStruck(std::vector<float>& out, size_t start, float frequency, const std::vector<Partial>& partials,
               float attack, float gain, Edge edge) {
    float longest = 0.0f;
    for (const auto& partial : partials) longest = std::max(longest, partial.decay);
    const size_t length = samplesFor(longest * 7.0f);  // about -60 dB
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float sample = 0.0f;
        for (const auto& partial : partials) {
            const float hz = frequency * partial.ratio;
            // A partial at or above half the sample rate would fold back as a false lower tone:
            // ratio 3 on 4000 Hz is 12000 Hz, past the 11025 limit.
            if (hz >= kRate * 0.5f) continue;
            sample += partial.amplitude * std::exp(-t / partial.decay) * std::sin(kTwoPi * hz * t);
        }
        if (!put(out, start + i, sample * gain * attackCurve(t, attack), edge)) break;
    }
}

void addPluck(std::vector<float>& out, size_t start, float frequency, float seconds, float gain, Edge edge) {
    const size_t length = samplesFor(seconds + 1.2f);
    const float damp = std::max(0.4f, seconds * 0.9f);  // long notes ring longer
    double phase = 0.0;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Pressing the string behind the bridge bends long notes gently.
        const float vibrato = 1.0f + 0.004f * smoothstep(0.25f, 0.6f, t) * std::sin(kTwoPi * 5.2f * t);
        // Phase counts turns and is summed step by step because the pitch varies; computing it as
        // frequency times t would make the vibrato swing wider as the note goes on.
        phase += static_cast<double>(frequency * vibrato / kRate);
        const float release = t > seconds ? std::exp(-(t - seconds) / 0.25f) : 1.0f;
        float sample = 0.0f;
        for (int k = 1; k <= 7; ++k) {
            const float kf = static_cast<float>(k);
            // Overtones rise with k, so the rest can be skipped too. Stopping at 0.45 rather than
            // 0.5 of the rate leaves room for the stretch, at most 1.039, and the vibrato.
            if (frequency * kf >= kRate * 0.45f) break;
            const float stretch = 1.0f + 0.0008f * kf * kf;  // a stiff string's sharp overtones
            const float amplitude = 1.0f / std::pow(kf, 1.3f);
            const float decay = damp / (1.0f + 0.9f * (kf - 1.0f));
            const double turns = static_cast<double>(kf * stretch) * phase;
            // The whole turns are dropped while still in double, after the multiplication, since
            // kf * stretch is not a whole number and a phase wrapped earlier would jump.
            sample += amplitude * std::exp(-t / decay) * std::sin(kTwoPi * static_cast<float>(turns - std::floor(turns)));
        }
        if (!put(out, start + i, sample * gain * release * attackCurve(t, 0.004f), edge)) break;
    }
}

void addFlute(std::vector<float>& out, size_t start, float frequency, float seconds, float gain, uint32_t seed,
              Edge edge) {
    const float release = 0.18f;
    const size_t length = samplesFor(seconds + release * 4.0f);
    double phase = 0.0;
    float breath = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float vibrato = 1.0f + 0.006f * smoothstep(0.2f, 0.7f, t) * std::sin(kTwoPi * 4.8f * t);
        phase += static_cast<double>(frequency * vibrato / kRate);
        const float swell = smoothstep(0.0f, 0.09f, t) * (0.85f + 0.15f * smoothstep(0.1f, seconds, t));
        const float envelope = t < seconds ? swell : swell * std::exp(-(t - seconds) / release);
        const auto p = static_cast<float>(phase - std::floor(phase));
        // These overtones are whole multiples, so they stay continuous when p wraps from 1 to 0.
        const float tone = std::sin(kTwoPi * p) + 0.28f * std::sin(2.0f * kTwoPi * p) + 0.1f * std::sin(3.0f * kTwoPi * p);
        breath += 0.12f * (whiteNoise(seed, i) - breath);  // a soft, low hiss
        if (!put(out, start + i, (tone + breath * 0.9f) * envelope * gain, edge)) break;
    }
}

void addGlide(std::vector<float>& out, size_t start, float fromHz, float toHz, float seconds, float attack,
              float harmonics, float gain) {
    const size_t length = samplesFor(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = t / seconds;
        // The pitch arrives after two thirds of the time and then holds. From 200 to 800 Hz, u =
        // 1/3 gives exponent 0.5 and so 400 Hz. Both frequencies must be positive.
        const float hz = fromHz * std::pow(toHz / fromHz, std::min(1.0f, u * 1.5f));
        phase += static_cast<double>(hz / kRate);
        const auto p = static_cast<float>(phase - std::floor(phase));
        const float tone = std::sin(kTwoPi * p) + harmonics * (0.5f * std::sin(2.0f * kTwoPi * p) +
                                                               0.25f * std::sin(3.0f * kTwoPi * p));
        // The exponential alone would stop at 0.7 percent; the last factor takes it to zero over
        // the final 15 percent.
        const float envelope = attackCurve(t, attack) * std::exp(-u * 5.0f) * (1.0f - smoothstep(0.85f, 1.0f, u));
        if (!put(out, start + i, tone * envelope * gain, Edge::Stop)) break;
    }
}

void addWhoosh(std::vector<float>& out, size_t start, float seconds, float gain, uint32_t seed) {
    const size_t length = samplesFor(seconds);
    float low = 0.0f, band = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(length);
        const float cutoff = 0.02f + 0.18f * std::sin(u * kPi);
        // Two one-pole low-passes; their difference is a soft band of noise.
        low += cutoff * (whiteNoise(seed, i) - low);
        band += cutoff * 0.5f * (low - band);
        const float envelope = std::sin(u * kPi) * std::sin(u * kPi);
        if (!put(out, start + i, (low - band) * envelope * gain * 3.0f, Edge::Stop)) break;
    }
}

void addClick(std::vector<float>& out, size_t start, float seconds, float gain, uint32_t seed) {
    const size_t length = samplesFor(seconds);
    float low = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(std::max<size_t>(length, 1));
        low += 0.35f * (whiteNoise(seed, i) - low);
        if (!put(out, start + i, low * std::exp(-u * 6.0f) * gain, Edge::Stop)) break;
    }
}

void addReverb(std::vector<float>& signal, float wet, float room, bool circular) {
    if (signal.empty() || wet <= 0.0f) return;
    // Schroeder's four parallel combs and two all-passes, tuned for 22050 Hz.
    static constexpr size_t kCombs[4] = {557, 593, 641, 677};
    static constexpr size_t kAllPasses[2] = {113, 277};
    // Stays between 0.7 and 0.97; at 1 or more the combs would never die away.
    const float feedback = 0.7f + 0.27f * std::clamp(room, 0.0f, 1.0f);
    struct Delay {
        std::vector<float> line;
        size_t at = 0;
        float damped = 0.0f;
    };
    std::vector<Delay> combs, allPasses;
    for (const size_t n : kCombs) combs.push_back(Delay{std::vector<float>(n, 0.0f)});
    for (const size_t n : kAllPasses) allPasses.push_back(Delay{std::vector<float>(n, 0.0f)});
    // A loop runs through three times so the reverb reaches its steady state;
    // the last pass is the one kept.
    const int passes = circular ? 3 : 1;
    const std::vector<float> dry = signal;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < dry.size(); ++i) {
            const float input = dry[i] * 0.25f;
            float sum = 0.0f;
            for (auto& comb : combs) {
                // Reading the slot before overwriting it makes the delay equal to the line's
                // length, 557 samples or about 25 ms for the first comb.
                const float delayed = comb.line[comb.at];
                comb.damped += 0.45f * (delayed - comb.damped);
                comb.line[comb.at] = input + comb.damped * feedback;
                comb.at = (comb.at + 1) % comb.line.size();
                sum += delayed;
            }
            for (auto& allPass : allPasses) {
                const float delayed = allPass.line[allPass.at];
                const float value = -0.5f * sum + delayed;
                allPass.line[allPass.at] = sum + 0.5f * delayed;
                allPass.at = (allPass.at + 1) % allPass.line.size();
                sum = value;
            }
            if (pass == passes - 1) signal[i] = dry[i] * (1.0f - wet * 0.5f) + sum * wet;
        }
    }
}

void normalise(std::vector<float>& signal, float peak) {
    float loudest = 0.0f;
    for (const float s : signal) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return;
    const float factor = peak / loudest;
    for (float& s : signal) s *= factor;
}

void fadeEnds(std::vector<float>& signal, float seconds) {
    // Capping at half the buffer keeps the two ramps from overlapping. With n = 4 the gains are 0,
    // 0.25, 0.5 and 0.75 inward from either end.
    const size_t n = std::min(samplesFor(seconds), signal.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const float ramp = static_cast<float>(i) / static_cast<float>(n);
        signal[i] *= ramp;
        signal[signal.size() - 1 - i] *= ramp;
    }
}

}  // namespace artgen
