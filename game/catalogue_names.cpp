// The names a player reads: what a recipe makes, what a refused craft lacks.
#include <array>

#include "game/catalogue.hpp"

namespace catalogue {
namespace {
// By item index; world objects that are no item are named too, as a player would call them.
constexpr std::array<std::string_view, kCount> kShownNames = {
    "Dirt",          "Chest",         "Leaves",         "Wood",           "Apple",            // 0-4
    "Golden apple",  "Stone",         "Lava",           "Water",          "Torch",            // 5-9
    "Crafting table", "Tree",         "Grass",          "Sapling",        "Sand",             // 10-14
    "Egg",           "Planks",        "Door",           "Carrot",         "Wheat",            // 15-19
    "Bread",         "Ladder",        "Wooden stairs",  "Bookshelf",      "Sign",             // 20-24
    "Chicken",       "Meat",          "Bed",            "Note block",     "Gunpowder",        // 25-29
    "TNT",           "Gold ore",      "Bedrock",        "Diamond ore",    "Iron ore",         // 30-34
    "Iron block",    "Diamond block", "Gold block",     "Coal ore",       "Fence",            // 35-39
    "Fence rail",    "Anvil",         "Stone fence",    "Stone fence rail", "Cactus",         // 40-44
    "Sandstone",     "Hay bale",      "Iron bars",      "Tall grass",     "Snowy grass",      // 45-49
    "Ice",           "Dead bush",     "Dry leaves",     "Desert sapling", "Sheep",            // 50-54
    "Pig",           "Stone bricks",  "Trapdoor",       "Stone sword",    "Stone pickaxe",    // 55-59
    "Wooden sword",  "Wooden pickaxe", "Zombie",        "Wool",           "Dark door",        // 60-64
    "Stone stairs",  "Cookie",        "Cobblestone",    "Piston",         "Bricks",           // 65-69
    "Blue glass",    "Red glass",     "Carved sandstone", "Sponge",                           // 70-73
};
}  // namespace

// The position in the table is the only link between a name and its item, so the rows must keep
// the order of the `id` enum: a name put in at the wrong place shifts the ones after it. The
// array's size catches a surplus name when compiling, but a missing one just leaves an empty name
// at the end.
std::string_view shownName(int index) {
  // Tested before the cast, since -1 as a `size_t` would be a huge index. 73 still gives "Sponge";
  // 74 gives an empty view.
  if (index < 0 || index >= kCount) return {};
  // The view points at a string literal, so it stays valid for the whole run.
  return kShownNames[size_t(index)];
}

}  // namespace catalogue
