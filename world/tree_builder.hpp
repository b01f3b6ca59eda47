#pragma once
// Building trees: a trunk of wood blocks and a crown of leaves, every block an ordinary block of the
// world container. Used by the terrain generator and by growing saplings.
#include "engine/math.hpp"

class display;

namespace tree_builder {
/// An ordinary tree whose lowest trunk block is the cell centred at `base`: two wood blocks, then a
/// crown of `leaves` five wide and three wide, each leaf only in a free cell, column by column from
/// the left, the lower cell before the upper.
void buildOrdinary(display& d, Vec2 base);
/// A desert tree leaning by `lean` (-1 left, +1 right): trunk (0,0), (0,1), (lean,1), (lean,2),
/// (lean,3), then two rows of `leaves2` three wide over the top of the trunk, each only in a free cell.
void buildDesert(display& d, Vec2 base, int lean);
/// The lean of a desert tree: a whole number from 0 to 1, 0 giving -1 (left) and 1 giving +1 (right).
int drawLean();
}  // namespace tree_builder
