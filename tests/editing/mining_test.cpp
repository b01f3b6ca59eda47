// Mining by touch: drops from the catalogue, tools and their messages, reach, the kinds with rules of
// their own (leaves, animals, ground with plants and finds, crops, tufts, chests), and the sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "editing/mining.hpp"
#include "tests/editing/world_edit_fixture.hpp"

using namespace world_edit_test;
using test_draws::After;
using test_draws::Draw;
using test_draws::ScriptedRandom;
using test_draws::whole;

namespace {

constexpr int kMinedSound = 3;
const Vec2 kCell00{0, 0};
/// The sideways part of a mined drop's push, drawn for each pushed drop (its value does not matter).
const Draw kPush = test_draws::real(-30, 30, 0);

/// The drop lies 0.3 under the mined object, outside the world container, and got the one push
/// (r, 180) with r from -30 to 30, or none.
void expectDrop(Object* drop, Vec2 minedAt, bool pushed, float above = -0.3f) {
  ASSERT_NE(drop, nullptr);
  EXPECT_NEAR(drop->position().x, minedAt.x, 1e-4f);
  EXPECT_NEAR(drop->position().y, minedAt.y + above, 1e-4f);
  EXPECT_EQ(drop->parent(), nullptr);
  EXPECT_TRUE(drop->shown());
  Vec2 force = drop->get<RigidBody>()->pendingForce;
  if (pushed) {
    EXPECT_FLOAT_EQ(force.y, 180);
    EXPECT_GE(force.x, -30);
    EXPECT_LE(force.x, 30);
  } else {
    EXPECT_EQ(force, (Vec2{0, 0}));
  }
}

// ---- the drop of each kind comes from the catalogue --------------------------------------------------

struct DropCase {
  int block;  // block index of the mined object
  int drop;   // item index of its drop
};

std::ostream& operator<<(std::ostream& os, const DropCase& c) { return os << catalogue::blockName(c.block); }

class MinedDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(MinedDrop, CreatedUnderItAndTheObjectGoes) {
  EditWorld w;
  w.build();
  w.hold(59);  // a stone pickaxe mines everything
  ObjectRef o = &w.block(GetParam().block, 0, 0);
  const std::string name = o->name;
  w.press(kCell00);
  EXPECT_FALSE(o) << name << " is removed";
  auto drops = w.drops(GetParam().drop);
  ASSERT_EQ(drops.size(), 1u) << name;
  expectDrop(drops[0], kCell00, true);
  EXPECT_EQ(w.sounds(), std::vector<int>{kMinedSound});
  w.lift();
  EXPECT_EQ(w.count(name), 0);
  EXPECT_EQ(w.heldCount(), 1) << "mining takes nothing from the slot";
}

INSTANTIATE_TEST_SUITE_P(Mining, MinedDrop,
                         ::testing::Values(DropCase{0, 0},    // dirt gives the "grass" item
                                           DropCase{12, 0},   // grass
                                           DropCase{49, 0},   // snowy grass
                                           DropCase{50, 8},   // ice gives water
                                           DropCase{3, 3},    // wood
                                           DropCase{6, 6},    // stone
                                           DropCase{31, 31},  // gold
                                           DropCase{9, 9},    // torch
                                           DropCase{24, 24},  // sign
                                           DropCase{13, 13},  // sapling
                                           DropCase{65, 65},  // stone stairs
                                           DropCase{73, 73}));

// ---- tools ------------------------------------------------------------------------------------------------

struct ToolCase {
  int block;
  int held;              // item index in the selected slot, -1 for an empty slot
  const char* message;   // nullptr: mined
};

std::ostream& operator<<(std::ostream& os, const ToolCase& c) {
  return os << catalogue::blockName(c.block) << " with " << (c.held < 0 ? "nothing" : catalogue::itemName(c.held));
}

class ToolGroups : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolGroups, MinedWithTheRightPickaxeOnly) {
  const ToolCase& c = GetParam();
  EditWorld w;
  w.build();
  if (c.held >= 0) w.hold(c.held);
  ObjectRef o = &w.block(c.block, 0, 0);
  w.touch(kCell00);
  bool mined = c.message == nullptr;
  EXPECT_EQ(!o, mined);
  EXPECT_EQ(w.drops(catalogue::miningDrop(catalogue::blockName(c.block) + "(Clone)")).size(), mined ? 1u : 0u);
  EXPECT_EQ(w.popupShown(), !mined);
  if (!mined) {
    EXPECT_EQ(w.popupText(), c.message);
  }
  EXPECT_EQ(w.sounds(), std::vector<int>{kMinedSound}) << "the sound plays for a refusal too";
}

