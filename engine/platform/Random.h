// Seeded random numbers that are the same on every platform and standard
// library: the generator is PCG32 (PCG-XSH-RR, 64-bit state, 32-bit output;
// M. E. O'Neill, pcg-random.org) written out here, and every derived value has
// its own fixed formula. Not for keys or tokens: use the OS random source.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    /// Generator seeded with Seed(seed).
    explicit Random(std::uint64_t seed = 0);

    /// Restarts the sequence: pcg32_srandom_r(seed, 54) of the PCG reference (stream 54), so Seed(42) yields 0xa15c02b7
    /// first.
    void Seed(std::uint64_t seed);
    /// Next raw 32-bit output: state = state * 6364136223846793005 + inc; output = rotr32(((old ^ (old >> 18)) >> 27),
    /// old >> 59).
    std::uint32_t NextU32();
    /// Float in [0, 1): (NextU32() >> 8) * 2^-24, so every value is an exact float.
    float Value01();
    /// Float between a and b inclusive, in either order: float(a + (b - a) * Value01()) computed in double; equals a
    /// when a == b.
    float Range(float a, float b);
    /// Integer uniform in [min(a, b), max(a, b)], both ends included, without modulo bias (PCG's bounded rejection on
    /// NextU32()).
    int RangeInclusive(int a, int b);
    /// Angle in radians in [0, 2π): float(Value01() * 2π) computed in double.
    float Angle();

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment = 0;
};

}  // namespace engine
