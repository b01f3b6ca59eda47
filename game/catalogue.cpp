/*
 * Holds one row for each item index and answers questions about names, drops, tools and pickups
 * from it. On first use table() copies the raw rows and fills in the drops written as `own`;
 * lookups() then builds its name maps from that resolved copy. Queries by index go straight to a
 * row, while queries by object name first find the index in a map. Neither result changes once
 * built, so the queries can come in any order.
 */
#include "game/catalogue.hpp"

#include <unordered_map>

namespace catalogue {
namespace {
// Entries keep string_views, which is sound because these tags and the names in the table are
// literals that live as long as the program.
constexpr std::string_view B = "block", U = "Untagged", H = "hrana", W = "weapon";
constexpr Tool none = Tool::None, any = Tool::Any, stone = Tool::Stone;
constexpr unsigned I = kItem, P = kPlaceholder, F = kFood, X = kWeapon;
// Differs from -1, which means no drop at all; table() replaces it before any query can see it.
constexpr int own = -2;  // mining drops the entry's own item

// index, item name, block template, tag, tool, flags, mined drop, heal
const std::vector<Entry> kTable = {
    {0, "grass", "dirt", B, none, I, own, 0},
    {1, "chest", "chest", U, none, I, own, 0},
    {2, "leaves", "leaves", B, none, I, own, 0},  // 1 in 10 the sapling instead (mining's rule)
    {3, "wood", "wood", B, none, I, own, 0},
    {4, "apple", "apple", H, none, I | P | F, -1, 10},
    {5, "appleGolden", "appleGolden", H, none, I | P | F, -1, 20},
    {6, "stone", "stone", B, any, I, own, 0},
    {7, "lava", "lava", B, none, I, own, 0},
    {8, "water", "water", U, none, I, own, 0},
    {9, "torch", "torch", U, none, I, own, 0},
    {10, "craftingTable", "craftingTable", B, none, I, own, 0},
    {11, "", "tree", U, none, 0, -1, 0},  // a restored tree: a container of wood and leaves
    {12, "", "grass", B, none, 0, 0, 0},
    {13, "grana", "grana", U, none, I, own, 0},
    {14, "sand", "sand", B, none, I, own, 0},
    {15, "egg", "egg", H, none, I | P | F, -1, 15},
    {16, "wood2", "wood2", B, none, I, own, 0},
    {17, "door", "door", B, none, I, own, 0},
    {18, "carrot", "carrot", U, none, I, own, 20},  // a crop and a food, without "hrana"
    {19, "psenica", "psenica", U, none, I, own, 0},
    {20, "bread", "bread", H, none, I | P | F, -1, 20},
    {21, "merdevine", "merdevine", U, none, I, own, 0},
    {22, "stepenice", "stepenice", B, none, I, own, 0},
    {23, "bookshelf", "bookshelf", B, none, I, own, 0},
    {24, "sign", "sign", U, none, I, own, 0},
    {25, "", "chicken", U, none, 0, 26, 0},
    {26, "chickenEat", "chickenEat", H, none, I | P | F, -1, 30},
    {27, "bed", "bed", B, none, I, own, 0},
    {28, "noteblock", "noteblock", B, none, I, own, 0},
    {29, "barut", "barut", H, none, I | P, -1, 0},  // gunpowder: tagged so that it is never placed
    {30, "tnt", "tnt", B, none, I, own, 0},
    {31, "gold", "gold", B, stone, I, own, 0},
    {32, "", "bedrock", B, none, 0, -1, 0},
    {33, "diamond", "diamond", B, stone, I, own, 0},
    {34, "iron", "iron", B, stone, I, own, 0},
    {35, "ironBlock", "ironBlock", B, stone, I, own, 0},
    {36, "diamondBlock", "diamondBlock", B, stone, I, own, 0},
    {37, "goldBlock", "goldBlock", B, stone, I, own, 0},
    {38, "coal", "coal", B, none, I, own, 0},
    {39, "fence", "fence", B, any, I, own, 0},
    {40, "", "fence2", U, none, 0, -1, 0},
    {41, "anvil", "anvil", B, none, I, own, 0},
    {42, "stoneFence", "stoneFence", B, any, I, own, 0},
    {43, "", "stoneFence2", U, none, 0, -1, 0},
    {44, "cactus", "cactus", B, none, I, own, 0},
    {45, "sandBlock", "sandBlock", B, none, I, own, 0},
    {46, "seno", "seno", B, none, I, own, 0},
    {47, "ironBar", "ironBar", B, none, I, own, 0},
    {48, "", "trava", U, none, 0, -1, 0},  // now and then a carrot or wheat (mining's rule)
    {49, "", "grassSnow", B, none, 0, 0, 0},
    {50, "", "ice", B, none, 0, 8, 0},
    {51, "", "granaDead", U, none, 0, -1, 0},
    {52, "leaves2", "leaves2", B, none, I, own, 0},
    {53, "granaDesert", "granaDesert", U, none, I, own, 0},
    {54, "", "sheep", U, none, 0, 26, 0},
    {55, "", "pig", U, none, 0, 26, 0},
    {56, "stoneBlock", "stoneBlock", B, stone, I, own, 0},
    {57, "trapdoor", "trapdoor", B, none, I, own, 0},
    {58, "stoneSword", "stoneSword", W, none, I | P | X, -1, 0},
    {59, "stonePickaxe", "stonePickaxe", W, none, I | P | X, -1, 0},
    {60, "woodSword", "woodSword", W, none, I | P | X, -1, 0},
    {61, "woodPickaxe", "woodPickaxe", W, none, I | P | X, -1, 0},
    {62, "", "zombie1", U, none, 0, -1, 0},
    {63, "wool", "wool", B, none, I, own, 0},
    {64, "door2", "door2", B, none, I, own, 0},
    {65, "stepenice2", "stepenice2", B, stone, I, own, 0},
    {66, "cookie", "cookie", H, none, I | P | F, -1, 20},
    {67, "cobblestone", "cobblestone", B, any, I, own, 0},
    {68, "piston", "piston", B, none, I, own, 0},
    {69, "brick", "brick", B, none, I, own, 0},
    {70, "glassBlue", "glassBlue", B, none, I, own, 0},
    {71, "glassRed", "glassRed", B, none, I, own, 0},
    {72, "sandBlock2", "sandBlock2", B, none, I, own, 0},
    {73, "sponge", "sponge", B, none, I, own, 0},
};

// Turns `own` into the row's index and leaves other drops alone: stone (6) ends up with 6, the
// grass block (12) keeps 0 and bedrock (32) keeps -1. Code here must read this copy and not
// kTable, or it could hand out -2 as an item index.
const std::vector<Entry>& table() {
  static const std::vector<Entry> resolved = [] {
    std::vector<Entry> t = kTable;
    for (Entry& e : t)
      if (e.minedDrop == own) e.minedDrop = e.index;
    return t;
  }();
  return resolved;
}

/// The name lookups, built once from the table.
struct Lookups {
  std::unordered_map<std::string, int> blockByClone;  // "dirt(Clone)" -> 0 (created blocks only)
  std::unordered_map<std::string, int> itemByName;    // "wood" -> 3
  std::unordered_map<std::string, int> itemByDrop;    // "woodItem(Clone)" -> 3
};

// Item names and block names are separate sets and may clash: item "grass" is index 0, while the
// block named "grass" is 12. So "grassItem(Clone)" leads to 0 and "grass(Clone)" to 12. emplace
// keeps the first entry for a repeated name, so a new row that reuses a name in the same map would
// not be found by it.
const Lookups& lookups() {
  static const Lookups l = [] {
    Lookups out;
    for (const Entry& e : table()) {
      // Placeholders are left out here but not below: "apple(Clone)" is no block, yet
      // "appleItem(Clone)" is still a pickup with index 4.
      if (!e.isPlaceholder()) out.blockByClone.emplace(cloneName(e.block), e.index);
      if (e.isItem()) {
        out.itemByName.emplace(std::string(e.item), e.index);
        out.itemByDrop.emplace(cloneName(std::string(e.item) + "Item"), e.index);
      }
    }
    return out;
  }();
  return l;
}
}  // namespace

const std::vector<Entry>& entries() { return table(); }

// The index is used directly as the position in the table, so rows must stay in index order
// without gaps, and there must be kCount of them. The pointer stays valid for the whole run.
const Entry* entry(int index) {
  if (index < 0 || index >= kCount) return nullptr;
  return &table()[size_t(index)];
}

std::string itemName(int index) {
  const Entry* e = entry(index);
  return e ? std::string(e->item) : std::string();
}

std::string blockName(int index) {
  const Entry* e = entry(index);
  return e ? std::string(e->block) : std::string();
}

// Adding "(Clone)" to this name gives the key that pickupOf() looks up: 3 gives "woodItem", and
// "woodItem(Clone)" leads back to 3. A change to the suffix must be made in lookups() as well.
std::string dropName(int index) {
  const Entry* e = entry(index);
  return e && e->isItem() ? std::string(e->item) + "Item" : std::string();
}

// The map's key is std::string, so the view is copied for the search.
int indexOfItem(std::string_view name) {
  auto it = lookups().itemByName.find(std::string(name));
  return it == lookups().itemByName.end() ? -1 : it->second;
}

// The block and drop maps are keyed with this, so it must match the names that created objects
// really carry.
std::string cloneName(std::string_view templateName) { return std::string(templateName) + "(Clone)"; }

// Matches the whole name, letter case included; a plain "dirt" without the suffix gives -1.
int blockIndexOf(const std::string& objectName) {
  auto it = lookups().blockByClone.find(objectName);
  return it == lookups().blockByClone.end() ? -1 : it->second;
}

// The result is an item index, not the block's own: "sheep(Clone)" is 54 and gives 26. Since -1
// covers both an unknown name and a block without a drop, callers that need to tell them apart
// must ask blockIndexOf().
int miningDrop(const std::string& objectName) {
  int k = blockIndexOf(objectName);
  return k < 0 ? -1 : table()[size_t(k)].minedDrop;
}

// None is also the answer for unknown names, so it doesn't prove that the object is a block that
// can be mined.
Tool toolToMine(const std::string& objectName) {
  int k = blockIndexOf(objectName);
  return k < 0 ? Tool::None : table()[size_t(k)].tool;
}

// Only items are in this map, so the name in the result is never blank. It is copied into the
// Pickup, which the caller then owns.
std::optional<Pickup> pickupOf(const std::string& objectName) {
  auto it = lookups().itemByDrop.find(objectName);
  if (it == lookups().itemByDrop.end()) return std::nullopt;
  return Pickup{std::string(table()[size_t(it->second)].item), it->second};
}

// Goes by the tag and not by the flags or the healing value. Barut (29) is tagged "hrana" without
// kFood and counts as never placed; the carrot (18) heals 20 but is "Untagged", so this returns
// false for it. An index out of range also gives false.
bool neverPlaced(int index) {
  const Entry* e = entry(index);
  return e && (e->tag == H || e->tag == W);
}

}  // namespace catalogue