constexpr int kNone = -1, kWoodPick = 61, kStonePick = 59, kApple = 4;
constexpr const char* kPick = "You have to craft with a pickaxe!";
constexpr const char* kStonePickMsg = "You have to craft with a stone-pickaxe!";

INSTANTIATE_TEST_SUITE_P(
    Mining, ToolGroups,
    ::testing::Values(ToolCase{6, kNone, kPick}, ToolCase{6, kApple, kPick}, ToolCase{6, kWoodPick, nullptr},
                      ToolCase{6, kStonePick, nullptr}, ToolCase{67, kNone, kPick}, ToolCase{67, kWoodPick, nullptr},
                      ToolCase{39, kNone, "You have to craft with a pickaxe"}, ToolCase{39, kWoodPick, nullptr},
                      ToolCase{42, kApple, "You have to craft with a pickaxe"}, ToolCase{42, kStonePick, nullptr},
                      ToolCase{31, kNone, kStonePickMsg}, ToolCase{31, kWoodPick, kStonePickMsg},
                      ToolCase{31, kStonePick, nullptr}, ToolCase{34, kWoodPick, kStonePickMsg},
                      ToolCase{33, kWoodPick, kStonePickMsg}, ToolCase{35, kWoodPick, kStonePickMsg},
                      ToolCase{36, kWoodPick, kStonePickMsg}, ToolCase{37, kWoodPick, kStonePickMsg},
                      ToolCase{56, kWoodPick, kStonePickMsg}, ToolCase{56, kStonePick, nullptr},
                      ToolCase{65, kWoodPick, kStonePickMsg}, ToolCase{38, kNone, nullptr},  // coal by hand
                      ToolCase{16, kNone, nullptr}, ToolCase{63, kApple, nullptr}));

TEST(Mining, AMessageShowingIsNotReplaced) {
  EditWorld w;
  w.build();
  w.d->BlockPostError("earlier");
  w.block(31, 0, 0);
  w.touch(kCell00);
  EXPECT_EQ(w.popupText(), "earlier");
  EXPECT_EQ(w.count("gold(Clone)"), 1);
}

// ---- what is judged at all ----------------------------------------------------------------------------

struct ReachCase {
  float playerHeight;  // straight above the block at (0, 0)
  bool mined;
};

std::ostream& operator<<(std::ostream& os, const ReachCase& c) { return os << "player at height " << c.playerHeight; }

class MineReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(MineReach, OnlyLessThanFourUnits) {
  EditWorld w;
  w.playerAt = {0, GetParam().playerHeight};
  w.build();
  w.block(0, 0, 0);
  w.touch(kCell00);
  EXPECT_EQ(w.count("dirt(Clone)"), GetParam().mined ? 0 : 1);
  EXPECT_EQ(w.sounds().size(), GetParam().mined ? 1u : 0u) << "out of reach plays nothing";
}

INSTANTIATE_TEST_SUITE_P(Mining, MineReach, ::testing::Values(ReachCase{3.99f, true}, ReachCase{4.0f, false}));

TEST(Mining, NeverMinedKindsOnlyPlayTheSound) {
  for (int k : {32, 62, 40, 43}) {  // bedrock, the zombie, the two fence pieces
    EditWorld w;
    w.build();
    w.hold(kStonePick);
    w.block(k, 0, 0);
    size_t before = w.h.scene().objectCount();
    w.touch(kCell00);
    const std::string name = catalogue::blockName(k) + "(Clone)";
    EXPECT_EQ(w.count(name), 1) << name;
    EXPECT_EQ(w.h.scene().objectCount(), before) << name;
    EXPECT_EQ(w.sounds(), std::vector<int>{kMinedSound}) << name;
  }
}

