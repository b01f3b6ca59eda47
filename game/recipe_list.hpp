#pragma once
// The crafting table's recipe list (the buttons under child 0 of child 1 of `craftingInventory`), drawn
// against fresh crafting totals, and the redraw of whichever recipe list is showing when the inventory
// changes. Called through the controller (`display::loadCraftingItems`, `display::redrawShownRecipes`)
// from inventory/ (opening the table, crafting) and player/ (the inventory changing).
class display;

namespace recipe_list {

/// Recounts the ten crafting totals from the character's inventory (all 0 without a character) and
/// redraws the crafting table's recipe buttons.
void redrawTable(display& d);
/// Redraws the recipe list shown beside the long inventory, if any (the crafting table's or the
/// character's own grid), so that a recipe offers and crafts only what the inventory holds.
void redrawShown(display& d);

}  // namespace recipe_list
