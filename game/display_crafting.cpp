// The controller's side of crafting: the material totals and the crafting table's recipe list.
#include <string>

#include "engine/object.hpp"
#include "game/display.hpp"
#include "game/character.hpp"
#include "game/crafting_totals.hpp"
#include "game/recipes.hpp"

void display::loadCraftingItems() {
  // The recount comes first because the buttons below are drawn against these totals; with no
  // character they are cleared instead.
  if (Character* holder = character())
    crafting_totals::recount(*this, holder->carried());
  else
    crafting_totals::clear(*this);

  Object* panel = craftingInventory.get();
  Object* holderOfList = panel ? panel->child(1) : nullptr;
  Object* list = holderOfList ? holderOfList->child(0) : nullptr;
  // The totals are already renewed here, even when there is no list to draw.
  if (!list) return;
  for (int i = 0; i < list->childCount(); ++i) {
    Object* button = list->child(i);
    RecipeNeeds* needs = button ? button->get<RecipeNeeds>() : nullptr;
    // A child without needs, or with a `needValue` of 0 or less, is left as it stands.
    if (!needs || needs->needValue < 1) continue;
    const int* total = crafting_totals::of(*this, needs->needItem);
    if (!total) continue;
    drawRecipeButton(*button, needs->needValue, *total);
  }
}

void display::redrawShownRecipes() {
  // The two tables are tested separately, so both may be redrawn; with both hidden, the totals
  // stay as last counted.
  if (Object* table = craftingInventory.get(); table && table->shownSelf()) loadCraftingItems();
  Character* holder = character();
  if (Object* own = holder ? holder->ownCraftingInventory().get() : nullptr; own && own->shownSelf())
    holder->loadCraftingItemsSelf();
}