TEST(Mining, LooseObjectsAndUnknownNamesAreLeftAlone) {
  EditWorld w;
  w.build();
  // A block outside the world container (no parent) is no world object.
  Object& loose = w.h.scene().instantiate(*w.d->blocks[0], Vec3(kCell00, 0));
  loose.show();
  w.touch(kCell00);
  EXPECT_EQ(w.count("dirt(Clone)"), 1);
  EXPECT_TRUE(w.sounds().empty());
  w.h.scene().remove(loose);
  w.h.frames(1);

  // A drop thrown into the world container has no entry in the mining table.
  Object& thrown = w.h.scene().instantiate(*w.d->items[3], Vec3(kCell00, 0));
  thrown.setParent(w.folder);
  thrown.get<RigidBody>()->gravityScale = 0;
  thrown.show();
  w.touch(kCell00);
  EXPECT_EQ(w.count("woodItem(Clone)"), 1);
  EXPECT_TRUE(w.sounds().empty());
}

// ---- leaves ----------------------------------------------------------------------------------------------

struct LeavesCase {
  int block, sapling;
  int draw;  // 0 to 9: 1 gives the sapling
};

std::ostream& operator<<(std::ostream& os, const LeavesCase& c) {
  return os << catalogue::blockName(c.block) << " drawing " << c.draw;
}

class Leaves : public ::testing::TestWithParam<LeavesCase> {};

TEST_P(Leaves, GiveTheirSaplingOneTimeInTen) {
  const LeavesCase& c = GetParam();
  EditWorld w;
  w.build();
  w.block(c.block, 0, 0);
  bool sapling = c.draw == 1;
  ScriptedRandom draws{{whole(0, 9, c.draw), kPush}, After::NoMoreDraws};
  w.press(kCell00);
  EXPECT_EQ(w.drops(c.sapling).size(), sapling ? 1u : 0u);
  EXPECT_EQ(w.drops(c.block).size(), sapling ? 0u : 1u);
  EXPECT_EQ(w.count(catalogue::blockName(c.block) + "(Clone)"), 0);
}

INSTANTIATE_TEST_SUITE_P(Mining, Leaves,
                         ::testing::Values(LeavesCase{2, 13, 1}, LeavesCase{2, 13, 0}, LeavesCase{2, 13, 9},
                                           LeavesCase{52, 53, 1}, LeavesCase{52, 53, 2}));

// ---- animals -------------------------------------------------------------------------------------------

struct AnimalCase {
  const char* name;
  int block;
  int wool;      // wool drawn for a sheep (1 to 3)
  int meat;      // "chickenEat" drops
  int sound;
};

std::ostream& operator<<(std::ostream& os, const AnimalCase& c) { return os << c.name; }

class Animals : public ::testing::TestWithParam<AnimalCase> {};

TEST_P(Animals, GiveTheirDropsAndTheirSound) {
  const AnimalCase& c = GetParam();
  EditWorld w;
  w.build();
  w.block(c.block, 0, 0);
  // A sheep draws its wool first; then only the main drop, the last, is pushed.
  std::vector<Draw> script;
  if (c.wool > 0) script.push_back(whole(1, 3, c.wool));
  script.push_back(kPush);
  ScriptedRandom draws{script, After::NoMoreDraws};
  w.press(kCell00);
  auto meat = w.drops(26);
  ASSERT_EQ(int(meat.size()), c.meat);
  // Only the last drop, the main one, is pushed.
  for (size_t i = 0; i < meat.size(); ++i) expectDrop(meat[i], kCell00, i + 1 == meat.size());
  auto woolDrops = w.drops(63);
  EXPECT_EQ(int(woolDrops.size()), c.wool);
  for (Object* o : woolDrops) expectDrop(o, kCell00, false);
  EXPECT_EQ(w.count(std::string(c.name) + "(Clone)"), 0);
  EXPECT_EQ(w.sounds(), std::vector<int>{c.sound});
}

INSTANTIATE_TEST_SUITE_P(Mining, Animals,
                         ::testing::Values(AnimalCase{"chicken", 25, 0, 1, 11}, AnimalCase{"pig", 55, 0, 3, 18},
                                           AnimalCase{"sheep", 54, 1, 2, 17}, AnimalCase{"sheep", 54, 3, 2, 17}),
                         [](const auto& info) {
                           return std::string(info.param.name) + std::to_string(info.index);
                         });

