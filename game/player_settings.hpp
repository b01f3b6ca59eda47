#pragma once
// The player's settings that the controller holds while a scene runs: the sound (`globalSound`, stored
// as "globalSound", on unless a 0 is stored) and the left-handed layout (`globalLeftHanded`, on only
// when a 1 is stored). The controller reads them as its scene is built; the menus (menus/) switch the
// layout.
class display;

namespace player_settings {

/// Reads the stored settings into the controller.
void read(display& d);
/// Switches the left-handed layout: stored at once, and the controller's copy follows, so that on the
/// pause panel the controls change sides at once. Returns the new setting.
bool toggleLeftHanded(display* d);
/// The stored left-handed setting.
bool leftHandedStored();

}  // namespace player_settings
