#pragma once
// The game's recipes: every product is made from an amount of one raw material. One table serves the
// recipe buttons (their icon, material and amount), the lists that draw them and the handlers that
// craft.
#include <array>
#include <string>

class Object;
class display;

struct Recipe {
  const char* product;   ///< item name of what is made
  int index;             ///< its item index
  const char* material;  ///< item name of what it takes
  int amount;            ///< how many of the material one product takes (the buttons' `needValue`)
};

/// The crafting table's 38 recipes, for the buttons "invBut1" to "invBut38" in this order.
extern const std::array<Recipe, 38> kTableRecipes;
/// The character's own grid: "invBut1" a chest, "invBut2" a crafting table, both from wood.
extern const std::array<Recipe, 2> kPersonalRecipes;
/// The ten raw materials whose totals the controller keeps while a list is drawn.
extern const std::array<const char*, 10> kCraftingMaterials;

/// The recipe of a button named "invBut<n>" in a list, or nullptr for any other name.
template <size_t N>
const Recipe* recipeOfButton(const std::array<Recipe, N>& list, const std::string& buttonName);

/// What a recipe button takes (its `needItem`) and how many (its `needValue`); the recipe lists read it
/// from the button's component.
class RecipeNeeds {
public:
  virtual ~RecipeNeeds() = default;
  std::string needItem;
  int needValue = 0;
};

/// The opacity of a recipe's icon while it can't be made: faded, yet light enough that the product is
/// still told apart on a small phone (blue from red glass, planks from the door).
inline constexpr float kFadedRecipeAlpha = 0.5f;

/// Draws a recipe button (child 0 the icon, child 1 the text) against the total of its material: with
/// enough, the icon fully opaque and "x" + how many times it can be made; else faded with no text.
void drawRecipeButton(Object& button, int needValue, int total);

// ---- implementation of the template ----
const Recipe* recipeNumbered(const Recipe* list, size_t count, const std::string& buttonName);
template <size_t N>
const Recipe* recipeOfButton(const std::array<Recipe, N>& list, const std::string& buttonName) {
  return recipeNumbered(list.data(), N, buttonName);
}
