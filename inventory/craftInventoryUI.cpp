// Crafting: a click on a recipe button turns `needValue` of its material into one product.
#include "inventory/craftInventoryUI.hpp"

#include <string>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "game/crafting_totals.hpp"
#include "game/display.hpp"
#include "game/character.hpp"
#include "game/chest_holder.hpp"

namespace {
/// Whether one `product` finds a slot once `amount` of `material` has been taken, lowest slots first:
/// a slot of the product's kind, an empty slot, or the first slot of the material when taking empties it.
bool fitsAfterTaking(const Inventory& inv, const std::string& product, const std::string& material, int amount) {
  for (int i = 0; i < Inventory::kSlots; ++i)
    if (inv.itemName[size_t(i)] == product || inv.empty(i)) return true;
  for (int i = 0; i < Inventory::kSlots; ++i)
    if (inv.itemName[size_t(i)] == material) return inv.itemValue[size_t(i)] <= amount;
  return false;
}

bool amountIsSet(const craftInventoryUI& button) {
  if (button.needValue >= 1) return true;
  Log::warn("CRAFTING", "recipe button \"" + button.object().name + "\" takes no material; it crafts nothing");
  return false;
}
}  // namespace

void craftInventoryUI::fields(Fields& f) const {
  f.add("needItem", needItem);
  f.add("needValue", needValue);
}

void craftInventoryUI::onClickCraftItem() {
  const Recipe* recipe = recipeOfButton(kTableRecipes, object().name);
  display* d = display::main();
  Character* holder = d ? d->character() : nullptr;
  if (!recipe || !d || !holder || !amountIsSet(*this)) return;
  const int* total = crafting_totals::of(*d, recipe->material);
  if (!total || *total < needValue) return;
  // The product must fit before anything is taken.
  if (holder->inputItemInInventory(recipe->product, recipe->index)) holder->minusItemInInventory(recipe->material, needValue);
  d->loadCraftingItems();
}

void craftInventoryUI::onClickCraftItemSelf() {
  const Recipe* recipe = recipeOfButton(kPersonalRecipes, object().name);
  display* d = display::main();
  Character* holder = d ? d->character() : nullptr;
  if (!recipe || !d || !holder || !amountIsSet(*this)) return;
  if (d->woodCountInInventory < needValue) return;
  if (fitsAfterTaking(holder->carried(), recipe->product, recipe->material, needValue)) {
    holder->minusItemInInventory(recipe->material, needValue);
    holder->inputItemInInventory(recipe->product, recipe->index);
  } else {
    // No room even after the wood: adding fails and tells the player so; the wood stays.
    holder->inputItemInInventory(recipe->product, recipe->index);
  }
  holder->loadCraftingItemsSelf();
}
