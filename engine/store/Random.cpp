#include "engine/store/Random.h"

#include <algorithm>
#include <random>

namespace engine::Random {
namespace {
struct State {
  std::uint64_t s0, s1;
};

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

State Seeded(std::uint64_t seed) {
  // splitmix64 never yields two zero words in a row, so the state is never all zero.
  State s{SplitMix64(seed), 0};
  s.s1 = SplitMix64(seed);
  return s;
}

State& Global() {
  static State state = Seeded((std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}());
  return state;
}

std::uint64_t NextBits() {
  State& s = Global();
  std::uint64_t x = s.s0;
  const std::uint64_t y = s.s1;
  s.s0 = y;
  x ^= x << 23;
  s.s1 = x ^ y ^ (x >> 17) ^ (y >> 26);
  return s.s1 + y;
}
}  // namespace

void InitState(std::uint64_t seed) { Global() = Seeded(seed); }

int Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Multiply-shift maps 64 random bits onto the span: no division, bias below 2^-32.
  const auto span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - min);
  const auto offset = static_cast<std::uint64_t>((static_cast<unsigned __int128>(NextBits()) * span) >> 64);
  return static_cast<int>(std::int64_t{min} + static_cast<std::int64_t>(offset));
}

float value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Range(float min, float maxInclusive) {
  float v = min + (maxInclusive - min) * value();
  // Rounding can step one ulp past an end.
  return std::clamp(v, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

}  // namespace engine::Random
