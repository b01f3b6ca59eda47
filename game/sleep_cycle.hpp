#pragma once
// Sleeping through to morning: the fade comes over the screen, the clock starts a new day behind it,
// a due full-screen advert shows, and the character wakes as the fade lifts. The sleep button
// (player/) starts it on its own object through `display::StartPlayerSleep`.
#include "engine/routine.hpp"

class display;

namespace sleep_cycle {

/// How long the fade stays over the screen before morning comes.
inline constexpr float kAsleep = 3.0f;
/// How long after morning the character gets up, while the fade lifts.
inline constexpr float kWaking = 1.0f;

/// The sleep, as a routine to start on any component: it holds the controller by reference and ends
/// quietly when the controller goes first.
Routine sleepThrough(display& d);

}  // namespace sleep_cycle
