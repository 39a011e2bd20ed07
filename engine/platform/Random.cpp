#include "engine/platform/Random.h"

#include <numbers>

namespace engine {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// The stream of the PCG reference's demo, so its published outputs double as our test vectors.
constexpr std::uint64_t kStream = 54;

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    m_state = 0;
    m_increment = (kStream << 1U) | 1U;
    NextU32();
    m_state += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = m_state;
    m_state = old * kMultiplier + m_increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

float Random::Value01() { return static_cast<float>(NextU32() >> 8U) * 0x1.0p-24F; }

float Random::Range(float a, float b) {
    // In double the sum cannot pass b, and rounding to float cannot cross the float b.
    const double a64 = a;
    return static_cast<float>(a64 + (static_cast<double>(b) - a64) * static_cast<double>(Value01()));
}

int Random::RangeInclusive(int a, int b) {
    const std::int64_t low = a < b ? a : b;
    const std::int64_t high = a < b ? b : a;
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1U;
    if (span > UINT32_MAX) {
        return static_cast<int>(low + static_cast<std::int64_t>(NextU32()));
    }
    const auto bound = static_cast<std::uint32_t>(span);
    // Outputs below threshold would make small results more likely; draw again.
    const std::uint32_t threshold = (0U - bound) % bound;
    for (;;) {
        const std::uint32_t r = NextU32();
        if (r >= threshold) {
            return static_cast<int>(low + static_cast<std::int64_t>(r % bound));
        }
    }
}

float Random::Angle() { return static_cast<float>(static_cast<double>(Value01()) * 2.0 * std::numbers::pi); }

}  // namespace engine
