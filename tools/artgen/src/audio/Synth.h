// Sound building blocks: voices added into a sample buffer, a reverb and
// levelling. A voice written "around" the buffer wraps its tail to the start,
// which is how a looping piece stays seamless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 22050;

/// Samples in the given seconds at kSampleRate.
size_t samplesFor(float seconds);

enum class Edge { Stop, Wrap };  // what a voice does at the end of the buffer

struct Partial {
    float ratio;      // of the fundamental
    float amplitude;  // relative
    float decay;      // seconds to fall by 1/e
};

/// A struck tone of sine partials with exponential decays; attack in seconds.
void addStruck(std::vector<float>& out, size_t start, float frequency, const std::vector<Partial>& partials,
               float attack, float gain, Edge edge);
/// A plucked zither string: bright partials that die faster than the
/// fundamental, and the player's slow vibrato on long notes.
void addPluck(std::vector<float>& out, size_t start, float frequency, float seconds, float gain, Edge edge);
/// A bamboo flute: a breathy, slowly swelling tone with vibrato.
void addFlute(std::vector<float>& out, size_t start, float frequency, float seconds, float gain, uint32_t seed,
              Edge edge);
/// A tone gliding exponentially from one frequency to another over seconds,
/// with extra harmonics (0..1) and an exponential fade.
void addGlide(std::vector<float>& out, size_t start, float fromHz, float toHz, float seconds, float attack,
              float harmonics, float gain);
/// Soft noise whose brightness sweeps up and back, for page movements.
void addWhoosh(std::vector<float>& out, size_t start, float seconds, float gain, uint32_t seed);
/// A short noise click, for the strike of a button.
void addClick(std::vector<float>& out, size_t start, float seconds, float gain, uint32_t seed);

/// A small room reverb mixed in by wet (0..1). Circular treats the buffer as a
/// loop in its steady state, so the tail at the end rings into the start.
void addReverb(std::vector<float>& signal, float wet, float room, bool circular);
/// Scales so that the loudest sample is peak (0..1).
void normalise(std::vector<float>& signal, float peak);
/// Ramps the first and last seconds in and out, against clicks.
void fadeEnds(std::vector<float>& signal, float seconds);

}  // namespace artgen
