// The player's inventory operations: adding, taking and throwing items, with the slot buttons kept in
// step with the record (child 0 the icon, child 1 the count text).
#include <string>

#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "game/catalogue.hpp"
#include "game/crafting_totals.hpp"
#include "game/display.hpp"
#include "game/recipes.hpp"
#include "player/stick.hpp"

namespace {
const char* const kInventoryFull = "You don't have free space in inventory!";

// The list of buttons has its own length, so a slot the record accepts may have no button here.
// That gives null, which setCountText takes as nothing to write.
Object* slotButton(display& d, int slot) {
  if (slot < 0 || size_t(slot) >= d.inventoryShortButtons.size()) return nullptr;
  return d.inventoryShortButtons[size_t(slot)].get();
}

void setCountText(Object* button, const std::string& text) {
  Object* count = button ? button->child(1) : nullptr;
  if (Text* t = count ? count->get<Text>() : nullptr) t->text = text;
}

/// The selected slot, or -1 (with a log line) when the selection names no slot.
int selectedSlot(const display& d) {
  int g = d.globalItemSelected;
  if (Inventory::valid(g)) return g;
  Log::warn("INVENTORY", "selected slot " + std::to_string(g) + " is out of range");
  return -1;
}

}  // namespace

// The record is cleared first because redrawSlot draws whatever the record holds at that moment.
void stick::emptySlot(int slot) {
  inventory.clearUsedUp(slot);
  redrawSlot(slot);
}

void stick::inventoryChanged() {
  display* d = display::main();
  if (!d) return;
  d->setActiveUIButtons();
  d->redrawShownRecipes();
}

void stick::redrawSlot(int slot) {
  display* d = display::main();
  if (!d || !Inventory::valid(slot)) return;
  drawSlotButton(*d, slotButton(*d, slot), inventory.itemName[size_t(slot)], inventory.itemValue[size_t(slot)],
                 inventory.itemIndex[size_t(slot)]);
}

bool stick::inputItemInInventory(const std::string& name, int index, bool playSound) {
  if (name.empty()) {
    Log::warn("INVENTORY", "an item without a name was not added");
    return false;
  }
  display* d = display::main();

  // The same kind first, wherever it sits; its index stays as it was.
  int slot = -1;
  for (int i = 0; i < Inventory::kSlots && slot < 0; ++i)
    if (inventory.itemName[size_t(i)] == name) slot = i;

  if (slot < 0) {
    for (int i = 0; i < Inventory::kSlots && slot < 0; ++i)
      if (inventory.empty(i)) slot = i;
    if (slot < 0) {
      if (d) d->postMessage(kInventoryFull);
      return false;
    }
    inventory.itemName[size_t(slot)] = name;
    inventory.itemIndex[size_t(slot)] = index;
  }
  inventory.itemValue[size_t(slot)] += 1;
  redrawSlot(slot);

  if (playSound && d) d->playSound(catalogue::sound::kPickup, channel(1));
  inventoryChanged();
  return true;
}

bool stick::inputItemInInventory(const std::string& name, int index) {
  return inputItemInInventory(name, index, false);
}

void stick::minusItemInInventory() {
  display* d = display::main();
  if (!d) return;
  int g = selectedSlot(*d);
  if (g < 0) return;
  // No check for an empty slot: taking from one leaves it empty with index -1.
  inventory.itemValue[size_t(g)] -= 1;
  setCountText(slotButton(*d, g), std::to_string(inventory.itemValue[size_t(g)]));
  if (inventory.itemValue[size_t(g)] <= 0) emptySlot(g);
  inventoryChanged();
}

void stick::minusItemInInventory(const std::string& name, int size) {
  display* d = display::main();
  int m = size;
  for (int i = 0; i < Inventory::kSlots && m >= 1; ++i) {
    if (inventory.itemName[size_t(i)] != name) continue;
    int c = inventory.itemValue[size_t(i)];
    inventory.itemValue[size_t(i)] = c > m ? c - m : 0;
    if (d) setCountText(slotButton(*d, i), std::to_string(inventory.itemValue[size_t(i)]));
    m -= c;
    if (inventory.itemValue[size_t(i)] < 1) emptySlot(i);
  }
  inventoryChanged();
}

void stick::DropItem() {
  display* d = display::main();
  if (!d) return;
  int g = selectedSlot(*d);
  if (g < 0) return;
  if (inventory.empty(g)) return;

  int k = inventory.itemIndex[size_t(g)];
  const Template* tpl = d->itemTemplate(k);
  if (!tpl) {
    Log::warn("INVENTORY", "no item drop for item index " + std::to_string(k) + "; nothing thrown");
    return;
  }
  bool facingRight = object().localScale().x > 0;
  Vec3 at = object().position();
  Object& drop = object().scene().instantiate(*tpl, Vec2(at.x + (facingRight ? 1.0f : -1.0f), at.y));
  // Thrown items belong to the world container, so the saved game keeps them.
  if (Object* folder = d->blocksFolder.get()) drop.setParent(folder, true);
  drop.show();
  if (RigidBody* rb = drop.get<RigidBody>()) rb->setVelocity({facingRight ? 5.0f : -5.0f, -10.0f});
  minusItemInInventory();
}

void stick::loadCraftingItemsSelf() {
  display* d = display::main();
  if (!d) return;
  crafting_totals::recountOne(*d, inventory, "wood");  // the other nine stay as the table's list left them

  Object* grid = craftingInventorySelf.get();
  if (!grid) return;
  for (int i = 0; i < 2 && i < grid->childCount(); ++i) {
    Object* button = grid->child(i);
    RecipeNeeds* needs = button ? button->get<RecipeNeeds>() : nullptr;
    if (!needs || needs->needValue < 1 || needs->needItem != "wood") continue;
    drawRecipeButton(*button, needs->needValue, d->woodCountInInventory);
  }
}
