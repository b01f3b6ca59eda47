// The catalogue and the lookups derived from it: mining drops, tools, save indices, pickup names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/catalogue.hpp"

namespace {

TEST(Catalogue, HoldsEveryIndexOnceAsAnItemOrAWorldObject) {
  // The 13 indices that exist only in the world and have no item. Adding an entry means updating
  // this set or the item count below.
  const std::set<int> worldObjects = {11, 12, 25, 32, 40, 43, 48, 49, 50, 51, 54, 55, 62};
  ASSERT_EQ(catalogue::entries().size(), size_t(catalogue::kCount));
  int items = 0;
  std::set<std::string> blockNames, itemNames;
  for (int k = 0; k < catalogue::kCount; ++k) {
    const catalogue::Entry* e = catalogue::entry(k);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->index, k);
    EXPECT_EQ(e->isItem(), !worldObjects.count(k)) << k;
    EXPECT_EQ(e->item.empty(), !e->isItem()) << k;
    // `insert` reports false for a name already in the set. Names must be unique because the
    // lookups go from name to index.
    EXPECT_TRUE(blockNames.insert(std::string(e->block)).second) << "block name twice: " << e->block;
    if (e->isItem()) {
      ++items;
      EXPECT_TRUE(itemNames.insert(std::string(e->item)).second) << "item name twice: " << e->item;
      EXPECT_EQ(catalogue::indexOfItem(e->item), k);
    }
  }
  // 74 indices less the 13 world objects.
  EXPECT_EQ(items, 61);
  // One step outside the range at either end gives null, so callers must check before using the
  // entry.
  EXPECT_EQ(catalogue::entry(-1), nullptr);
  EXPECT_EQ(catalogue::entry(74), nullptr);
  EXPECT_EQ(catalogue::indexOfItem("Wood"), -1) << "names are case-sensitive";
}

TEST(Catalogue, NamedIndicesNameTheirBlocks) {
  namespace id = catalogue::id;
  const std::pair<int, const char*> named[] = {
      {id::kDirt, "dirt"},         {id::kLeaves, "leaves"},       {id::kWood, "wood"},
      {id::kApple, "apple"},       {id::kAppleGolden, "appleGolden"}, {id::kStone, "stone"},
      {id::kWater, "water"},       {id::kGrass, "grass"},         {id::kGrana, "grana"},
      {id::kCarrot, "carrot"},     {id::kPsenica, "psenica"},     {id::kChicken, "chicken"},
      {id::kBarut, "barut"},       {id::kBedrock, "bedrock"},     {id::kCoal, "coal"},
      {id::kFence2, "fence2"},     {id::kStoneFence2, "stoneFence2"}, {id::kTrava, "trava"},
      {id::kGrassSnow, "grassSnow"}, {id::kGranaDead, "granaDead"}, {id::kLeaves2, "leaves2"},
      {id::kGranaDesert, "granaDesert"}, {id::kSheep, "sheep"},   {id::kPig, "pig"},
      {id::kZombie1, "zombie1"},   {id::kWool, "wool"},           {id::kSponge, "sponge"},
  };
  // Each constant is checked through the block name it leads to, so one that slipped to a
  // neighbouring index fails here.
  for (auto [index, block] : named) EXPECT_EQ(catalogue::blockName(index), block) << index;
}

TEST(Catalogue, TagsTheFoodTheWeaponsAndTheBlocksThatOthersRecognise) {
  // Food must carry the tag, be barred from placing and heal, all three together.
  for (int k : {4, 5, 15, 20, 26, 66}) {
    EXPECT_EQ(catalogue::entry(k)->tag, "hrana") << k;
    EXPECT_TRUE(catalogue::neverPlaced(k));
    EXPECT_GT(catalogue::entry(k)->heal, 0);
  }
  for (int k : {58, 59, 60, 61}) {
    EXPECT_EQ(catalogue::entry(k)->tag, "weapon") << k;
    EXPECT_TRUE(catalogue::neverPlaced(k));
  }
  // The carrot heals like food yet has another tag and can be placed, so none of the three
  // properties may be derived from another.
  EXPECT_NE(catalogue::entry(18)->tag, "hrana") << "a carrot is planted";
  EXPECT_FALSE(catalogue::neverPlaced(18));
  EXPECT_EQ(catalogue::entry(18)->heal, 20);
  EXPECT_TRUE(catalogue::neverPlaced(29)) << "gunpowder is never placed";
  EXPECT_NE(catalogue::entry(1)->tag, "block") << "chests are found by name after the tag test";
  EXPECT_NE(catalogue::entry(21)->tag, "block") << "so are ladders";
  EXPECT_EQ(catalogue::entry(17)->tag, "block");
  EXPECT_EQ(catalogue::entry(8)->tag, "Untagged");
}

