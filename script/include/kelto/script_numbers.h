// Integer arithmetic and the random generator as the script language defines
// them, for hosts whose functions must agree with scripts (the player's
// plus_p, minus_p and rand).
#pragma once

#include <cstdint>

namespace kelto::script {

// Integer arithmetic wraps around on overflow, as in the older engine;
// done on unsigned values, where wrapping is defined.
constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrappingMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The original generator: seed := seed * $08088405 + 1.
constexpr std::uint32_t nextRandomSeed(std::uint32_t seed) { return seed * 134775813u + 1u; }
// A number in 0 .. range - 1 drawn from a seed just produced by
// nextRandomSeed, as Random(range) draws it; 0 when range is not positive.
constexpr std::int32_t randomBelow(std::uint32_t seed, std::int32_t range) {
    if (range <= 0) return 0;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(seed) * static_cast<std::uint64_t>(range)) >> 32);
}

}  // namespace kelto::script
