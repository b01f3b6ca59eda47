#pragma once
// The pictures and sounds the game's scenes use, made once and shared by the scenes and templates.
#include <vector>

#include "engine/audio.hpp"

/// Draws the game's art into the global sprite sheet and packs it: once per process.
void ensureGameArt();

/// The synthesised clips as loaded into the current sound device: the controller's sound table (20
/// entries, "sound0".."sound19"), the TNT's own explosion clip and the effects ("fx/jump"...). Loaded again, and registered by name,
/// whenever the sound device was replaced since the last call.
struct GameSounds {
  std::vector<Sound> table;
  Sound tntExplosion;
  std::vector<Sound> effects;  ///< the actions' sounds beyond the table, in `Effect` order
};
const GameSounds& gameSounds();
