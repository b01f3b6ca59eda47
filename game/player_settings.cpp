/*
 * Moves the sound and left-handed settings from the store to the controller's copies, and flips
 * the latter.
 */
#include "game/player_settings.hpp"

#include "engine/store.hpp"
#include "game/display.hpp"
#include "game/saved_game.hpp"

namespace player_settings {

void read(display& d) {
  d.globalSound = store().getInt("globalSound", 1) == 1;
  d.globalLeftHanded = leftHandedStored();
}

bool leftHandedStored() { return store().getInt(saved_game::kLeftHanded, 0) == 1; }

bool toggleLeftHanded(display* d) {
  bool on = !leftHandedStored();
  store().setInt(saved_game::kLeftHanded, on ? 1 : 0);
  // Without a controller only the store changes; read picks the value up later.
  if (d) d->globalLeftHanded = on;
  return on;
}

}  // namespace player_settings
