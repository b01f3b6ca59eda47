#pragma once
// The catalogue: every item kind and world object by item index, in one table. The template tables of
// the game scene, the drops of mining, the block indices of the saved game and the names of pickups
// are all read from it, so a name or a number lives in exactly one place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

/// Item indices run from 0 to 73; both template tables have this many entries.
constexpr int kCount = 74;

/// The item index of every entry, named after its block template: `id::kGrass` is the grass block (12);
/// the "grass" item that dirt gives is `id::kDirt` (0).
namespace id {
enum : int {
  kDirt, kChest, kLeaves, kWood, kApple, kAppleGolden, kStone, kLava, kWater, kTorch,                     // 0-9
  kCraftingTable, kTree, kGrass, kGrana, kSand, kEgg, kWood2, kDoor, kCarrot, kPsenica,                   // 10-19
  kBread, kMerdevine, kStepenice, kBookshelf, kSign, kChicken, kChickenEat, kBed, kNoteblock, kBarut,     // 20-29
  kTnt, kGold, kBedrock, kDiamond, kIron, kIronBlock, kDiamondBlock, kGoldBlock, kCoal, kFence,           // 30-39
  kFence2, kAnvil, kStoneFence, kStoneFence2, kCactus, kSandBlock, kSeno, kIronBar, kTrava, kGrassSnow,   // 40-49
  kIce, kGranaDead, kLeaves2, kGranaDesert, kSheep, kPig, kStoneBlock, kTrapdoor, kStoneSword,            // 50-58
  kStonePickaxe, kWoodSword, kWoodPickaxe, kZombie1, kWool, kDoor2, kStepenice2, kCookie, kCobblestone,   // 59-67
  kPiston, kBrick, kGlassBlue, kGlassRed, kSandBlock2, kSponge,                                            // 68-73
};
}  // namespace id
static_assert(id::kSponge + 1 == kCount, "one name for every item index");

/// The entries of the controller's sound table (`display::soundClips`), in table order.
namespace sound {
enum : int {
  kChestOpened, kChestClosed, kBlockBuilt, kObjectMined, kEating, kDoor, kFootsteps, kStoneForming,
  kHurtA, kHurtB, kChicken, kChickenKilled, kPickup, kUnused, kZombieGrowl, kZombieHurt, kPig, kSheep,
  kPigKilled, kSwordBlow,
  kCount  ///< entries in the table
};
}  // namespace sound

/// The pickaxe that mining a block needs: Any = a wooden or stone pickaxe, Stone = a stone pickaxe.
enum class Tool { None, Any, Stone };

/// What sets an entry apart.
enum Flag : unsigned {
  kItem = 1u << 0,         ///< an item kind (it can lie in an inventory); otherwise a world object only
  kPlaceholder = 1u << 1,  ///< its block entry is never created: only its name and tag exist
  kFood = 1u << 2,         ///< the block entry carries "hrana": eaten, never placed
  kWeapon = 1u << 3,       ///< the block entry carries "weapon": tools and swords, never placed
};

/// One index of the catalogue.
struct Entry {
  int index;
  /// The item name ("grass", "wood"); empty for a world object that is no item.
  std::string_view item;
  /// The block template's name: what placing the item creates and what the terrain places.
  std::string_view block;
  /// The block template's tag: "block", "Untagged", "hrana" or "weapon".
  std::string_view tag;
  Tool tool;
  unsigned flags;
  /// The item index that mining a created block of this entry drops; -1 when it drops nothing of its own.
  int minedDrop;
  /// Health that eating the item restores (0 for anything that is not eaten).
  int heal;

  bool isItem() const { return flags & kItem; }
  bool isPlaceholder() const { return flags & kPlaceholder; }
};

/// The entry of an item index, or nullptr outside 0..73.
const Entry* entry(int index);
/// Every entry, in index order.
const std::vector<Entry>& entries();

/// The item name of an index ("" for world objects and out of range).
std::string itemName(int index);
/// The block template's name of an index ("" out of range).
std::string blockName(int index);
/// The item-drop template's name of an item index: the item name followed by "Item"; "" for no item.
std::string dropName(int index);
/// The name a player reads for an index ("Crafting table" for 10, "Planks" for "wood2"); "" out of range.
std::string_view shownName(int index);
/// The item index of an item name, or -1.
int indexOfItem(std::string_view itemName);

/// The name of an object created from a template: the template's name followed by "(Clone)".
std::string cloneName(std::string_view templateName);

/// Mining: the item index that a created block of this object name drops ("stone(Clone)" gives 6,
/// "dirt(Clone)" and "grass(Clone)" give 0, "ice(Clone)" gives 8), or -1 when it drops nothing of its
/// own (bedrock, the zombie, tufts, fence pieces, names of no block).
int miningDrop(const std::string& objectName);
/// Mining: the pickaxe that a created block of this object name needs.
Tool toolToMine(const std::string& objectName);

/// Saving: the block index of a created block's object name ("dirt(Clone)" gives 0, "grass(Clone)" 12),
/// or -1 for names that no block template of the world makes (placeholders included).
int blockIndexOf(const std::string& objectName);

/// Picking up: what a created item drop of this object name gives.
struct Pickup {
  std::string name;  ///< the item name
  int index;         ///< the item index
};
/// "woodItem(Clone)" gives {"wood", 3}; names of no item drop give nothing.
std::optional<Pickup> pickupOf(const std::string& objectName);

/// True for items whose block entry carries "hrana" or "weapon": a touch never places them.
bool neverPlaced(int index);

}  // namespace catalogue
