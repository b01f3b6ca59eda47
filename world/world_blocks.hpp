#pragma once
// What the terrain, the trees and the saplings share: the block grid and putting a block into the world.
#include "engine/math.hpp"

class display;
class Object;
class Scene;

namespace world_blocks {
/// The side of a block cell in world units; the cell of column c and row r is centred at (c, r) x 1.6.
constexpr float kCell = 1.6f;

/// The centre of the cell of column c and row r.
inline Vec2 cellCentre(int column, int row) { return {float(column) * kCell, float(row) * kCell}; }

/// Creates block template `index` of the controller's table at `at` (its template's depth), makes it a
/// child of the world container and shows it. Returns nullptr, with a log line, when the table has no
/// template there.
Object* place(display& d, int index, Vec2 at);

/// True when no collider overlaps a circle of radius 0.1 round `centre`: the free-cell test of trees
/// and saplings. Physics queries bring the world up to date first, so a block shown a moment ago counts.
bool cellFree(Scene& scene, Vec2 centre);
}  // namespace world_blocks
