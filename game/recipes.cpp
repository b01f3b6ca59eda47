// The recipe table and how a recipe button is drawn.
#include "game/recipes.hpp"

#include <charconv>

#include "engine/object.hpp"
#include "engine/ui.hpp"

// Amounts a player finds fair: a plank from one log, tools from two or three, furniture from four to
// eight, a block of ore from nine ingots.
const std::array<Recipe, 38> kTableRecipes = {{
    {"door", 17, "wood", 6},          {"chest", 1, "wood", 8},          {"craftingTable", 10, "wood", 4},
    {"torch", 9, "coal", 1},          {"wood2", 16, "wood", 1},         {"bread", 20, "psenica", 3},
    {"merdevine", 21, "wood", 3},     {"stepenice", 22, "wood", 3},     {"bookshelf", 23, "wood", 6},
    {"sign", 24, "wood", 4},          {"bed", 27, "wood", 6},           {"noteblock", 28, "wood", 8},
    {"tnt", 30, "barut", 5},          {"anvil", 41, "iron", 10},        {"sandBlock", 45, "sand", 4},
    {"seno", 46, "psenica", 9},       {"fence", 39, "wood", 2},         {"stoneFence", 42, "stone", 2},
    {"ironBlock", 35, "iron", 9},     {"goldBlock", 37, "gold", 9},     {"diamondBlock", 36, "diamond", 9},
    {"stoneBlock", 56, "stone", 4},   {"ironBar", 47, "iron", 3},       {"trapdoor", 57, "wood", 3},
    {"stoneSword", 58, "stone", 2},   {"stonePickaxe", 59, "stone", 3}, {"woodSword", 60, "wood", 2},
    {"woodPickaxe", 61, "wood", 3},   {"door2", 64, "wood", 6},         {"stepenice2", 65, "stone", 3},
    {"cookie", 66, "psenica", 2},     {"cobblestone", 67, "stone", 1},  {"piston", 68, "stone", 4},
    {"brick", 69, "stone", 4},        {"glassBlue", 70, "sand", 3},     {"glassRed", 71, "sand", 3},
    {"sandBlock2", 72, "sand", 4},    {"sponge", 73, "wool", 4},
}};

// Both rows repeat entries of kTableRecipes, so a changed amount has to be changed in both tables
// to keep the two grids alike.
const std::array<Recipe, 2> kPersonalRecipes = {{{"chest", 1, "wood", 8}, {"craftingTable", 10, "wood", 4}}};

const std::array<const char*, 10> kCraftingMaterials = {"wood", "psenica", "barut", "iron", "sand",
                                                        "stone", "gold", "diamond", "coal", "wool"};

// Turns the number after the prefix into a position in list, counting from 1: "invBut12" gives n =
// 12 and list[11], which in kTableRecipes is the noteblock. The returned pointer points into the
// list and is not owned by the caller.
const Recipe* recipeNumbered(const Recipe* list, size_t count, const std::string& buttonName) {
  const std::string prefix = "invBut";
  // The name must be longer than the prefix, so first below points at a real character.
  if (buttonName.size() <= prefix.size() || buttonName.compare(0, prefix.size(), prefix) != 0) return nullptr;
  const char* first = buttonName.data() + prefix.size();
  const char* last = buttonName.data() + buttonName.size();
  if (*first == '0') return nullptr;  // "invBut01" is no recipe's name
  size_t n = 0;
  auto [end, ec] = std::from_chars(first, last, n);
  // from_chars stops at the first non-digit, so end != last turns away "invBut12a"; ec catches a
  // number too large for size_t, and the range test keeps n - 1 inside the list.
  if (ec != std::errc() || end != last || n < 1 || n > count) return nullptr;
  return &list[n - 1];
}

// needValue must be at least 1, since the total is divided by it. A missing child or component
// only skips its part of the drawing.
void drawRecipeButton(Object& button, int needValue, int total) {
  Object* iconChild = button.child(0);
  Object* textChild = button.child(1);
  Image* icon = iconChild ? iconChild->get<Image>() : nullptr;
  Text* text = textChild ? textChild->get<Text>() : nullptr;
  bool makeable = total >= needValue;
  if (icon) icon->color = Color{1, 1, 1, makeable ? 1.0f : kFadedRecipeAlpha};
  // Whole division drops the remainder: 7 wood at 3 each gives "x2".
  if (text) text->text = makeable ? "x" + std::to_string(total / needValue) : "";
}
