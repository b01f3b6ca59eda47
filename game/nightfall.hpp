#pragma once
// Nightfall: the day count and its label, the night's coins, and the night's zombies held to a limit by
// the count of living ones (`zombiesCount`). The controller brings it when the day clock ends the day
// (game/); a zombie that leaves the world tells it so (living/).
class display;

namespace nightfall {

/// The most zombies alive at once: a night sends fewer, or none, at the limit.
inline constexpr int kZombieLimit = 10;
/// How near the character (along x) no zombie is set down.
inline constexpr float kZombieKeepAway = 15;
/// The height from which the night's zombies fall into the world.
inline constexpr float kZombieHeight = 16;

/// Night falls: the day count and its label, the coins (stored at once) and the night's zombies; a
/// `NightfallNotice` beside the controller is told what the night brought.
void fall(display& d);
/// The night's 6 or 7 zombies over random columns away from the character, fewer at the limit of
/// living ones; returns how many were created.
int sendZombies(display& d);
/// A living zombie left the world: one fewer counts towards the limit (the count never goes below 0).
void zombieGone(display& d);

}  // namespace nightfall
