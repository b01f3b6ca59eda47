#pragma once
// The controller's saved game: the first chest of a new world. Called from living/ (a chest as it is
// created).
class display;

namespace game_save {

/// True for the first chest created while the store holds no saved world: its slots start empty, and
/// the controller notes it (`createdChestStuff`). False for every later chest and for any chest of a
/// saved world, whose slots the world and the saved game fill.
bool firstChestOfANewWorld(display& d);

}  // namespace game_save
