// The slices of the game screen that are built and wired the same way in the game scene and in tests.
#include "content/staza1_ui.hpp"

#include "content/staza1_parts.hpp"
#include "engine/object.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"

namespace {
template <typename T>
void setIfBuilt(Ref<T>& field, T* built) {
  // A null means the slice was not built; assigning it would wipe a reference the controller may
  // already hold.
  if (built) field = built;
}
}  // namespace

namespace staza1_ui {
void buildSlotButtons(Scene& s, GameUi& ui) {
  Sprite blank = SpriteSheet::global().find("ui/blankTrans");
  // Order matters: the short bar supplies slots 1 to 7 and the long inventory 8 to 21, and wireUi
  // copies slotButtons in list order.
  staza1_parts::buildShortBar(s, ui, blank);
  staza1_parts::buildLongInventory(s, ui, blank);
}

// The lists are appended to while the single fields are overwritten, so a second call with the
// same GameUi would list its buttons twice.
void wireUi(display& d, const GameUi& ui) {
  for (Object* b : ui.slotButtons) d.inventoryShortButtons.emplace_back(b);
  if (!ui.slotButtons.empty()) d.blankTrans = SpriteSheet::global().find("ui/blankTrans");
  setIfBuilt(d.invSelect, ui.invSelect);
  setIfBuilt(d.longInventory, ui.longInventory);
  setIfBuilt(d.chestInventory, ui.chestInventory);
  setIfBuilt(d.craftingInventory, ui.craftingInventory);
  for (Object* b : ui.uiButtons) d.uiButtons.emplace_back(b);
  setIfBuilt(d.jumpButton, ui.jumpButton);
  // The list takes the button's parent, not the button, so a pause button without a parent adds
  // nothing.
  if (ui.pauseButton && ui.pauseButton->parent()) d.controlsHiddenAtDeath.emplace_back(ui.pauseButton->parent());
  if (ui.inventoryButton) d.controlsHiddenAtDeath.emplace_back(ui.inventoryButton);
  setIfBuilt(d.pauseUI, ui.pauseUI);
  setIfBuilt(d.gameEndUI, ui.gameEndUI);
  setIfBuilt(d.fadeSleep, ui.fadeSleep);
  setIfBuilt(d.dayText, ui.dayText);
  setIfBuilt(d.clockText, ui.clockText);
  setIfBuilt(d.blockError, ui.blockError);
}
}  // namespace staza1_ui
