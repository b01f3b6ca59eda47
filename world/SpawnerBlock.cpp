// The terrain of a new world, column by column from the left. Every draw of the shared random
// generator happens in a fixed order (kind, start height, then per column: ores cell by cell,
// decoration, height walk), so a seed gives one world.
#include "world/SpawnerBlock.hpp"

#include <algorithm>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "game/catalogue.hpp"
#include "game/character_start.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "game/saved_game.hpp"
#include "world/tree_builder.hpp"
#include "world/world_blocks.hpp"

using world_blocks::cellCentre;
namespace id = catalogue::id;

namespace {
constexpr int kLowestStart = -8, kHighestStart = 4;
constexpr int kLowestSurface = -9, kHighestSurface = 4;
constexpr int kSeaTop = -7;          // rows at or below it above the surface are sea
constexpr int kStoneBottom = -16;    // the lowest stone-layer row
constexpr int kBedrockBottom = -20;  // the lowest row of the world
constexpr int kMaxDepth = 23;

/// What sets the three kinds of world apart.
struct KindRules {
  int surface, layer, layerDepth, sea, floodedSurface, underFlooded;
};
constexpr KindRules kRules[3] = {
    {id::kGrass, id::kDirt, 3, id::kWater, id::kSand, id::kDirt},  // grass
    {id::kGrassSnow, id::kDirt, 3, id::kIce, id::kDirt, id::kDirt},  // snow
    {id::kSand, id::kSand, 4, id::kWater, id::kSand, id::kSand},  // desert
};
}  // namespace

void SpawnerBlock::fields(Fields& f) const {
  f.add("visinaKreiranja", visinaKreiranja);
  f.add("isIphone", isIphone);
}

void SpawnerBlock::created() {
  generated_ = false;
  isIphone = Platform::kind() == PlatformKind::IPhone;
  if (saved_game::continuing(store())) return;  // the saved game is loaded over an empty world
  display* d = display::main();
  if (!d) {
    Log::warn("WORLD", "no controller on the main camera: no world is generated");
    return;
  }
  kind_ = WorldKind(Random::wholeNumber(0, 2));
  visinaKreiranja = Random::wholeNumber(kLowestStart, kHighestStart);
  for (int c = grid::kFirstColumn; c <= grid::kLastColumn; ++c) buildColumn(*d, c);
  generated_ = true;
}

void SpawnerBlock::buildColumn(display& d, int c) {
  const KindRules& rules = kRules[int(kind_)];
  const int v = visinaKreiranja;
  if (c == 0) character_start::setStartRow(d, v);

  Object* surface = world_blocks::place(d, rules.surface, cellCentre(c, v));
  bool flooded = false;
  for (int i = 1;; ++i) {
    if (v + i <= kSeaTop) {
      world_blocks::place(d, rules.sea, cellCentre(c, v + i));
      flooded = true;
      if (kind_ == WorldKind::Snow && c == 0) character_start::setStartRow(d, d.middleVisinaSpawning + 1);  // the start stands on the ice
    }
    const int row = v - i;
    if (i == 1 && flooded) {
      // Under water the surface is the sea floor of this kind of world.
      if (surface) d.object().scene().remove(*surface);
      world_blocks::place(d, rules.floodedSurface, cellCentre(c, v));
      world_blocks::place(d, rules.underFlooded, cellCentre(c, v - 1));
    } else if (i <= rules.layerDepth) {
      world_blocks::place(d, rules.layer, cellCentre(c, row));
    } else if (row >= kStoneBottom) {
      world_blocks::place(d, stoneLayerBlock(), cellCentre(c, row));
    } else if (row >= kBedrockBottom) {
      world_blocks::place(d, id::kBedrock, cellCentre(c, row));
    } else {
      break;
    }
    if (i > kMaxDepth) break;
  }

  decorate(d, c, v, flooded);
  walkHeight();
}

int SpawnerBlock::stoneLayerBlock() {
  // All five numbers are drawn for every cell, whatever the first ones give.
  int a = Random::wholeNumber(0, 149);
  int b = Random::wholeNumber(0, 39);
  int cc = Random::wholeNumber(0, 79);
  int dd = Random::wholeNumber(0, 119);
  int e = Random::wholeNumber(0, 149);
  if (a == 0) return id::kLava;
  if (b == 0) return id::kIron;
  if (cc == 0) return id::kGold;
  if (dd == 0) return id::kDiamond;
  if (e == 0) return id::kCoal;
  return id::kStone;
}

void SpawnerBlock::decorate(display& d, int c, int v, bool flooded) {
  const Vec2 above = cellCentre(c, v + 1);
  if (kind_ == WorldKind::Desert) {
    bool tree = Random::wholeNumber(0, 7) == 0;
    if (tree && !flooded) createTreeDesert(above);
    if (flooded || tree) return;
    int plant = Random::wholeNumber(0, 9);
    if (plant == 0) {
      world_blocks::place(d, id::kCactus, above);
      world_blocks::place(d, id::kCactus, cellCentre(c, v + 2));
    } else if (plant == 1) {
      world_blocks::place(d, id::kGranaDead, above);
    }
  } else {
    bool tree = Random::wholeNumber(0, 4) == 0;
    if (tree && !flooded) createTree(above);
    if (flooded || tree) return;
    if (Random::wholeNumber(0, 2) == 0) world_blocks::place(d, id::kTrava, above);
  }
  placeAnimal(d, c, v + 1);
}

void SpawnerBlock::placeAnimal(display& d, int c, int row) {
  int r = Random::wholeNumber(0, isIphone ? 27 : 40);
  if (r == 2)
    world_blocks::place(d, id::kChicken, cellCentre(c, row));
  else if (r == 1 && !isIphone)
    world_blocks::place(d, id::kSheep, cellCentre(c, row));
  else if (r == 0 && !isIphone)
    world_blocks::place(d, id::kPig, cellCentre(c, row));
}

void SpawnerBlock::walkHeight() {
  int r = Random::wholeNumber(0, 2);
  bool change = kind_ == WorldKind::Grass ? r == 2 : r != 0;
  if (!change) return;
  visinaKreiranja = std::clamp(visinaKreiranja + Random::wholeNumber(-2, 2), kLowestSurface, kHighestSurface);
}

void SpawnerBlock::createTree(Vec2 treePos) {
  if (display* d = display::main()) tree_builder::buildOrdinary(*d, treePos);
}

void SpawnerBlock::createTreeDesert(Vec2 treePos) {
  int lean = tree_builder::drawLean();
  if (display* d = display::main()) tree_builder::buildDesert(*d, treePos, lean);
}
