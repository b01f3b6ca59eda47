#pragma once
// Private to content/staza1*.cpp: the UI objects that the controller's fields and the characters hold.
#include <vector>

#include "engine/sprite.hpp"

class Scene;
class Object;
class Joystick;
class Text;

struct GameUi {
  Joystick* joy = nullptr;
  Object* jumpButton = nullptr;
  std::vector<Object*> slotButtons;  // the 21 slots in slot order
  Object* shortBar = nullptr;
  Object* invSelect = nullptr;
  Object* longInventory = nullptr;
  Object* chestInventory = nullptr;
  Object* craftingInventory = nullptr;
  Object* craftingInventorySelf = nullptr;
  std::vector<Object*> uiButtons;  // eat, throw, sleep, lighter, attack
  Object* healthBar = nullptr;
  Text* clockText = nullptr;
  Text* dayText = nullptr;
  Object* pauseButton = nullptr;
  Object* inventoryButton = nullptr;
  Object* pauseUI = nullptr;
  Object* gameEndUI = nullptr;
  Object* fadeSleep = nullptr;
  Object* blockError = nullptr;
};

namespace staza1_parts {
/// The short bar in reference pixels: seven slots of 68 at a step of 74, centred at the top.
constexpr float kSlot = 68, kSlotStep = 74, kBarPad = 8, kBarTop = 12;
constexpr float kBarWidth = 7 * kSlotStep - (kSlotStep - kSlot) + 2 * kBarPad;
constexpr float kBarHeight = kSlot + 2 * kBarPad;
/// Where the short bar's top-left corner goes while the long inventory is open: under the top row of
/// health, toggle and clock, at the screen's left.
constexpr float kOpenInventoryLeft = 24, kOpenInventoryTop = 100;

/// The controls that are always on screen: joystick, jump and action buttons, the short bar with its
/// selection frame and the inventory toggle, health, clock and day, pause.
void buildHud(Scene& s, GameUi& ui, Sprite blank);
/// The panels that open over the game: the long inventory with its side panels (chest, crafting
/// table, the character's own grid), the pause and game-over panels, the saving notice.
void buildPanels(Scene& s, GameUi& ui, Sprite blank);
/// The message popup and the sleep fade, on top of everything else.
void buildOverlays(Scene& s, GameUi& ui);
}  // namespace staza1_parts
