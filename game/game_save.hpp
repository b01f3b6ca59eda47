#pragma once
// The controller's saved game: continuing one at the game scene's start, writing the scene into the
// store and reading it back, the timed save on the way to the menu, the save on the way out, and the
// first chest of a new world. The format itself is saved_game's. Called through the controller
// (`display::encodeData`, `decodeData`, `EncodeDataVoidTimer`, `playerAlive`) from menus/ (SAVE & QUIT,
// the pause button), inventory/ and player/ (a death that keeps the world), and from living/ (a chest
// as it is created).
class display;

namespace game_save {

/// At the game scene's start: continues the saved game when the menu asked for it (a large world is
/// built over the next frames behind the loading cover, `WorldLoading`), and tells the player
/// when the store can't read the saved game or keep this game's progress. A store that could not be
/// read leaves the controller keeping the saved game it may hold: `write` then never writes over it.
void open(display& d);
/// Writes the saved game: the world, the chests, the drops, the inventory, the position, the day cycle
/// and the health, in one store transaction that also clears everything but the player's settings.
/// Nothing is written while a saved world is still being built: the save being loaded stays whole.
void write(display& d);
/// Rebuilds the world, the chests, the drops, the inventory, the position and the clock from the saved
/// game over an emptied world container. Does nothing when no saved world exists.
void read(display& d);
/// Saves after `seconds` of real time (a pause does not hold it up), then, with `toMenu`, sets the time
/// scale back to 1 and loads the menu.
void writeAfter(display& d, float seconds, bool toMenu);
/// The save of a background or a window close, when there is a living game to save.
void saveOnTheWayOut(display& d);
/// True while the character lives: a dead game (its save erased) is never saved again.
bool playerAlive(const display& d);

/// True for the first chest created while the store holds no saved world: its slots start empty, and
/// the controller notes it (`createdChestStuff`). False for every later chest and for any chest of a
/// saved world, whose slots the world and the saved game fill.
bool firstChestOfANewWorld(display& d);

}  // namespace game_save
