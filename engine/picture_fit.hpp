#pragma once
#include "engine/pixmap.hpp"

/// `picture` scaled down, each pixel the average of the pixels it covers, so that its longer side is
/// `side` pixels; a picture already within `side` comes back as it is. Safe on any thread.
Pixmap fitWithin(Pixmap picture, int side);
