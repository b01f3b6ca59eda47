/*
 * Keeps visible recipe buttons in step with what the character carries. redrawTable first recounts
 * the totals, then draws the buttons from them, so the order matters; redrawShown picks the lists
 * whose panel is shown and leaves the others alone.
 */
#include "game/recipe_list.hpp"

#include "engine/object.hpp"
#include "game/character.hpp"
#include "game/crafting_totals.hpp"
#include "game/display.hpp"
#include "game/recipes.hpp"

namespace recipe_list {

void redrawTable(display& d) {
  if (Character* holder = d.character())
    crafting_totals::recount(d, holder->carried());
  else
    crafting_totals::clear(d);

  Object* panel = d.craftingInventory.get();
  Object* holderOfList = panel ? panel->child(1) : nullptr;
  Object* list = holderOfList ? holderOfList->child(0) : nullptr;
  if (!list) return;
  for (int i = 0; i < list->childCount(); ++i) {
    Object* button = list->child(i);
    RecipeNeeds* needs = button ? button->get<RecipeNeeds>() : nullptr;
    // An amount under 1 is skipped because drawRecipeButton divides by it.
    if (!needs || needs->needValue < 1) continue;
    const int* total = crafting_totals::of(d, needs->needItem);
    // A material without a total leaves its button as it was.
    if (!total) continue;
    drawRecipeButton(*button, needs->needValue, *total);
  }
}

void redrawShown(display& d) {
  if (Object* table = d.craftingInventory.get(); table && table->shownSelf()) redrawTable(d);
  Character* holder = d.character();
  if (Object* own = holder ? holder->ownCraftingInventory().get() : nullptr; own && own->shownSelf())
    holder->loadCraftingItemsSelf();
}

}  // namespace recipe_list
