#pragma once
#include <vector>

#include "engine/sound_data.hpp"
#include "game/catalogue.hpp"

/// Index of the TNT's own explosion clip in `synthesiseSoundTable()`, after the 20 table entries.
inline constexpr int kTntExplosionClip = catalogue::sound::kCount;

/// Synthesises every clip the game plays: entries 0..19 of the controller's sound table, named
/// "sound0".."sound19" (13 is an unused slot holding a quiet blip, so that every index is valid),
/// then "tntExplosion". Mono 16-bit at 22050 Hz, peaks near -6 dBFS, the same output on every call.
std::vector<SoundData> synthesiseSoundTable();

/// Synthesises the clips of the actions the table leaves silent, in the order of `Effect`
/// (game/soundEffects.hpp): "fx/jump", "fx/land", "fx/slotSelect", "fx/panelOpen", "fx/panelClose",
/// "fx/tap", "fx/refused", "fx/nightfall", "fx/death", "fx/craft", "fx/bump", "fx/zombieDeath",
/// "fx/zombiesArrive". Same format as the table.
std::vector<SoundData> synthesiseEffects();
