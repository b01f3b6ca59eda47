#include "engine/random.hpp"

#include <chrono>
#include <random>
#include <utility>

namespace Random {
namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 e(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  return e;
}
}  // namespace

void seed(uint64_t value) { engine().seed(value); }

int wholeNumber(int a, int b) {
  if (a > b) std::swap(a, b);
  return std::uniform_int_distribution<int>(a, b)(engine());
}

float realNumber(float a, float b) {
  if (a > b) std::swap(a, b);
  // 2^24 equally spaced steps including both ends, so b itself can come out.
  constexpr uint32_t steps = 1u << 24;
  uint32_t k = std::uniform_int_distribution<uint32_t>(0, steps)(engine());
  return k == steps ? b : a + (b - a) * (float(k) / float(steps));
}
}  // namespace Random
