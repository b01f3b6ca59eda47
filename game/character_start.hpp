#pragma once
// The character's start in the game scene: which of the three characters plays, the row it starts on
// (written by the terrain generator in world/), and setting it down where it stands free and safe.
class display;
class Object;

namespace character_start {

/// The terrain generator found the start column's surface row: the character starts above it.
void setStartRow(display& d, int row);
/// Shows the character chosen in the menu ("globalSelected" 1 to 3; the scene's preset one otherwise)
/// and makes it the controller's `player`. Returns it, or nullptr, with a log line, when there is none.
Object* showChosenCharacter(display& d);
/// Sets `hero` down two cells above the start row, raised free of whatever stands there, and brings the
/// camera and its follower to it.
void placeAtStart(display& d, Object& hero);
/// Raises `hero` from where it stands to the first height at which its solid body overlaps no solid
/// collider (at most 40 units). Where it would then land on a cactus or lava, the nearest column
/// beside it (at most 8 cells away) where it would not is taken instead.
void setDownFree(Object& hero);

}  // namespace character_start
