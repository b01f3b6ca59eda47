#pragma once
#include "engine/AudioSource.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"

class Collider;

/// A water block that turns nearby lava into stone: every 3 s of game time, for each lava block it
/// watches, it makes a stone at the point halfway between the two (at the water's height) when nothing
/// stands there. It watches each lava within 2.5 units when it is created, and each lava created beside
/// it later (`callCreateStone`), for as long as that lava exists.
class water : public Component {
public:
  /// The water's own channel, for the stone-forming sound.
  Ref<AudioSource> aSource;

  static constexpr float kLavaSearchRadius = 2.5f;
  static constexpr float kFormEvery = 3;

  const char* className() const override { return "water"; }
  void fields(Fields& f) const override;
  void created() override;

  /// Starts watching the lava block of `coll`.
  void callCreateStone(const Collider& coll);

private:
  Routine createStone(ObjectRef lava);
  void formStoneBeside(const Object& lava);
};
