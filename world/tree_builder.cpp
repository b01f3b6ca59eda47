/*
 * Builds both tree shapes from cell offsets to the lowest trunk block. Wood is placed without
 * testing its cell, so a caller that must not overlap blocks checks first, while leaves go only
 * into free cells.
 */
#include "world/tree_builder.hpp"

#include "engine/random.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "world/world_blocks.hpp"

namespace id = catalogue::id;

namespace tree_builder {
namespace {
Vec2 offset(Vec2 base, int columns, int rows) {
  return {base.x + float(columns) * grid::kCell, base.y + float(rows) * grid::kCell};
}

/// A crown cell: a leaf only where nothing stands yet (terrain, a trunk, another tree's leaves).
void leafIfFree(display& d, int index, Vec2 at) {
  if (world_blocks::cellFree(d.object().scene(), at)) world_blocks::place(d, index, at);
}
}  // namespace

void buildOrdinary(display& d, Vec2 base) {
  world_blocks::place(d, id::kWood, offset(base, 0, 0));
  world_blocks::place(d, id::kWood, offset(base, 0, 1));
  // The crown is five cells wide in row 2 and three in row 3, so at most eight leaves.
  for (int column = -2; column <= 2; ++column) {
    leafIfFree(d, id::kLeaves, offset(base, column, 2));
    if (column >= -1 && column <= 1) leafIfFree(d, id::kLeaves, offset(base, column, 3));
  }
}

// With lean -1 the wood fills column 0 in rows 0 and 1 and column -1 in rows 1 to 3; the leaves
// take columns -2 to 0 of rows 4 and 5.
void buildDesert(display& d, Vec2 base, int lean) {
  world_blocks::place(d, id::kWood, offset(base, 0, 0));
  world_blocks::place(d, id::kWood, offset(base, 0, 1));
  world_blocks::place(d, id::kWood, offset(base, lean, 1));
  world_blocks::place(d, id::kWood, offset(base, lean, 2));
  world_blocks::place(d, id::kWood, offset(base, lean, 3));
  for (int column = lean - 1; column <= lean + 1; ++column) {
    leafIfFree(d, id::kLeaves2, offset(base, column, 4));
    leafIfFree(d, id::kLeaves2, offset(base, column, 5));
  }
}

// Kept apart from building so that a caller can test the leaning cells before placing anything.
int drawLean() { return Random::wholeNumber(0, 1) == 0 ? -1 : 1; }
}  // namespace tree_builder
