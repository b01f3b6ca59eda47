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
  Object* pauseUI = nullptr;
  Object* gameEndUI = nullptr;
  Object* fadeSleep = nullptr;
  Object* blockError = nullptr;
};

namespace staza1_parts {
/// The controls that are always on screen: joystick, jump and action buttons, the short bar with its
/// selection frame and the inventory toggle, health, clock and day, pause.
void buildHud(Scene& s, GameUi& ui, Sprite blank);
/// The panels that open over the game: the long inventory with its side panels (chest, crafting
/// table, the character's own grid), the pause and game-over panels, the saving notice.
void buildPanels(Scene& s, GameUi& ui, Sprite blank);
/// The message popup and the sleep fade, on top of everything else.
void buildOverlays(Scene& s, GameUi& ui);
}  // namespace staza1_parts
