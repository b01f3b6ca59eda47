#pragma once
#include "engine/math.hpp"

class display;
class stick;

namespace building {
/// The centre of the block cell that holds a world point: x and y divided by the cell size, each
/// rounded to the nearest whole number (a half to the even neighbour), times the cell size.
Vec2 cellCentreOf(Vec2 point);

/// A touch on empty space at `point`: builds the block of the item in the selected slot in that cell
/// when it is within reach and its placing rule allows it, then takes one item from the slot and plays
/// the build sound. A refusal changes nothing (some post a message). True when a block was built.
bool buildAt(display& d, stick& player, Vec2 point);
}  // namespace building
