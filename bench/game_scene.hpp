#pragma once
// What the frame benchmarks share: the game scene opened afresh from a seed and stepped past its start.
#include <cstdint>

#include "content/scenes.hpp"
#include "engine/game_loop.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"

namespace bench_support {

/// A new game scene of `seed`'s world after `frames` frames of `dt`, on a loop and clock reset first.
inline void openGameScene(uint64_t seed, int frames, float dt) {
  Random::seed(seed);
  GameLoop& loop = GameLoop::get();
  loop.reset();
  Time::detail::reset();
  registerGameScenes();
  loop.loadNow("Staza1");
  for (int i = 0; i < frames; ++i) loop.frame(dt);
}
}  // namespace bench_support
