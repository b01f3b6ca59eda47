/*
 * Routes each draw to the installed source or, when there is none, to one shared generator. The
 * free functions put their bounds in order first, so a source can rely on a <= b.
 */
#include "engine/random.hpp"

#include <chrono>
#include <random>
#include <utility>

namespace Random {
namespace {
class Generator final : public Source {
public:
  Generator() : engine_(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())) {}
  void seed(uint64_t value) { engine_.seed(value); }

  int wholeNumber(int a, int b) override { return std::uniform_int_distribution<int>(a, b)(engine_); }

  float realNumber(float a, float b) override {
    // 2^24 equally spaced steps including both ends, so b itself can come out.
    constexpr uint32_t steps = 1u << 24;
    uint32_t k = std::uniform_int_distribution<uint32_t>(0, steps)(engine_);
    // k / steps is exact in float because k stays within 2^24: from 0 to 10, k = 2^23 gives 5. The
    // top step returns b itself, free of rounding.
    return k == steps ? b : a + (b - a) * (float(k) / float(steps));
  }

private:
  std::mt19937_64 engine_;
};

Generator& sharedGenerator() {
  static Generator g;
  return g;
}
Source* installed = nullptr;

Source& current() { return installed ? *installed : sharedGenerator(); }
}  // namespace

Source& generator() { return sharedGenerator(); }

// The pointer is not owned, so the source must outlive its time installed.
Source* setSource(Source* source) { return std::exchange(installed, source); }

void seed(uint64_t value) { sharedGenerator().seed(value); }

int wholeNumber(int a, int b) {
  if (a > b) std::swap(a, b);
  return current().wholeNumber(a, b);
}

float realNumber(float a, float b) {
  if (a > b) std::swap(a, b);
  return current().realNumber(a, b);
}
}  // namespace Random
