// Seeded pseudo-random numbers and gradient noise. Everything here is a pure
// function of its inputs, so the generated files are identical on every run.
#pragma once

#include <cstdint>

#include "Geometry.h"

namespace artgen {

/// Mixes the bits of a 64-bit value (the splitmix64 finaliser).
uint64_t mixBits(uint64_t value);

/// A small deterministic generator (splitmix64); std distributions differ
/// between standard libraries, so we draw our own numbers.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint64_t next();
    /// Uniform in [0, 1).
    float uniform();
    /// Uniform in [low, high).
    float range(float low, float high);
    /// Uniform integer in [0, count).
    int below(int count);

private:
    uint64_t m_state;
};

/// Gradient noise along a line, roughly in -1..1, one feature per unit.
float noise1(float x, uint32_t seed);
/// Gradient noise on the plane, roughly in -1..1, one feature per unit. A
/// period above zero makes the noise repeat every that many units on its axis.
float noise2(Vec2 p, uint32_t seed, int periodX = 0, int periodY = 0);
/// Sum of octaves of noise1, each twice the frequency and half the amplitude.
float fbm1(float x, uint32_t seed, int octaves);
/// Sum of octaves of noise2; periods double with the frequency, so a periodic
/// base stays periodic.
float fbm2(Vec2 p, uint32_t seed, int octaves, int periodX = 0, int periodY = 0);

}  // namespace artgen
