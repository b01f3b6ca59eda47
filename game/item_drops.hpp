#pragma once
#include "engine/math.hpp"

class display;
class Object;

/// Creates the item drop of item index `itemIndex` (`display::items`) at `at`, depth 0, unrotated,
/// outside the world container, and shows it. Returns nullptr, with a log line, when the table has no
/// drop for that index.
Object* createItemDrop(display& d, int itemIndex, Vec2 at);

/// The one push a mined drop gets: a force of (r, 180), r a real number from -30 to 30, through its
/// rigid body's next physics step. A drop without a rigid body stays where it is.
void pushDrop(Object& drop);
