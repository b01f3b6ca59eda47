#pragma once

class display;

/// The handler of screen touches on the world (mining and building). The content puts it on the main
/// camera beside the controller, whose frame handler calls it after the clock step; a scene without one
/// ignores touches on the world.
class WorldTouches {
public:
  virtual ~WorldTouches() = default;
  virtual void handleWorldTouches(display& d) = 0;
};