// Drops are looked up by the full created name, suffix included: "stone(Clone)" gives 6 but plain
// "stone" gives -1, which means no drop. Several blocks may share one drop, as grass, dirt and
// snowy grass all give 0.
TEST(Catalogue, MiningDropsByCreatedName) {
  struct Case {
    const char* name;
    int drop;
  } cases[] = {
      {"grass(Clone)", 0},     {"dirt(Clone)", 0},       {"grassSnow(Clone)", 0}, {"ice(Clone)", 8},
      {"stone(Clone)", 6},     {"leaves(Clone)", 2},     {"leaves2(Clone)", 52},  {"wood(Clone)", 3},
      {"chicken(Clone)", 26},  {"sheep(Clone)", 26},     {"pig(Clone)", 26},      {"grana(Clone)", 13},
      {"carrot(Clone)", 18},   {"sponge(Clone)", 73},    {"bedrock(Clone)", -1},  {"zombie1(Clone)", -1},
      {"trava(Clone)", -1},    {"granaDead(Clone)", -1}, {"fence2(Clone)", -1},   {"stoneFence2(Clone)", -1},
      {"tree(Clone)", -1},     {"barut(Clone)", -1},     {"apple(Clone)", -1},    {"stone", -1},
      {"stoneItem(Clone)", -1}, {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(catalogue::miningDrop(c.name), c.drop) << c.name;
}

TEST(Catalogue, PlacingAnItemAndMiningItGivesItBack) {
  for (const catalogue::Entry& e : catalogue::entries()) {
    // World objects have no item to get back, and placeholders are left out of the round trip.
    if (!e.isItem() || e.isPlaceholder()) continue;
    // For wood the trip runs from index 3 to "wood(Clone)" and back to 3, both as the drop and as
    // the saved index.
    std::string placed = catalogue::cloneName(e.block);
    EXPECT_EQ(catalogue::miningDrop(placed), e.index) << placed;
    EXPECT_EQ(catalogue::blockIndexOf(placed), e.index) << placed;
  }
  // Item 0 is picked up as "grass" but its block is "dirt", so the item name and the block name of
  // an index are not interchangeable.
  EXPECT_EQ(catalogue::blockName(0), "dirt") << "placing grass makes dirt";
}

// Names are compared whole: "stepenice2(Clone)" needs Tool::Stone while "stepenice(Clone)" gives
// Tool::None. An unknown name also gives Tool::None, so that answer does not show that the block
// exists.
TEST(Catalogue, ToolsByCreatedName) {
  using catalogue::Tool;
  struct Case {
    const char* name;
    Tool tool;
  } cases[] = {{"stone(Clone)", Tool::Any},       {"cobblestone(Clone)", Tool::Any}, {"fence(Clone)", Tool::Any},
               {"stoneFence(Clone)", Tool::Any},  {"gold(Clone)", Tool::Stone},     {"diamond(Clone)", Tool::Stone},
               {"iron(Clone)", Tool::Stone},      {"ironBlock(Clone)", Tool::Stone}, {"stoneBlock(Clone)", Tool::Stone},
               {"stepenice2(Clone)", Tool::Stone}, {"coal(Clone)", Tool::None},     {"dirt(Clone)", Tool::None},
               {"stepenice(Clone)", Tool::None},  {"unknown(Clone)", Tool::None}};
  for (const Case& c : cases) EXPECT_EQ(catalogue::toolToMine(c.name), c.tool) << c.name;
}

// The saved index is not the mining drop. Grass is saved as 12 but drops 0, and a chicken is saved
// as 25 but drops 26. Using one lookup for the other would change the world on loading. A
// catalogue name alone is not enough either, as "barut(Clone)" gives -1.
TEST(Catalogue, SaveIndicesOfWorldObjects) {
  struct Case {
    const char* name;
    int index;
  } cases[] = {{"grass(Clone)", 12}, {"dirt(Clone)", 0},  {"tree(Clone)", 11},   {"chicken(Clone)", 25},
               {"bedrock(Clone)", 32}, {"fence2(Clone)", 40}, {"ice(Clone)", 50}, {"zombie1(Clone)", 62},
               {"barut(Clone)", -1}, {"woodItem(Clone)", -1}, {"grass", -1}};
  for (const Case& c : cases) EXPECT_EQ(catalogue::blockIndexOf(c.name), c.index) << c.name;
}

TEST(Catalogue, PickupsByDropName) {
  struct Case {
    const char* name;
    const char* item;
    int index;
  } cases[] = {{"woodItem(Clone)", "wood", 3},   {"grassItem(Clone)", "grass", 0}, {"breadItem(Clone)", "bread", 20},
               {"spongeItem(Clone)", "sponge", 73}, {"eggItem(Clone)", "egg", 15}};
  for (const Case& c : cases) {
    auto p = catalogue::pickupOf(c.name);
    // Stops the test on a missing result, since reading an empty optional is undefined.
    ASSERT_TRUE(p.has_value()) << c.name;
    EXPECT_EQ(p->name, c.item);
    EXPECT_EQ(p->index, c.index);
  }
  // A pickup needs both "Item" and "(Clone)" in its name; the first two lack one of them. The
  // zombie and the tree have the right form but are world objects without an item.
  for (const char* none : {"wood(Clone)", "woodItem", "zombie1Item(Clone)", "treeItem(Clone)", ""})
    EXPECT_FALSE(catalogue::pickupOf(none).has_value()) << none;
  // The drop name comes without "(Clone)", which is present only on the created object. An index
  // without an item gives an empty name.
  EXPECT_EQ(catalogue::dropName(3), "woodItem");
  EXPECT_EQ(catalogue::dropName(62), "");
}

}  // namespace
