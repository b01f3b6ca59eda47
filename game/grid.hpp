#pragma once
// The block grid that the terrain, the trees, building, mining and the templates share.
#include "engine/math.hpp"

namespace grid {
/// The side of a block cell in world units; the cell of column c and row r is centred at (c, r) x 1.6.
inline constexpr float kCell = 1.6f;
/// The columns of a generated world, both ends included.
inline constexpr int kFirstColumn = -150, kLastColumn = 149;
/// The bedrock row, the lowest of a generated world; below it lies only the kill zone.
inline constexpr int kLowestRow = -20;
/// A ceiling far above anything a player can build or jump to.
inline constexpr int kHighestRow = 500;

/// The deepest row that play can build in. Under a blasted bedrock the character builds its way down to
/// the kill zone, which takes what falls into it and leaves what is built, and from the last block
/// above the zone its reach ends in the zone's top row.
inline constexpr int kDeepestBuiltRow = kLowestRow - 6;
/// The lowest row a saved block, creature or drop may lie in: play reaches down to a block built in the
/// kill zone's top row (with a cell to spare), and what rests on the blocks above the zone stays there.
inline constexpr int kLowestSavedRow = kDeepestBuiltRow - 1;

/// True for a point over the world's columns (and a margin), not under row `lowestRow` (by default
/// above the kill zone under the bedrock, a few cells down: where a living character can be) and
/// under the ceiling. Saved positions outside it are damage, not play.
inline bool overTheWorld(Vec2 p, int lowestRow = kLowestRow - 4) {
  // Tree crowns at the edge columns lean a few cells past them.
  constexpr float kSideMargin = 8;
  return p.x >= (float(kFirstColumn) - kSideMargin) * kCell && p.x <= (float(kLastColumn) + kSideMargin) * kCell &&
         p.y >= float(lowestRow) * kCell && p.y <= float(kHighestRow) * kCell;
}

/// The centre of the cell of column c and row r.
inline Vec2 cellCentre(int column, int row) { return {float(column) * kCell, float(row) * kCell}; }
}  // namespace grid
