#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/sprite.hpp"
#include "engine/sprite_culler.hpp"

class Scene;
class Camera;

/// The light of one frame: the camera's world light and the point lights that reach into the view.
/// Lighting is per sprite (a colour multiplier at the sprite's centre), never per pixel, so its cost
/// is a few multiplications for each sprite drawn.
class WorldLight {
public:
  struct Lamp {
    Vec2 at;
    float radius, intensity;
    Color color;
    Sprite glow;
    float glowSize, glowStrength;
    int glowOrder;
  };

  /// Takes the camera's light and the shown point lights within `view` (widened by their radius).
  /// The lamp list keeps its capacity from frame to frame.
  void gather(Scene& scene, const Camera& camera, const WorldRect& view);
  /// False in full daylight: nothing needs lighting.
  bool active() const { return active_; }
  /// How dark the world is, 0 in daylight to 1 in black night (from the world light's brightest channel).
  float darkness() const { return darkness_; }
  /// The colour multiplier for a lit sprite centred at `p`.
  Color at(Vec2 p) const;
  const std::vector<Lamp>& lamps() const { return lamps_; }

  /// The fall-off of a lamp at distance `d` of `radius`: 1 at the centre, 0 at the edge and beyond,
  /// smooth at both ends.
  static float falloff(float d, float radius);

private:
  Color ambient_{1, 1, 1, 1};
  bool active_ = false;
  float darkness_ = 0;
  std::vector<Lamp> lamps_;
};
