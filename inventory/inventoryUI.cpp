// The slot buttons: selecting a slot on the short bar, and moving items between slots by dragging
// (within the player's slots, within the chest the panel shows, or between the two).
#include "inventory/inventoryUI.hpp"

#include <string>

#include "engine/fields.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/action_buttons.hpp"
#include "game/display.hpp"
#include "game/drag_state.hpp"
#include "game/character.hpp"
#include "game/chest_holder.hpp"

namespace {
constexpr const char* kChestPanelName = "ChestInventory";

bool isChestSlotButton(const Object& button) {
  const Object* parent = button.parent();
  return parent && parent->name == kChestPanelName;
}

/// The chest that moves to and from the chest panel act on: the chest the panel shows (the one the
/// character stood at when the long inventory opened), and only while the character stands at a
/// chest. Without a record of the shown chest, the chest at hand.
ChestHolder* chestOfMove(const display& d, const Character& holder) {
  Object* atHand = holder.chestAtHand().get();
  if (!atHand) return nullptr;
  Object* chestObject = atHand;
  if (Object* panel = d.chestInventory.get())
    if (ChestPanel* p = panel->get<ChestPanel>(); p && p->shownChest) chestObject = p->shownChest.get();
  return chestObject->get<ChestHolder>();
}
bool touchWentDown() {
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}
}  // namespace

void inventoryUI::fields(Fields& f) const { f.add("invNumber", invNumber); }

bool inventoryUI::isChestSlot() const { return isChestSlotButton(object()); }

void inventoryUI::OnButtonPressed() {
  display* d = display::main();
  if (!d || !touchWentDown()) return;  // a hotkey presses the button without a finger to follow
  Object* iconChild = object().child(0);
  Image* icon = iconChild ? iconChild->get<Image>() : nullptr;
  drag_state::begin(*d, invNumber, object(), icon ? icon->sprite : d->blankTrans);
}

void inventoryUI::onClickShortInventory() {
  display* d = display::main();
  if (!d) return;
  action_buttons::select(*d, invNumber);
  if (Object* frame = d->invSelect.get()) frame->setLocalPosition(object().localPosition());
}

void inventoryUI::update() {
  if (Input::touchCount() < 1) return;
  const Touch& touch = Input::getTouch(0);
  if (touch.phase != TouchPhase::Ended) return;
  display* d = display::main();
  if (!d) return;
  drag_state::hideIndicator(*d);
  // Only the button under the lifted finger acts; it is matched by name.
  for (Object* hit : Ui::hitTest(object().scene(), touch.position))
    if (hit->name == object().name) {
      finishMove();
      return;
    }
}

void inventoryUI::lateUpdate() {
  // A move ends with the touch that made it, wherever it was lifted: a later tap on a slot or on the
  // toggle button must not finish an old move.
  if (Input::touchCount() < 1 || Input::getTouch(0).phase != TouchPhase::Ended) return;
  if (display* d = display::main()) drag_state::end(*d, true);
}

void inventoryUI::finishMove() {
  display* d = display::main();
  if (!d || !drag_state::active(*d)) return;
  Object* source = d->movObjectButton.get();
  if (!source || source == &object()) return;
  Character* holder = d->character();
  if (!holder) return;

  const bool fromChest = isChestSlotButton(*source), toChest = isChestSlot();
  ChestHolder* box = fromChest || toChest ? chestOfMove(*d, *holder) : nullptr;
  if ((fromChest || toChest) && !box) return;  // no chest at hand
  const int s = d->movObjectIndex, t = invNumber;
  auto inRange = [](bool chestSide, int slot) { return chestSide ? ChestSlots::valid(slot) : Inventory::valid(slot); };
  if (!inRange(fromChest, s) || !inRange(toChest, t)) {
    Log::warn("INVENTORY", "a move between slots " + std::to_string(s) + " and " + std::to_string(t) +
                               " names a slot that does not exist; nothing moved");
    return;
  }
  SlotRef from = fromChest ? box->storedSlots().slot(s) : holder->carried().slot(s);
  SlotRef to = toChest ? box->storedSlots().slot(t) : holder->carried().slot(t);
  if (from.count < 1) return;  // nothing to move

  exchangeSlots(from, to);
  // Both sides are drawn from their records, so the buttons always show what the slots hold.
  if (fromChest || toChest) box->LoadItems();
  if (!fromChest) holder->redrawSlot(s);
  if (!toChest) holder->redrawSlot(t);
  d->setActiveUIButtons();
  drag_state::end(*d, fromChest);
}
