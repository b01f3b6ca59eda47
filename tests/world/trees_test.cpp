// Trees: their shapes on open and crowded ground, saplings growing through game time, and leaves
// that drop apples and saplings when the player comes near.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/world/world_fixture.hpp"
#include "world/SpawnerBlock.hpp"
#include "world/drvoLisce.hpp"
#include "world/tree.hpp"
#include "world/tree_builder.hpp"

using namespace world_test;

namespace {
// Block numbers as World::place takes them. The tests below look for the objects by name: kSapling
// gives "grana(Clone)", kDesertSapling "granaDesert(Clone)" and kLeaves2 "leaves2(Clone)".
constexpr int kDirt = 0, kLeaves = 2, kStone = 6, kSapling = 13, kSand = 14, kLeaves2 = 52, kDesertSapling = 53;
using Cell = std::pair<int, int>;
const std::vector<std::string> kOneWood = {"wood(Clone)"};

/// The world container's children from `from` on, as (name, cell) in creation order.
std::vector<std::pair<std::string, Cell>> madeSince(const World& w, int from) {
  std::vector<std::pair<std::string, Cell>> out;
  // `from` is the child count taken before the action under test, so whatever the floor or earlier
  // blocks added is skipped.
  for (int i = from; i < w.folder->childCount(); ++i) {
    Object* o = w.folder->child(i);
    out.push_back({o->name, cellOf(o->position().xy())});
  }
  return out;
}

/// A world with no terrain but a floor of `ground` on row 0 from column -8 to 8.
World& floorWorld(World& w, int ground = kDirt) {
  // The settings must be in place before build, which comes last. The callback keeps a reference
  // to `w`, so it relies on the caller's World staying alive.
  w.withSpawner = false;
  w.extra = [&w, ground](Scene&) {
    for (int c = -8; c <= 8; ++c) w.place(ground, c, 0);
  };
  w.heroAt = {0, 4};
  return w.build();
}

/// `createTree` of a generator that builds no world of its own (its object stays hidden).
SpawnerBlock& idleGenerator(World& w) {
  Object& o = w.scene().create("idle generator");
  // Hidden before the component is added, so the generator is never attached to a shown object.
  o.hide();
  return o.add<SpawnerBlock>();
}

// The crown has five leaves on row 3 (columns -2 to 2) and three on row 4 (columns -1 to 1). They
// are made column by column, lower row first, and comparing vectors checks that order as well as
// the cells.
TEST(Trees, OrdinaryTreeOnOpenGroundIsTwoTrunkBlocksAndEightLeavesInOrder) {
  World w;
  floorWorld(w);
  int before = w.folder->childCount();
  idleGenerator(w).createTree(world_blocks::cellCentre(0, 1));
  std::vector<std::pair<std::string, Cell>> expected = {
      {"wood(Clone)", {0, 1}},    {"wood(Clone)", {0, 2}},    {"leaves(Clone)", {-2, 3}}, {"leaves(Clone)", {-1, 3}},
      {"leaves(Clone)", {-1, 4}}, {"leaves(Clone)", {0, 3}},  {"leaves(Clone)", {0, 4}},  {"leaves(Clone)", {1, 3}},
      {"leaves(Clone)", {1, 4}},  {"leaves(Clone)", {2, 3}}};
  EXPECT_EQ(madeSince(w, before), expected);
}

TEST(Trees, DesertTreeLeansAndHasFiveTrunkBlocksAndSixLeaves) {
  for (int lean : {-1, 1}) {
    SCOPED_TRACE("lean " + std::to_string(lean));
    World w;
    floorWorld(w, kSand);
    int before = w.folder->childCount();
    // The lean is passed in rather than drawn, so both shapes are checked for certain. The trunk
    // goes up two cells, steps sideways by `d` and goes up two more; the crown covers columns d -
    // 1 to d + 1 on rows 5 and 6, so -2 to 0 for a left lean.
    tree_builder::buildDesert(*w.d, world_blocks::cellCentre(0, 1), lean);
    const int d = lean;
    std::vector<std::pair<std::string, Cell>> expected = {
        {"wood(Clone)", {0, 1}},         {"wood(Clone)", {0, 2}},         {"wood(Clone)", {d, 2}},
        {"wood(Clone)", {d, 3}},         {"wood(Clone)", {d, 4}},         {"leaves2(Clone)", {d - 1, 5}},
        {"leaves2(Clone)", {d - 1, 6}},  {"leaves2(Clone)", {d, 5}},      {"leaves2(Clone)", {d, 6}},
        {"leaves2(Clone)", {d + 1, 5}},  {"leaves2(Clone)", {d + 1, 6}}};
    EXPECT_EQ(madeSince(w, before), expected);
  }
}

TEST(Trees, DesertTreeDrawsItsLean) {
  World w;
  floorWorld(w, kSand);
  std::set<int> leans;
  // If both sides are equally likely, 40 draws miss one of them with a chance of 2 in 2^40.
  // Comparing the whole set also rules out a lean of 0.
  for (int i = 0; i < 40; ++i) leans.insert(tree_builder::drawLean());
  EXPECT_EQ(leans, (std::set<int>{-1, 1}));
}

TEST(Trees, CrownLeavesOutTakenCellsAndKeepsTheRest) {
  World w;
  floorWorld(w);
  w.place(kStone, 1, 4);  // a block where a leaf would go
  w.place(kStone, -2, 3);
  int before = w.folder->childCount();
  idleGenerator(w).createTree(world_blocks::cellCentre(0, 1));
  auto made = madeSince(w, before);
  std::set<Cell> leaves;
  for (auto& [name, cell] : made)
    if (name == "leaves(Clone)") leaves.insert(cell);
  // The full crown of eight cells less the two taken by stone, (1,4) and (-2,3). A taken cell
  // costs its own leaf only, not the leaves beside or above it.
  EXPECT_EQ(leaves, (std::set<Cell>{{-1, 3}, {-1, 4}, {0, 3}, {0, 4}, {1, 3}, {2, 3}}));
}

TEST(Trees, ASecondTreeSeesTheLeavesOfOneBuiltAMomentAgo) {
  World w;
  floorWorld(w);
  SpawnerBlock& gen = idleGenerator(w);
  int before = w.folder->childCount();
  // No frame runs between the two calls, so the second tree has to notice leaves that were created
  // within the same frame. Together they make 8 + 4 = 12 leaves.
  gen.createTree(world_blocks::cellCentre(0, 1));
  int between = w.folder->childCount();
  gen.createTree(world_blocks::cellCentre(2, 1));
  // The second crown overlaps the first in (0,3), (1,3), (1,4) and (2,3): it fills only the other cells.
  std::set<Cell> second;
  for (auto& [name, cell] : madeSince(w, between))
    if (name == "leaves(Clone)") second.insert(cell);
  EXPECT_EQ(second, (std::set<Cell>{{2, 4}, {3, 3}, {3, 4}, {4, 3}}));
  std::set<Cell> all;
  int leaves = 0;
  for (auto& [name, cell] : madeSince(w, before))
    if (name == "leaves(Clone)") {
      all.insert(cell);
      ++leaves;
    }
  EXPECT_EQ(int(all.size()), leaves) << "no two leaves share a cell";
}

// ---- saplings ----------------------------------------------------------------------------------------

constexpr float kDt = 0.25f;

TEST(Saplings, GrowIntoATreeOnTheirOwnCellAfterTheirWait) {
  World w;
  floorWorld(w);
  w.place(kSapling, 0, 1);
  ASSERT_EQ(w.count("grana(Clone)"), 1);
  // The two stretches end at 79.5 s and 150.5 s, half a second outside the allowed wait of 80 to
  // 150 s at either end. With steps of a quarter second that leaves two steps of margin.
  w.h.seconds(79.5f, kDt);
  EXPECT_EQ(w.count("grana(Clone)"), 1) << "no sapling grows before 80 s";
  EXPECT_EQ(w.count("wood(Clone)"), 0);
  w.h.seconds(71, kDt);
  EXPECT_EQ(w.count("grana(Clone)"), 0) << "grown by 150 s";
  EXPECT_EQ(w.count("wood(Clone)"), 2);
  EXPECT_EQ(w.count("leaves(Clone)"), 8);
  auto cells = w.cells();
  // The cell must hold the trunk block and nothing else, which also shows that the sapling made
  // way for it.
  EXPECT_EQ(cells[Cell(0, 1)], kOneWood);
  EXPECT_EQ(cells[Cell(0, 2)], kOneWood);
}

TEST(Saplings, WaitWhileTheCellAboveIsTakenAndGrowOnceItIsFree) {
  World w;
  floorWorld(w);
  w.place(kSapling, 0, 1);
  Object* blocker = w.place(kStone, 0, 2);
  // Longer than two of the longest waits (150 s), so the sapling has come due and been held back
  // by the stone on its second trunk cell. After the stone goes, 151 s allows for one more full
  // wait.
  w.h.seconds(400, kDt);
  EXPECT_EQ(w.count("grana(Clone)"), 1);
  EXPECT_EQ(w.count("wood(Clone)"), 0);
  w.scene().remove(*blocker);
  w.h.seconds(151, kDt);
  EXPECT_EQ(w.count("grana(Clone)"), 0);
  EXPECT_EQ(w.count("wood(Clone)"), 2);
}

TEST(Saplings, DesertSaplingWaitsForTheTopOfItsLeanAndMayLeanTheOtherWay) {
  World w;
  floorWorld(w, kSand);
  w.place(kDesertSapling, 0, 1);
  w.place(kStone, 1, 3);  // the top of a right-leaning trunk, (d, 2) from the sapling
  // A right lean needs (1,3) and is blocked for good, so the tree can only come from an attempt
  // that leans left. The long run gives room for repeated attempts.
  w.h.seconds(2000, kDt);
  ASSERT_EQ(w.count("granaDesert(Clone)"), 0) << "a left lean should have come up in 2000 s";
  auto cells = w.cells();
  for (int row : {2, 3, 4}) EXPECT_EQ(cells[Cell(-1, row)], kOneWood) << row;
  // The stone at (1,3) lies outside the left-leaning tree, whose crown covers columns -2 to 0, so
  // no trunk block or leaf is lost to it.
  EXPECT_EQ(w.count("wood(Clone)"), 5);
  EXPECT_EQ(w.count("leaves2(Clone)"), 6);
}

TEST(Saplings, DesertSaplingUnderABlockNeverGrows) {
  World w;
  floorWorld(w, kSand);
  w.place(kDesertSapling, 0, 1);
  // Both leans start with (0,1) and (0,2), so a block here stops either one and leaning the other
  // way cannot help.
  w.place(kStone, 0, 2);
  w.h.seconds(1500, kDt);
  EXPECT_EQ(w.count("granaDesert(Clone)"), 1);
  EXPECT_EQ(w.count("wood(Clone)"), 0);
}

// ---- leaves ------------------------------------------------------------------------------------------

/// Every leaf block of the world container.
std::vector<Object*> leavesOf(const World& w) {
  std::vector<Object*> out;
  for (int i = 0; i < w.folder->childCount(); ++i)
    if (Object* o = w.folder->child(i); o->get<drvoLisce>() && !o->removing()) out.push_back(o);
  return out;
}

/// Top-level objects whose name ends in "Item(Clone)", by name.
std::multiset<std::string> dropsIn(Scene& s) {
  std::multiset<std::string> out;
  for (ObjectId id : s.objects())
    if (Object* o = resolveObject(id); o && !o->parent() && o->name.find("Item(Clone)") != std::string::npos)
      out.insert(o->name);
  return out;
}

/// A block of leaves of `index` over columns -4..3, rows 3..8: 48 leaves round the player.
World& leafWorld(World& w, int index, Vec2 heroAt) {
  w.withSpawner = false;
  w.heroAt = heroAt;
  w.extra = [&w, index](Scene&) {
    for (int c = -4; c < 4; ++c)
      for (int r = 3; r < 9; ++r) w.place(index, c, r);
  };
  w.build();
  w.h.frames(1);  // each leaf draws its number before its first frame
  return w;
}

TEST(Leaves, OneLeafInEightDropsWithinTheLongestWaitWhenThePlayerIsNear) {
  World w;
  leafWorld(w, kLeaves, {0, 9});
  std::vector<Object*> leaves = leavesOf(w);
  ASSERT_EQ(leaves.size(), 48u);
  // The leaves are looked at again after some have gone, which an ObjectRef allows: it tests false
  // once its object no longer exists.
  std::vector<ObjectRef> dropping, staying;
  for (Object* o : leaves) {
    int g = o->get<drvoLisce>()->g;
    EXPECT_GE(g, 0);
    EXPECT_LE(g, 7);
    (g == 1 ? dropping : staying).emplace_back(o);
  }
  // Only leaves that drew 1 out of 0 to 7 drop, on average 48 / 8 = 6, so both groups should have
  // members and 20 is far above what is expected.
  ASSERT_FALSE(dropping.empty());
  ASSERT_LT(dropping.size(), 20u);
  w.h.seconds(49.5f, kDt);
  for (auto& r : dropping) EXPECT_TRUE(r) << "no leaf drops before 50 s";
  w.h.seconds(81, kDt);
  for (auto& r : dropping) EXPECT_FALSE(r) << "every dropping leaf is gone by 130 s";
  for (auto& r : staying) EXPECT_TRUE(r);
  // One item for each leaf that went, and none from those that stayed.
  EXPECT_EQ(dropsIn(w.scene()).size(), dropping.size());
}

TEST(Leaves, AFarPlayerKeepsTheLeafWaitingUntilHeComesNear) {
  World w;
  leafWorld(w, kLeaves, {100, 0});
  std::vector<ObjectRef> dropping;
  for (Object* o : leavesOf(w))
    if (o->get<drvoLisce>()->g == 1) dropping.emplace_back(o);
  ASSERT_FALSE(dropping.empty());
  // Well past the longest first wait of 130 s, so each of these leaves has come due and been
  // refused because the player is far off.
  w.h.seconds(300, kDt);
  for (auto& r : dropping) EXPECT_TRUE(r);
  EXPECT_TRUE(dropsIn(w.scene()).empty());
  w.hero->setPosition(Vec3(0, 20, 0));  // within 17 units of every leaf
  w.h.seconds(29.5f, kDt);
  for (auto& r : dropping) EXPECT_FALSE(r) << "a retry comes every 20 to 29 s";
}

TEST(Leaves, DropTheirKindOfSaplingHalfAUnitBelowThemselves) {
  struct Case {
    int leaves;
    std::set<std::string> allowed;
  } cases[] = {{kLeaves, {"appleItem(Clone)", "appleGoldenItem(Clone)", "granaItem(Clone)"}},
               {kLeaves2, {"appleItem(Clone)", "appleGoldenItem(Clone)", "granaDesertItem(Clone)"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leaves);
    World w;
    leafWorld(w, c.leaves, {0, 6});
    std::set<std::string> seen;
    for (Object* leaf : leavesOf(w)) {
      Vec2 at = leaf->position().xy();
      size_t before = w.scene().objectCount();
      // Called directly, so neither the drawn number nor the wait matters and all 48 leaves drop.
      ASSERT_TRUE(leaf->get<drvoLisce>()->tryToDrop());
      // The item exists at once while the leaf is only marked for removal, so the count rises by
      // exactly one and the new item is the last in the list.
      ASSERT_EQ(w.scene().objectCount(), before + 1);
      Object* item = resolveObject(w.scene().objects().back());
      seen.insert(item->name);
      EXPECT_EQ(item->parent(), nullptr) << "drops lie outside the world container";
      EXPECT_TRUE(item->shown());
      EXPECT_NEAR(item->position().x, at.x, 1e-4);
      EXPECT_NEAR(item->position().y, at.y - 0.5f, 1e-4);
      EXPECT_TRUE(leaf->removing());
    }
    // Equality asks for two things: no other kind of item appears, and each allowed kind turns up
    // at least once in the 48 drops.
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST(Leaves, ApplesThreeTimesInFiveGoldenApplesAndSaplingsOnceInFive) {
  std::map<std::string, int> seen;
  int draws = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    World w(seed);
    leafWorld(w, kLeaves, {0, 6});
    for (Object* leaf : leavesOf(w)) {
      ASSERT_TRUE(leaf->get<drvoLisce>()->tryToDrop());
      ++seen[resolveObject(w.scene().objects().back())->name];
      ++draws;
    }
  }
  ASSERT_EQ(draws, 480);
  for (auto [name, p] : {std::pair<const char*, double>{"appleItem(Clone)", 0.6}, {"appleGoldenItem(Clone)", 0.2},
                         {"granaItem(Clone)", 0.2}}) {
    // The spread of a binomial count. For apples 480 * 0.6 = 288 are expected with a deviation of
    // about 10.7, so 256 to 320 pass; for the other two 96 with about 8.8, so 70 to 122.
    const double sd = std::sqrt(draws * p * (1 - p));
    EXPECT_NEAR(seen[name], draws * p, 3 * sd) << name;  // three standard deviations either side
  }
}

TEST(Leaves, TooFarByTheRuleOfTwentyUnits) {
  World w;
  leafWorld(w, kLeaves, {0, 0});
  Object* leaf = leavesOf(w).front();
  Vec2 at = leaf->position().xy();
  // The limit itself counts as too far. The refusal is tried first because it leaves the leaf in
  // place for the second call, whereas a successful drop marks it for removal.
  w.hero->setPosition(Vec3(at.x + 20, at.y, 0));
  EXPECT_FALSE(leaf->get<drvoLisce>()->tryToDrop()) << "20 units is not near";
  w.hero->setPosition(Vec3(at.x + 19.9f, at.y, 0));
  EXPECT_TRUE(leaf->get<drvoLisce>()->tryToDrop());
}

}  // namespace
