#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object_id.hpp"
#include "engine/sprite.hpp"

/// A pool of short-lived sprites (chips, puffs, pops), made once by `fill` as hidden children of the
/// component's object and reused ever after: emitting never creates an object, and with every one in
/// flight the oldest is taken. Each flies from where it was emitted under gravity, changes its scale
/// and fades out at the end of its life, then hides.
class Particles : public Component {
public:
  /// One particle to throw.
  struct Spark {
    Vec2 at;
    Vec2 velocity;
    Color color{1, 1, 1, 1};
    float life = 0.6f;     ///< seconds of game time
    float scaleFrom = 1, scaleTo = 1;
    float gravity = 1;     ///< times the pool's gravity
    Sprite sprite;         ///< none: the pool's sprite
  };

  Sprite sprite;
  int sortingOrder = 30;
  float gravity = 25;    ///< units per second squared, downwards
  /// The last part of a particle's life over which it fades out, 0..1.
  float fadeTail = 0.35f;
  bool lit = true;       ///< particles take the night's light like the world round them

  const char* className() const override { return "Particles"; }
  void fields(Fields& f) const override;
  void update() override;

  /// Makes the pool of `capacity` particles (once; later calls change nothing).
  void fill(int capacity);
  /// Throws one particle.
  void emit(const Spark& s);
  int capacity() const { return int(pool_.size()); }
  /// The particles in flight now.
  int alive() const;

private:
  struct Slot {
    ObjectId object;
    Spark spark;
    Vec2 at;
    Vec2 velocity;
    float age = 0;
    bool flying = false;
    uint64_t born = 0;
  };
  void pose(Slot& s);
  std::vector<Slot> pool_;
  uint64_t emitted_ = 0;
};
