#pragma once
// The game screen's controls in slices that can be built on their own: the game scene "Staza1" is
// assembled from them, and tests build the same slices onto their small scenes, so that a test's
// buttons are the game's buttons.
#include <vector>

class Scene;
class Object;
class Joystick;
class Text;
class display;

/// The UI objects that the controller's fields and the characters hold (null where not built).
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
  Object* nightfallBanner = nullptr;
  Text* nightfallCoins = nullptr;
};

/// Each builder puts its objects on the scene's canvas, in the game's art: call `ensureGameArt` first.
namespace staza1_ui {
/// The joystick, the jump button and the five action buttons round it, in the controller's order (eat,
/// throw, sleep, lighter, attack; only "throwButton" starts shown), bound to their handlers, with
/// their keys shown on desktop.
void buildThumbControls(Scene& s, GameUi& ui);
/// The 21 slot buttons "invButton1".."invButton21" in slot order, each with its `inventoryUI`: the
/// short bar's seven with the selection frame and the inventory toggle, then the long inventory's
/// fourteen on their panel (hidden).
void buildSlotButtons(Scene& s, GameUi& ui);
/// The message popup "blockError": child 0 its background, child 1 the message; its clip "go" shows it
/// for about 2 s and hides it.
void buildMessagePopup(Scene& s, GameUi& ui);
/// The sleep fade "fadeSleep": fades in whenever it is shown, "fadeOut" fades it away and hides it.
void buildSleepFade(Scene& s, GameUi& ui);
/// Hands the built UI to the controller's fields, as the game scene does; what was not built is left
/// as it is.
void wireUi(display& d, const GameUi& ui);
}  // namespace staza1_ui
