// The game's global random numbers: xorshift128+ seeded through splitmix64, written out here so
// that a seed gives the same sequence on every machine and library version.
#pragma once
#include <cstdint>

namespace engine::Random {

// Reseeds the global generator; until the first call it is seeded from the system.
void InitState(std::uint64_t seed);
// An int in [min, maxExclusive); min when maxExclusive <= min.
int Range(int min, int maxExclusive);
// A float between min and maxInclusive, both included.
float Range(float min, float maxInclusive);
// A float in [0, 1], both ends included.
float value();

}  // namespace engine::Random
