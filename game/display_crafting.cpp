// The controller's side of crafting: the material totals and the crafting table's recipe list.
#include <string>

#include "engine/object.hpp"
#include "game/display.hpp"
#include "game/character.hpp"
#include "game/recipes.hpp"

int* display::craftingTotal(const std::string& material) {
  int* totals[] = {&woodCountInInventory,  &psenicaCountInInventory, &barutCountInInventory, &ironCountInInventory,
                   &sandCountInInventory,  &stoneCountInInventory,   &goldCountInInventory,  &diamondCountInInventory,
                   &coalCountInInventory,  &woolCountInInventory};
  for (size_t i = 0; i < kCraftingMaterials.size(); ++i)
    if (material == kCraftingMaterials[i]) return totals[i];
  return nullptr;
}

void display::loadCraftingItems() {
  for (const char* m : kCraftingMaterials) *craftingTotal(m) = 0;
  if (Character* holder = character()) {
    const Inventory& inv = holder->carried();
    for (int i = 0; i < Inventory::kSlots; ++i)
      if (int* total = craftingTotal(inv.itemName[size_t(i)])) *total += inv.itemValue[size_t(i)];
  }

  Object* panel = craftingInventory.get();
  Object* holderOfList = panel ? panel->child(1) : nullptr;
  Object* list = holderOfList ? holderOfList->child(0) : nullptr;
  if (!list) return;
  for (int i = 0; i < list->childCount(); ++i) {
    Object* button = list->child(i);
    RecipeNeeds* needs = button ? button->get<RecipeNeeds>() : nullptr;
    if (!needs || needs->needValue < 1) continue;
    const int* total = craftingTotal(needs->needItem);
    if (!total) continue;
    drawRecipeButton(*button, needs->needValue, *total);
  }
}

void display::redrawShownRecipes() {
  if (Object* table = craftingInventory.get(); table && table->shownSelf()) loadCraftingItems();
  Character* holder = character();
  if (Object* own = holder ? holder->ownCraftingInventory().get() : nullptr; own && own->shownSelf())
    holder->loadCraftingItemsSelf();
}
