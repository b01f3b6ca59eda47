#pragma once
// What the frame benchmarks share: the game scene opened afresh from a seed and stepped past its start,
// and its night.
#include <cstdint>

#include "content/scenes.hpp"
#include "engine/game_loop.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "game/day_clock.hpp"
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

/// Sets the open game scene's clock so that its next frame is nightfall's (the day count, the coins,
/// the night's zombies: a whole wave while fewer than four are alive). False without a controller.
inline bool setUpNightfall() {
  display* d = display::main();
  if (!d) return false;
  day_clock::setTo(*d, 29.999f, true);
  return true;
}

/// Takes the zombies of the world out of it, as a night's fights would, and steps one frame of `dt`
/// so that they are gone: the next nightfall sends a whole wave again.
inline void sendZombiesAway(float dt) {
  display* d = display::main();
  Object* folder = d ? d->blocksFolder.get() : nullptr;
  if (!folder) return;
  for (int i = 0; i < folder->childCount(); ++i)
    if (Object* z = folder->child(i); z && z->name == "zombie1(Clone)") z->scene().remove(*z);
  GameLoop::get().frame(dt);
}

/// Holds the night's clock where the world is darkest (it runs back slowly through the night).
inline void keepDarkest() {
  if (display* d = display::main(); d && !d->dan) day_clock::setTo(*d, 29.5f, false);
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
