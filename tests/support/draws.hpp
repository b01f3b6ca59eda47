#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/random.hpp"

namespace test_draws {
/// The first seed for which `draws`, run right after seeding, returns true; the shared generator is
/// left seeded with it, so the code under test makes exactly those draws next.
inline uint64_t seedWhere(const std::function<bool()>& draws) {
  for (uint64_t seed = 1; seed < 10000; ++seed) {
    Random::seed(seed);
    if (draws()) {
      Random::seed(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed gives those draws";
  return 0;
}
}  // namespace test_draws
