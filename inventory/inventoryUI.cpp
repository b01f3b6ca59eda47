// The slot buttons' handlers: selecting a slot and opening the long panel. Moving items between slots
// by dragging (finishing a move, the chest's side panel) comes with the inventory screens.
#include "inventory/inventoryUI.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"
#include "game/character.hpp"

namespace {
constexpr float kCraftingTableReach = 2;
}

void inventoryUI::fields(Fields& f) const { f.add("invNumber", invNumber); }

void inventoryUI::OnButtonPressed() {
  display* d = display::main();
  if (!d) return;
  d->movObjectIndex = invNumber;
  d->movObjectButton = &object();
}

void inventoryUI::onClickShortInventory() {
  display* d = display::main();
  if (!d) return;
  d->globalItemSelected = invNumber;
  d->setActiveUIButtons();
  if (Object* frame = d->invSelect.get()) frame->setLocalPosition(object().localPosition());
}

void inventoryUI::onClickLongActive() {
  display* d = display::main();
  if (!d) return;
  Object* panel = d->longInventory.get();
  if (!panel) return;
  Character* s = d->character();
  Object* own = s ? s->ownCraftingInventory().get() : nullptr;
  Object* table = d->craftingInventory.get();
  if (panel->shownSelf()) {
    panel->hide();
    if (table) table->hide();
    if (own) own->hide();
    return;
  }
  panel->show();
  // The crafting-table panel when a crafting table stands near, else the character's own grid.
  bool nearTable = false;
  if (d->player)
    for (Collider* c : object().scene().physics().overlapCircle(d->player->position().xy(), kCraftingTableReach))
      if (c->object().name == "craftingTable(Clone)") {
        nearTable = true;
        break;
      }
  if (nearTable && table)
    table->show();
  else if (own)
    own->show();
}
