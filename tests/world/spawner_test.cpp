// The terrain generator, checked on whole generated worlds of each kind: every column's contents from
// the bedrock to the sea, the ore rates, the height walk, decoration and animals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform.hpp"
#include "engine/store.hpp"
#include "tests/support/scripted_random.hpp"
#include "tests/world/world_fixture.hpp"

using namespace world_test;
using Kind = SpawnerBlock::WorldKind;

// Beside the kind's own namespace, where the test framework looks for it.
static void PrintTo(Kind kind, std::ostream* os) {
  *os << (kind == Kind::Grass ? "Grass" : kind == Kind::Snow ? "Snow" : "Desert");
}

namespace {

struct KindBlocks {
  std::string surface, layer, sea, floodedSurface;
  int depth;
};
KindBlocks blocksOf(Kind k) {
  switch (k) {
    case Kind::Grass: return {"grass(Clone)", "dirt(Clone)", "water(Clone)", "sand(Clone)", 3};
    case Kind::Snow: return {"grassSnow(Clone)", "dirt(Clone)", "ice(Clone)", "dirt(Clone)", 3};
    case Kind::Desert: return {"sand(Clone)", "sand(Clone)", "water(Clone)", "sand(Clone)", 4};
  }
  return {};
}

const std::set<std::string> kStoneLayer = {"stone(Clone)", "lava(Clone)", "iron(Clone)", "gold(Clone)",
                                           "diamond(Clone)", "coal(Clone)"};
const std::set<std::string> kTerrain = {"dirt(Clone)", "grass(Clone)", "grassSnow(Clone)", "sand(Clone)",
                                        "bedrock(Clone)", "stone(Clone)", "lava(Clone)", "iron(Clone)",
                                        "gold(Clone)", "diamond(Clone)", "coal(Clone)"};

/// What a generated world says about itself, column by column.
struct Survey {
  std::map<int, int> top;  // the surface row of each column
  std::map<int, bool> flooded;
  std::map<std::string, int> stoneLayer;  // cells of the stone layer by name
  int stoneCells = 0;
  std::map<std::string, int> objects;  // every child of the world container by name
  // Steps of the walk away from the clamp (the previous height from -7 to 2), and how many changed it.
  int freeSteps = 0, freeChanges = 0;
};

std::vector<std::string> terrainAt(const std::map<std::pair<int, int>, std::vector<std::string>>& cells, int c, int r) {
  std::vector<std::string> out;
  auto it = cells.find({c, r});
  if (it == cells.end()) return out;
  for (const auto& n : it->second)
    if (kTerrain.count(n)) out.push_back(n);
  return out;
}

std::vector<std::string> namesAt(const std::map<std::pair<int, int>, std::vector<std::string>>& cells, int c, int r) {
  auto it = cells.find({c, r});
  return it == cells.end() ? std::vector<std::string>{} : it->second;
}

/// Checks every column of a world against the generator's rules and gathers what the rates need.
void surveyWorld(const World& w, Kind kind, Survey& s) {
  const KindBlocks kb = blocksOf(kind);
  auto cells = w.cells();
  for (int i = 0; i < w.folder->childCount(); ++i) ++s.objects[w.folder->child(i)->name];
  // The world is 300 columns wide, -150 to 149: nothing stands beside them, only a tree on an edge
  // column reaches over, its crown by up to two and a desert tree's leaning trunk by one.
  for (const auto& [cell, names] : cells)
    for (const std::string& n : names) {
      const int reach = n == "leaves(Clone)" || n == "leaves2(Clone)" ? 2
                        : n == "wood(Clone)" && kind == Kind::Desert ? 1
                                                                     : 0;
      EXPECT_TRUE(cell.first >= -150 - reach && cell.first <= 149 + reach) << n << " in column " << cell.first;
    }

  for (int c = -150; c <= 149; ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    int top = -100;
    for (int r = 8; r >= -25 && top == -100; --r)
      if (!terrainAt(cells, c, r).empty()) top = r;
    ASSERT_GE(top, -9);
    ASSERT_LE(top, 4);
    s.top[c] = top;
    // One ground block in every cell from the top down to row -20, nothing below.
    for (int r = top; r >= -20; --r) ASSERT_EQ(terrainAt(cells, c, r).size(), 1u) << "row " << r;
    EXPECT_TRUE(terrainAt(cells, c, -21).empty());
    for (int r = -20; r <= -17; ++r) EXPECT_EQ(terrainAt(cells, c, r)[0], "bedrock(Clone)") << "row " << r;

    bool flooded = top <= -8;
    s.flooded[c] = flooded;
    EXPECT_EQ(terrainAt(cells, c, top)[0], flooded ? kb.floodedSurface : kb.surface);
    for (int r = top - 1; r >= top - kb.depth; --r) EXPECT_EQ(terrainAt(cells, c, r)[0], kb.layer) << "row " << r;
    for (int r = top - kb.depth - 1; r >= -16; --r) {
      const std::string n = terrainAt(cells, c, r)[0];
      EXPECT_TRUE(kStoneLayer.count(n)) << n << " at row " << r;
      ++s.stoneLayer[n];
      ++s.stoneCells;
    }
    // The sea: rows above the surface up to -7, only in a low column, and nothing else in it (so no
    // decoration, tree or animal stands on a flooded column).
    for (int r = top + 1; r <= -6; ++r) {
      std::vector<std::string> here = namesAt(cells, c, r);
      if (r <= -7) {
        EXPECT_EQ(here, std::vector<std::string>{kb.sea}) << "row " << r;
      } else if (flooded) {
        EXPECT_TRUE(std::find(here.begin(), here.end(), kb.sea) == here.end()) << "row -6 holds no sea";
      }
    }
    if (!flooded)
      for (int r = top + 1; r <= top + 6; ++r) {
        std::vector<std::string> here = namesAt(cells, c, r);
        EXPECT_TRUE(std::find(here.begin(), here.end(), kb.sea) == here.end()) << "sea above dry ground, row " << r;
      }
    if (c > -150) {
      int before = s.top[c - 1];
      EXPECT_LE(std::abs(top - before), 2) << "the walk changes the height by at most 2";
      if (before >= -7 && before <= 2) {
        ++s.freeSteps;
        if (top != before) ++s.freeChanges;
      }
    }
  }
}

class GeneratedWorld : public ::testing::TestWithParam<Kind> {};

TEST_P(GeneratedWorld, EveryColumnFollowsTheRulesOfItsKind) {
  const Kind kind = GetParam();
  int lowest = 10, highest = -10;
  for (uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    World w(seed);
    // The world's kind is the generator's first draw; the seeded generator draws the rest.
    test_draws::ScriptedRandom draws{{test_draws::whole(0, 2, int(kind))}};
    w.build();
    ASSERT_TRUE(w.spawner->generated());
    ASSERT_EQ(w.spawner->kind(), kind);
    Survey s;
    surveyWorld(w, kind, s);
    if (HasFatalFailure()) return;

    // The character's start row is column 0's surface (on the ice of a flooded snow column).
    int expected = s.top[0];
    if (kind == Kind::Snow && s.flooded[0]) expected += -7 - s.top[0];
    EXPECT_EQ(w.d->middleVisinaSpawning, expected);
    // The start height is drawn from -8 to 4: the first column never starts at -9.
    EXPECT_GE(s.top[-150], -8);

    // Away from the clamp a grass world changes height in 1 column of 3, snow and desert worlds in 2
    // of 3, and a change adds 0 one time in 5: 27 % and 53 % of the columns.
    ASSERT_GT(s.freeSteps, 60);
    double changes = double(s.freeChanges) / double(s.freeSteps);
    if (kind == Kind::Grass) {
      EXPECT_GT(changes, 0.14);
      EXPECT_LT(changes, 0.40);
    } else {
      EXPECT_GT(changes, 0.40);
      EXPECT_LT(changes, 0.67);
    }
    for (auto [c, top] : s.top) {
      lowest = std::min(lowest, top);
      highest = std::max(highest, top);
    }

    // Decoration of the kind, and nothing of the other kinds.
    if (kind == Kind::Desert) {
      EXPECT_GT(s.objects["cactus(Clone)"], 0);
      EXPECT_GT(s.objects["granaDead(Clone)"], 0);
      EXPECT_GT(s.objects["leaves2(Clone)"], 0);
      EXPECT_EQ(s.objects["trava(Clone)"], 0);
      EXPECT_EQ(s.objects["leaves(Clone)"], 0);
    } else {
      EXPECT_GT(s.objects["trava(Clone)"], 0);
      EXPECT_GT(s.objects["leaves(Clone)"], 0);
      EXPECT_EQ(s.objects["cactus(Clone)"], 0);
      EXPECT_EQ(s.objects["leaves2(Clone)"], 0);
      EXPECT_EQ(s.objects["granaDead(Clone)"], 0);
    }
    EXPECT_EQ(s.objects["cactus(Clone)"] % 2, 0) << "cacti are two blocks high";
  }
  // The walk is clamped to -9..4 and reaches its ends.
  EXPECT_EQ(lowest, -9);
  EXPECT_EQ(highest, 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GeneratedWorld, ::testing::Values(Kind::Grass, Kind::Snow, Kind::Desert),
                         ::testing::PrintToStringParamName());

TEST(GeneratedWorlds, OreRatesMatchTheirChancesOverManyCells) {
  std::map<std::string, int> counts;
  int cells = 0;
  for (uint64_t seed : {11u, 12u, 13u, 14u}) {
    World w(seed);
    w.build();
    Survey s;
    surveyWorld(w, w.spawner->kind(), s);
    for (auto& [name, k] : s.stoneLayer) counts[name] += k;
    cells += s.stoneCells;
  }
  ASSERT_GT(cells, 10000);
  // Chance of each (A 1/150; else B 1/40; else C 1/80; else D 1/120; else E 1/150), with room for chance.
  struct Expect {
    const char* name;
    double low, high;
  } table[] = {{"lava(Clone)", 0.0040, 0.0095},    {"iron(Clone)", 0.0200, 0.0300},
               {"gold(Clone)", 0.0085, 0.0160},    {"diamond(Clone)", 0.0050, 0.0110},
               {"coal(Clone)", 0.0035, 0.0090},    {"stone(Clone)", 0.930, 0.955}};
  for (const auto& e : table) {
    double r = double(counts[e.name]) / double(cells);
    EXPECT_GT(r, e.low) << e.name;
    EXPECT_LT(r, e.high) << e.name;
  }
}

TEST(GeneratedWorlds, AnimalsByPlatform) {
  // Three animals with a chance of 1 in 41 each per dry column, without a tree; on the iPhone only
  // chickens, 1 in 28.
  std::map<std::string, int> elsewhere, iphone;
  for (uint64_t seed : {21u, 22u, 23u}) {
    World w(seed);
    w.build();
    for (const char* n : {"chicken(Clone)", "sheep(Clone)", "pig(Clone)"}) elsewhere[n] += w.count(n);
    EXPECT_FALSE(w.spawner->isIphone);
  }
  for (uint64_t seed : {21u, 22u, 23u}) {
    World w(seed);
    Platform::setKind(PlatformKind::IPhone);
    w.build();
    EXPECT_TRUE(w.spawner->isIphone);
    for (const char* n : {"chicken(Clone)", "sheep(Clone)", "pig(Clone)"}) iphone[n] += w.count(n);
  }
  Platform::setKind(PlatformKind::Other);
  EXPECT_GT(elsewhere["chicken(Clone)"], 0);
  EXPECT_GT(elsewhere["sheep(Clone)"], 0);
  EXPECT_GT(elsewhere["pig(Clone)"], 0);
  EXPECT_GT(iphone["chicken(Clone)"], 0);
  EXPECT_EQ(iphone["sheep(Clone)"], 0);
  EXPECT_EQ(iphone["pig(Clone)"], 0);
}

TEST(GeneratedWorlds, AnimalsStandOneRowAboveTheSurface) {
  World w(31);
  w.build();
  Survey s;
  surveyWorld(w, w.spawner->kind(), s);
  int animals = 0;
  for (int i = 0; i < w.folder->childCount(); ++i) {
    Object* o = w.folder->child(i);
    if (o->name != "chicken(Clone)" && o->name != "sheep(Clone)" && o->name != "pig(Clone)") continue;
    auto [c, r] = cellOf(o->position().xy());
    EXPECT_EQ(r, s.top[c] + 1) << o->name << " in column " << c;
    EXPECT_FALSE(s.flooded[c]);
    ++animals;
  }
  EXPECT_GT(animals, 0);
}

TEST(GeneratedWorlds, ContinuedGameGetsNoWorld) {
  World w(5);
  w.extra = [&w](Scene&) {
    w.h.store().setInt("loadGame", 1);
    w.h.store().setString("save1", "0|0|0");  // with nothing saved a continued game builds a new world
    w.d->middleVisinaSpawning = 77;
  };
  w.build();
  EXPECT_FALSE(w.spawner->generated());
  EXPECT_EQ(w.folder->childCount(), 0);
  EXPECT_EQ(w.d->middleVisinaSpawning, 77);
}

TEST(GeneratedWorlds, ASeedGivesOneWorld) {
  auto layout = [](uint64_t seed) {
    World w(seed);
    w.build();
    std::vector<std::string> out;
    for (int i = 0; i < w.folder->childCount(); ++i) {
      Object* o = w.folder->child(i);
      auto [c, r] = cellOf(o->position().xy());
      out.push_back(o->name + "@" + std::to_string(c) + "," + std::to_string(r));
    }
    return out;
  };
  std::vector<std::string> a = layout(42), b = layout(42), c = layout(43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_GT(a.size(), 5000u);
  EXPECT_LT(a.size(), 7600u);
}

}  // namespace
