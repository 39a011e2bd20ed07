/*
 * Supplies random numbers and smooth noise built on one bit-mixing scheme. Rng steps a counter and
 * mixes it, while the noise functions keep no state: they hash the lattice points around a
 * position together with the seed and blend what those points contribute. The fbm functions add
 * several such layers, each finer and weaker than the one before.
 */
#include "Noise.h"

#include <cmath>

namespace artgen {

// Unsigned arithmetic wraps by definition, so results are the same on every platform. The first
// next() of an Rng equals mixBits of its seed.
uint64_t mixBits(uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

uint64_t Rng::next() {
    m_state += 0x9e3779b97f4a7c15ull;
    uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, as many as a float holds exactly. The largest result is (2^24 - 1) /
// 2^24, so rounding cannot lift it to 1.
float Rng::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

float Rng::range(float low, float high) { return low + (high - low) * uniform(); }

// A count of zero or less gives 0 and does not advance the generator.
int Rng::below(int count) {
    return count <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(count));
}

namespace {

// Negative coordinates wrap to large unsigned values and hash like others. The two axes use
// different factors so that (x, y) and (y, x) do not share a hash.
uint64_t latticeHash(int64_t x, int64_t y, uint32_t seed) {
    return mixBits((static_cast<uint64_t>(x) * 0x8da6b343ull) ^ (static_cast<uint64_t>(y) * 0xd8163841ull) ^
                   (static_cast<uint64_t>(seed) << 32));
}

// Unit gradient from 16 fixed directions, so no trigonometry per lattice point.
Vec2 latticeGradient(int64_t x, int64_t y, uint32_t seed) {
    static const Vec2 kDirections[16] = {
        {1.0f, 0.0f},       {0.9239f, 0.3827f},   {0.7071f, 0.7071f},   {0.3827f, 0.9239f},
        {0.0f, 1.0f},       {-0.3827f, 0.9239f},  {-0.7071f, 0.7071f},  {-0.9239f, 0.3827f},
        {-1.0f, 0.0f},      {-0.9239f, -0.3827f}, {-0.7071f, -0.7071f}, {-0.3827f, -0.9239f},
        {0.0f, -1.0f},      {0.3827f, -0.9239f},  {0.7071f, -0.7071f},  {0.9239f, -0.3827f}};
    return kDirections[latticeHash(x, y, seed) & 15u];
}

// Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring cells join
// without visible creases.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The % operator keeps the sign of v, so -1 with period 4 gives -1 and is lifted to 3. A period of
// zero or less turns wrapping off.
int64_t wrap(int64_t v, int period) {
    if (period <= 0) return v;
    const int64_t m = v % period;
    return m < 0 ? m + period : m;
}

}  // namespace

// Each whole number gets a random slope in [-1, 1), and the value at whole numbers is 0. Midway
// between slopes 1 and -1 both terms are 0.5, so doubling brings the peak to about 1.
float noise1(float x, uint32_t seed) {
    const float fx = std::floor(x);
    const auto ix = static_cast<int64_t>(fx);
    const float t = x - fx;
    const float g0 = static_cast<float>(latticeHash(ix, 0, seed) >> 40) / 8388608.0f - 1.0f;
    const float g1 = static_cast<float>(latticeHash(ix + 1, 0, seed) >> 40) / 8388608.0f - 1.0f;
    return 2.0f * mix(g0 * t, g1 * (t - 1.0f), fade(t));
}

float noise2(Vec2 p, uint32_t seed, int periodX, int periodY) {
    // Floor, unlike a cast, rounds down for negatives: -0.25 falls in cell -1 at offset 0.75,
    // which keeps offsets from going negative.
    const float fx = std::floor(p.x);
    const float fy = std::floor(p.y);
    const auto ix = static_cast<int64_t>(fx);
    const auto iy = static_cast<int64_t>(fy);
    const Vec2 f{p.x - fx, p.y - fy};
    // Both corners are wrapped separately. With period 4, a point at 3.5 lies between lattice
    // columns 3 and 0, so the last cell joins the first.
    const int64_t x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    const int64_t y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    const float n00 = dot(latticeGradient(x0, y0, seed), f);
    const float n10 = dot(latticeGradient(x1, y0, seed), f - Vec2{1.0f, 0.0f});
    const float n01 = dot(latticeGradient(x0, y1, seed), f - Vec2{0.0f, 1.0f});
    const float n11 = dot(latticeGradient(x1, y1, seed), f - Vec2{1.0f, 1.0f});
    const float u = fade(f.x);
    const float v = fade(f.y);
    // Unit gradients reach about 0.707 at a cell's centre, and 1.4 stretches that to roughly 1.
    return 1.4f * mix(mix(n00, n10, u), mix(n01, n11, u), v);
}

// Amplitudes of 0.5, 0.25, 0.125 and so on add up to less than 1, whatever the number of octaves.
// Each octave has its own seed, so the layers do not repeat one pattern at different sizes.
float fbm1(float x, uint32_t seed, int octaves) {
    float sum = 0.0f, amplitude = 0.5f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * noise1(x * frequency, seed + static_cast<uint32_t>(i) * 7919u);
        frequency *= 2.0f;
        amplitude *= 0.5f;
    }
    return sum;
}

float fbm2(Vec2 p, uint32_t seed, int octaves, int periodX, int periodY) {
    float sum = 0.0f, amplitude = 0.5f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // Periods grow with the frequency: a period of 4 becomes 16 at the third octave, where
        // positions are multiplied by 4, so the layer still repeats every 4 input units. A period
        // of 0 stays 0.
        const int scale = 1 << i;
        sum += amplitude * noise2(p * frequency, seed + static_cast<uint32_t>(i) * 7919u, periodX * scale,
                                  periodY * scale);
        frequency *= 2.0f;
        amplitude *= 0.5f;
    }
    return sum;
}

}  // namespace artgen
