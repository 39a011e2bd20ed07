// Short interface sounds: blips, clicks and chimes.
#include <cmath>

#include "audio/Sounds.h"
#include "audio/Synth.h"

namespace artgen {

namespace {

// Bell-like partial ratios: the octave and a slightly stretched twelfth give
// the bright "ding" of a small bronze bell.
std::vector<Partial> bellPartials(const std::vector<float>& ratios, float decay, float brightness) {
    std::vector<Partial> partials;
    for (size_t i = 0; i < ratios.size(); ++i) {
        const float k = static_cast<float>(i);
        // Higher partials are weaker and die sooner. With brightness 0.55 and decay 0.35, the
        // third one (k = 2) gets strength 0.3025 / 2.2 = 0.14 and decay 0.35 / 2.6 = 0.13. At
        // brightness 0 only the first still sounds, since pow(0, 0) is 1.
        partials.push_back(Partial{ratios[i], std::pow(brightness, k) / (1.0f + k * 0.6f), decay / (1.0f + k * 0.8f)});
    }
    return partials;
}

}  // namespace

std::vector<float> makeBlip(Params& params) {
    const float from = params.pitch("freq", "A5");
    const float to = params.pitch("freqEnd", "E5");
    const float seconds = params.number("duration", 0.09f, 0.01f, 2.0f);
    const float attack = params.number("attack", 0.003f, 0.0f, 0.5f);
    const float harmonics = params.number("harmonics", 0.3f, 0.0f, 1.0f);
    const float click = params.number("click", 0.2f, 0.0f, 1.0f);
    const float volume = params.number("volume", 0.6f, 0.0f, 1.0f);
    // Read even when click is 0, so that a "seed" key in the entry still counts as known to
    // finish().
    const uint32_t seed = params.seed();
    std::vector<float> samples(samplesFor(seconds), 0.0f);
    addGlide(samples, 0, from, to, seconds, attack, harmonics, 1.0f);
    // The click covers at most the first 12 ms, or the whole blip if that is shorter.
    if (click > 0.0f) addClick(samples, 0, std::min(seconds, 0.012f), click, seed);
    // Scaling waits until both layers are in the buffer, so volume applies to their mix and not to
    // the glide alone.
    normalise(samples, volume);
    fadeEnds(samples, 0.002f);
    return samples;
}

std::vector<float> makeChime(Params& params) {
    const std::vector<float> notes = params.pitches("notes", {"E5", "B5"});
    const float step = params.number("step", 0.08f, 0.0f, 2.0f);
    const std::vector<float> ratios = params.numbers("partials", {1.0f, 2.0f, 3.01f, 4.16f, 5.43f}, 0.25f, 16.0f);
    const float decay = params.number("decay", 0.35f, 0.02f, 4.0f);
    const float brightness = params.number("brightness", 0.55f, 0.0f, 1.0f);
    const float whoosh = params.number("whoosh", 0.0f, 0.0f, 1.0f);
    const float reverb = params.number("reverb", 0.25f, 0.0f, 1.0f);
    const float seconds = params.number("duration", 0.8f, 0.05f, 8.0f);
    const float volume = params.number("volume", 0.6f, 0.0f, 1.0f);
    const uint32_t seed = params.seed();
    // The length is fixed by "duration" alone; more notes or a longer step do not extend it.
    std::vector<float> samples(samplesFor(seconds), 0.0f);
    if (whoosh > 0.0f) addWhoosh(samples, 0, std::min(seconds, 0.35f), whoosh, seed);
    const auto partials = bellPartials(ratios, decay, brightness);
    for (size_t i = 0; i < notes.size(); ++i) {
        // Later notes start further in and are softer: with a step of 0.08 the third begins at
        // 0.16 s with gain 1 / 1.3 = 0.77. Edge::Stop is used since this sound does not loop,
        // unlike the pieces that pass Edge::Wrap.
        const float gain = 1.0f / (1.0f + static_cast<float>(i) * 0.15f);
        addStruck(samples, samplesFor(step * static_cast<float>(i)), notes[i], partials, 0.002f, gain, Edge::Stop);
    }
    // Comes after all notes, so they share one reverb, and before normalise, because it changes
    // the level.
    addReverb(samples, reverb, 0.5f, false);
    normalise(samples, volume);
    fadeEnds(samples, 0.01f);
    return samples;
}

}  // namespace artgen
