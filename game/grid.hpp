#pragma once
// The block grid that the terrain, the trees, building, mining and the templates share.
#include "engine/math.hpp"

namespace grid {
/// The side of a block cell in world units; the cell of column c and row r is centred at (c, r) x 1.6.
inline constexpr float kCell = 1.6f;
/// The columns of a generated world, both ends included.
inline constexpr int kFirstColumn = -150, kLastColumn = 149;

/// The centre of the cell of column c and row r.
inline Vec2 cellCentre(int column, int row) { return {float(column) * kCell, float(row) * kCell}; }
}  // namespace grid