// ---- ground: what stands on it and what lies in it ----------------------------------------------------

struct GroundCase {
  const char* name;
  int ground;        // block index of the mined ground at (0, 0)
  int above;         // block index standing in the cell above, -1 for nothing
  int tuftDraw;      // 0 to 6 when `above` is a tuft (0 gives a seed)
  int seed;          // 18 or 19: the seed drawn on a tuft's 0
  int find;          // 0 to 10: 9 sand, 10 gunpowder
  std::vector<int> drops;  // item indices expected, in any order
};

std::ostream& operator<<(std::ostream& os, const GroundCase& c) { return os << c.name; }

class GroundFinds : public ::testing::TestWithParam<GroundCase> {};

TEST_P(GroundFinds, FollowTheirDraws) {
  const GroundCase& c = GetParam();
  EditWorld w;
  w.build();
  w.block(c.ground, 0, 0);
  ObjectRef above = c.above >= 0 ? &w.block(c.above, 0, 1) : nullptr;
  bool tuft = c.above == 48 || c.above == 51;
  bool plant = c.above >= 0 && !tuft;
  // What stands on the ground comes away first: a plant's item is pushed, a tuft draws for a seed.
  std::vector<Draw> script;
  if (plant) script.push_back(kPush);
  if (tuft) script.push_back(whole(0, 6, c.tuftDraw));
  if (tuft && c.tuftDraw == 0) script.push_back(whole(18, 19, c.seed));
  script.push_back(kPush);  // the ground's own drop
  script.push_back(whole(0, 10, c.find));
  ScriptedRandom draws{script};  // a find's push comes from the generator
  w.press(kCell00);

  std::vector<int> found;
  for (int k = 0; k < catalogue::kCount; ++k)
    for (size_t n = w.drops(k).size(); n > 0; --n) found.push_back(k);
  std::vector<int> expected = c.drops;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  EXPECT_FALSE(above) << "the plant or tuft goes with the ground";
  if (tuft && c.tuftDraw == 0) expectDrop(w.drops(c.seed).at(0), kCell00, false, 1.3f);
  for (int k : {14, 29})
    for (Object* o : w.drops(k))
      if (k != c.ground) expectDrop(o, kCell00, true);
  EXPECT_EQ(w.sounds(), std::vector<int>{kMinedSound});
}

