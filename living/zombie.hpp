#pragma once
#include "engine/animator.hpp"
#include "engine/math.hpp"
#include "engine/audio_source.hpp"
#include "engine/component.hpp"
#include "engine/physics.hpp"
#include "engine/ref.hpp"
#include "game/takes_blows.hpp"

/// A zombie of the night. For now it only falls and stands where it lands; chasing, jumping and
/// fighting come with the zombies' own behaviour.
class zombie : public Component, public TakesBlows {
public:
  // Fields in declaration order.
  bool go = false;
  int dir = -1;
  Ref<RigidBody> rb;
  Ref<Animator> anim;
  ObjectRef player;
  bool canJump = true;
  float health = 0;
  bool udaren = false;
  Ref<AudioSource> aSource;

  const char* className() const override { return "zombie"; }
  void fields(Fields& f) const override;
  void created() override;
  void start() override;

  /// A sword blow of `damage` struck from `from` (the character's position). For now the blow is only
  /// recorded; the zombie's own response (health, knock-back, its death) comes with its behaviour.
  void minusHealthWithBounce(float damage, Vec2 from) override;
  int blowsTaken = 0;
  float lastBlow = 0;
  Vec2 lastBlowFrom;
};
