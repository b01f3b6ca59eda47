#pragma once
// Private to content/staza1*.cpp: the layout the screen's parts share, and the parts that are built
// separately in the game scene (the slices that tests build too are in staza1_ui.hpp).
#include "content/staza1_ui.hpp"
#include "engine/sprite.hpp"

namespace staza1_parts {
/// The short bar in reference pixels: seven slots of 68 at a step of 74, centred at the top.
constexpr float kSlot = 68, kSlotStep = 74, kBarPad = 8, kBarTop = 12;
constexpr float kBarWidth = 7 * kSlotStep - (kSlotStep - kSlot) + 2 * kBarPad;
constexpr float kBarHeight = kSlot + 2 * kBarPad;
/// The inventory toggle's side.
constexpr float kToggleSize = 72;
/// Where the short bar's top-left corner goes while the long inventory is open: under the top row of
/// health, toggle and clock, at the screen's left.
constexpr float kOpenInventoryLeft = 24, kOpenInventoryTop = 100;

/// The controls that are always on screen: joystick, jump and action buttons, the short bar with its
/// selection frame and the inventory toggle, health, clock and day, pause.
void buildHud(Scene& s, GameUi& ui, Sprite blank);
/// The panels that open over the game: the long inventory with its side panels (chest, crafting
/// table, the character's own grid), the pause and game-over panels, the saving notice.
void buildPanels(Scene& s, GameUi& ui, Sprite blank);
/// The nightfall banner, the message popup and the sleep fade, on top of everything else.
void buildOverlays(Scene& s, GameUi& ui);
/// The banner that announces the night with the coins it brought (hidden; its clip "go" shows it).
void buildNightfallBanner(Scene& s, GameUi& ui);
/// The short bar: seven slot buttons, the selection frame, and the inventory toggle beside it.
void buildShortBar(Scene& s, GameUi& ui, Sprite blank);
/// Gives a slot button of the player's the light that flashes over it as it takes a crafted product.
void lightsUpWhenFilled(Scene& s, Object& slot);
/// The long inventory's panel (hidden) with slot buttons 8 to 21, which the short bar joins while it
/// is open.
void buildLongInventory(Scene& s, GameUi& ui, Sprite blank);
}  // namespace staza1_parts
