#pragma once
// What the terrain, the trees and the saplings share: the block grid and putting a block into the world.
#include "engine/math.hpp"
#include "game/grid.hpp"

class display;
class Object;
class Scene;

namespace world_blocks {
using grid::cellCentre;
using grid::kCell;

/// Creates block template `index` of the controller's table at `at` (its template's depth), makes it a
/// child of the world container and shows it. Returns nullptr, with a log line, when the table has no
/// template there.
Object* place(display& d, int index, Vec2 at);

/// True when no collider overlaps a circle of radius 0.1 round `centre`: the free-cell test of trees
/// and saplings. Physics queries bring the world up to date first, so a block shown a moment ago counts.
bool cellFree(Scene& scene, Vec2 centre);
}  // namespace world_blocks
