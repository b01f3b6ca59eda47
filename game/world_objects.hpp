#pragma once
// Putting an object of the block table into the world container.
#include "engine/math.hpp"

class display;
class Object;

/// Creates block template `index` of the controller's table (`display::blocks`) at `at`, at its
/// template's depth, as a child of the world container, still hidden: the caller sets its fields and
/// shows it. Returns nullptr, with a log line, when the table has no template there.
Object* createWorldObject(display& d, int index, Vec2 at);
