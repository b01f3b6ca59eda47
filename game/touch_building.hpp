#pragma once

class display;

/// The screen touches of this frame on the world: mining the touched object or building in the
/// touched empty cell (while the long inventory is closed and the character lives). Called by the
/// controller's frame handler after the clock step.
void handleWorldTouches(display& d);