INSTANTIATE_TEST_SUITE_P(
    Mining, GroundFinds,
    ::testing::Values(GroundCase{"BareDirt", 0, -1, 0, 0, 3, {0}},
                      GroundCase{"SandFind", 0, -1, 0, 0, 9, {0, 14}},
                      GroundCase{"GunpowderFind", 12, -1, 0, 0, 10, {0, 29}},
                      GroundCase{"SandGroundWithAFind", 14, -1, 0, 0, 9, {14, 14}},
                      GroundCase{"SaplingComesAway", 12, 13, 0, 0, 2, {0, 13}},
                      GroundCase{"DesertSaplingComesAway", 14, 53, 0, 0, 2, {14, 53}},
                      GroundCase{"CarrotComesAway", 0, 18, 0, 0, 2, {0, 18}},
                      GroundCase{"WheatComesAwayWithAFind", 0, 19, 0, 0, 10, {0, 19, 29}},
                      GroundCase{"TuftWithACarrot", 12, 48, 0, 18, 1, {0, 18}},
                      GroundCase{"TuftWithWheat", 49, 48, 0, 19, 1, {0, 19}},
                      GroundCase{"TuftWithNothing", 12, 48, 4, 0, 1, {0}},
                      GroundCase{"DeadBushWithACarrot", 14, 51, 0, 18, 1, {14, 18}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mining, GroundUnderARipeCarrotGivesOneCarrot) {
  EditWorld w;
  w.build();
  w.block(0, 0, 0);
  Object& crop = w.block(18, 0, 1);
  crop.get<Crop>()->ripen();
  // The ground's rule never draws for a ripe crop's second item: the crop's push, the ground's push
  // and the find, and nothing else.
  ScriptedRandom draws{{kPush, kPush, whole(0, 10, 0)}, After::NoMoreDraws};
  w.press(kCell00);
  EXPECT_EQ(w.drops(18).size(), 1u);
  EXPECT_EQ(w.drops(0).size(), 1u);
}

// ---- crops, tufts and dead bushes mined themselves --------------------------------------------------

struct CropCase {
  const char* name;
  int block;
  bool ripe;
  int draw;   // a ripe crop's draw after its push, 0 or 1: 1 gives a second item (a young one draws none)
  int items;  // drops of the crop's item
};

std::ostream& operator<<(std::ostream& os, const CropCase& c) { return os << c.name; }

class Crops : public ::testing::TestWithParam<CropCase> {};

TEST_P(Crops, ARipeCropGivesASecondItemHalfTheTime) {
  const CropCase& c = GetParam();
  EditWorld w;
  w.build();
  ObjectRef crop = &w.block(c.block, 0, 0);
  if (c.ripe) crop->get<Crop>()->ripen();
  std::vector<Draw> script{kPush};
  if (c.ripe) script.push_back(whole(0, 1, c.draw));
  ScriptedRandom draws{script, After::NoMoreDraws};
  w.press(kCell00);
  auto items = w.drops(c.block);
  ASSERT_EQ(int(items.size()), c.items);
  expectDrop(items[0], kCell00, true);
  if (c.items == 2) expectDrop(items[1], kCell00, false);
  EXPECT_FALSE(crop);
}

INSTANTIATE_TEST_SUITE_P(Mining, Crops,
                         ::testing::Values(CropCase{"RipeCarrotLucky", 18, true, 1, 2},
                                           CropCase{"RipeCarrotUnlucky", 18, true, 0, 1},
                                           CropCase{"YoungCarrotDrawsNoSecondItem", 18, false, 0, 1},
                                           CropCase{"RipeWheatLucky", 19, true, 1, 2},
                                           CropCase{"YoungWheat", 19, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mining, ATuftAlwaysGoesAndNowAndThenGivesASeed) {
  for (int draw : {0, 3}) {
    EditWorld w;
    w.build();
    ObjectRef tuft = &w.block(48, 0, 0);
    std::vector<Draw> script{whole(0, 6, draw)};
    if (draw == 0) script.push_back(whole(18, 19, 19));  // the seed that comes, shown and not pushed
    ScriptedRandom draws{script, After::NoMoreDraws};
    w.press(kCell00);
    EXPECT_FALSE(tuft);
    auto seeds = w.drops(19);
    EXPECT_EQ(seeds.size(), draw == 0 ? 1u : 0u);
    if (!seeds.empty()) expectDrop(seeds[0], kCell00, false);
    EXPECT_EQ(w.drops(18).size(), 0u);
    EXPECT_EQ(w.sounds(), std::vector<int>{kMinedSound});
  }
}

TEST(Mining, ADeadBushGoesWithNothing) {
  EditWorld w;
  w.build();
  ObjectRef bush = &w.block(51, 0, 0);
  size_t before = w.h.scene().objectCount();
  w.press(kCell00);
  EXPECT_FALSE(bush);
  EXPECT_EQ(w.h.scene().objectCount(), before - 1);
  EXPECT_EQ(w.sounds(), std::vector<int>{kMinedSound});
}

// ---- chests ------------------------------------------------------------------------------------------

TEST(Mining, ABrokenChestSpillsItsContents) {
  EditWorld w;
  w.build();
  ObjectRef box = &w.block(1, 0, 0);
  chest* c = box->get<chest>();
  ASSERT_NE(c, nullptr);
  c->itemName[0] = "stone";
  c->itemValue[0] = 3;
  c->itemIndex[0] = 6;
  c->itemName[5] = "wood";
  c->itemValue[5] = 2;
  c->itemIndex[5] = 3;
  w.press(kCell00);
  ASSERT_EQ(w.drops(1).size(), 1u);
  expectDrop(w.drops(1)[0], kCell00, true);
  auto stones = w.drops(6), wood = w.drops(3);
  ASSERT_EQ(stones.size(), 3u);
  ASSERT_EQ(wood.size(), 2u);
  for (Object* o : stones) expectDrop(o, kCell00, false, 0);  // at the chest's own position
  for (Object* o : wood) expectDrop(o, kCell00, false, 0);
  EXPECT_FALSE(box);
}

}  // namespace
