#pragma once
#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/physics.hpp"
#include "engine/ref.hpp"
#include "game/takes_blows.hpp"

/// A zombie of the night, in the world container. Every 1 to 3 seconds it looks for the player: nearer
/// than 8 units it chases (walks towards the player with its wall sensor on, jumping at the blocks the
/// sensor meets, growling while the player stays within 13), farther it stands. It floats up in
/// water, is thrown back by sword blows and is gone when its health is used up. The controller's
/// `zombiesCount` loses it whenever it leaves the world while the game runs.
class zombie : public Component, public TakesBlows {
public:
  // Fields in declaration order.
  bool go = false;  // chasing: only then does it walk by itself
  int dir = -1;     // -1 left, +1 right; chosen only at a decision
  Ref<RigidBody> rb;
  Ref<Animator> anim;
  ObjectRef player;
  bool canJump = true;
  float health = 0;
  bool udaren = false;  // just struck: it does not steer while the blow carries it
  Ref<AudioSource> aSource;

  const char* className() const override { return "zombie"; }
  void fields(Fields& f) const override;
  void created() override;
  void start() override;
  void update() override;
  void onTriggerStay(const Contact& c) override;
  void detached() override;

  /// A blow of `hlt` struck from `pos` (the character's position): a one-step push away from `pos`, the
  /// hurt sound, and the loss of health, or the zombie's removal when nothing would be left.
  void minusHealthWithBounce(float hlt, Vec2 pos) override;
  /// Jumps (vertical speed 10) unless the last jump is less than 0.8 s ago.
  void Jump();

  /// How far the player must come for a chase (strictly nearer), and how near it must stay for a growl.
  static constexpr float kChaseDistance = 8;
  static constexpr float kGrowlDistance = 13;

private:
  /// The decision cycle: chase or stand, then wait 1 to 3 s, for the zombie's whole life.
  Routine waitRunAndChangeDirection();
  Routine WaitAndCanJump();
  Routine WaitAndUdarenFalse();
  /// Decides once: true when it chases.
  bool decide();
  /// The distance in the plane to the player; infinite without one.
  float distanceToPlayer() const;
  void setSensor(bool on);
  /// One of the two zombie sounds on its own channel, when the sound is switched on.
  void playZombieSound();
};
