/*
 * Maps material names to the controller's total fields and fills those totals from the inventory's
 * slots, with `of` as the one place that pairs a name with its field.
 */
#include "game/crafting_totals.hpp"

#include "game/display.hpp"
#include "game/recipes.hpp"
#include "game/slot_record.hpp"

namespace crafting_totals {

int* of(display& d, const std::string& material) {
  // Must stand in the order of `kCraftingMaterials`, because the loop below uses one index for
  // both.
  int* totals[] = {&d.woodCountInInventory,    &d.psenicaCountInInventory, &d.barutCountInInventory,
                   &d.ironCountInInventory,    &d.sandCountInInventory,    &d.stoneCountInInventory,
                   &d.goldCountInInventory,    &d.diamondCountInInventory, &d.coalCountInInventory,
                   &d.woolCountInInventory};
  for (size_t i = 0; i < kCraftingMaterials.size(); ++i)
    if (material == kCraftingMaterials[i]) return totals[i];
  return nullptr;
}

int countIn(const Inventory& inventory, const std::string& material) {
  int n = 0;
  for (int i = 0; i < Inventory::kSlots; ++i)
    if (inventory.itemName[size_t(i)] == material) n += inventory.itemValue[size_t(i)];
  return n;
}

void clear(display& d) {
  for (const char* m : kCraftingMaterials) *of(d, m) = 0;
}

void recount(display& d, const Inventory& inventory) {
  // Cleared first because the loop adds slot by slot: wood slots of 5 and 3 give 8, and a second
  // recount must not make it 16.
  clear(d);
  for (int i = 0; i < Inventory::kSlots; ++i)
    if (int* total = of(d, inventory.itemName[size_t(i)])) *total += inventory.itemValue[size_t(i)];
}

void recountOne(display& d, const Inventory& inventory, const std::string& material) {
  if (int* total = of(d, material)) *total = countIn(inventory, material);
}

}  // namespace crafting_totals
