#pragma once
// The game scene "Staza1".
#include <array>

class Scene;

/// Builds the game scene in the order its behaviours rely on: the main camera with the controller,
/// the world container, the sky, the characters and the whole UI, and last the terrain generator
/// (which fills the world container when the scene's creation handlers run).
void buildStaza1(Scene& scene);

/// One recipe button of the crafting panels: the product and the raw material it is made of.
struct RecipeSlot {
  const char* product;
  const char* needItem;
  int needValue;
};
/// The crafting table's recipes, buttons "invBut1".."invBut38" in this order.
extern const std::array<RecipeSlot, 38> kTableRecipes;
/// The character's own two recipes, "invBut1" (chest) and "invBut2" (crafting table).
extern const std::array<RecipeSlot, 2> kPersonalRecipes;
