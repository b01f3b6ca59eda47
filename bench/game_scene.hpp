#pragma once
// What the frame benchmarks share: the game scene opened afresh from a seed and stepped past its start,
// and its night.
#include <cstdint>

#include "content/scenes.hpp"
#include "engine/game_loop.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "game/display.hpp"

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

/// Sets the open game scene's clock so that its next frame of `dt` is nightfall's (the day count, the
/// coins, a whole wave of zombies: the count is emptied first). False without a controller.
inline bool setUpNightfall() {
  display* d = display::main();
  if (!d) return false;
  d->dan = true;
  d->weatherTime = 29.999f;
  d->timerWeather = 0.0099f;  // the next frame takes a clock step
  d->zombiesCount = 0;
  return true;
}

/// Holds the night's clock where the world is darkest (it runs back slowly through the night).
inline void keepDarkest() {
  if (display* d = display::main(); d && !d->dan) d->weatherTime = 29.5f;
}

/// Night falls on the open game scene in one frame of `dt`, its clock then held where the world is
/// darkest. False without a controller.
inline bool fallNight(float dt) {
  if (!setUpNightfall()) return false;
  GameLoop::get().frame(dt);
  keepDarkest();
  return true;
}
}  // namespace bench_support
