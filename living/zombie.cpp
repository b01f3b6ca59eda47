// The zombie: its decision cycle, walking, jumping at blocks, floating in water, taking sword blows,
// and its place in the controller's count of living zombies.
#include "living/zombie.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"
#include "game/nightfall.hpp"

namespace {
constexpr float kWalkSpeed = 2.5f;
constexpr float kJumpSpeed = 10;       // clears one block, not two
constexpr float kJumpCoolDown = 0.8f;  // seconds between two jumps, landed or not
constexpr float kWaterRise = 2;        // vertical speed in water
constexpr float kBlowSpell = 0.1f;     // seconds without steering after a blow
constexpr float kPushX = 800, kPushY = 500;
constexpr float kDecisionMin = 1, kDecisionMax = 3;
constexpr int kFirstSound = 14, kLastSound = 15;  // the two zombie sounds, one at random
constexpr size_t kSensor = 1;                     // its second collider: the wall sensor
}  // namespace

void zombie::fields(Fields& f) const {
  f.add("go", go);
  f.add("dir", dir);
  f.add("rb", rb);
  f.add("anim", anim);
  f.add("player", player);
  f.add("canJump", canJump);
  f.add("health", health);
  f.add("udaren", udaren);
  f.add("aSource", aSource);
}

void zombie::created() {
  health = 100;
  aSource = object().get<AudioSource>();
  rb = object().get<RigidBody>();
  anim = object().get<Animator>();
}

void zombie::start() {
  if (display* d = display::main()) player = d->player;
  // The first decision comes before the first frame: it never walks before it has looked.
  startRoutine(waitRunAndChangeDirection());
}

// ---------------------------------------------------------------------------------------------------------
// Deciding

Routine zombie::waitRunAndChangeDirection() {
  // Owned by this component's object: it ends, unresumed, when the zombie goes.
  for (;;) {
    bool chasing = decide();
    co_await wait(Random::realNumber(kDecisionMin, kDecisionMax));
    if (chasing && distanceToPlayer() < kGrowlDistance) playZombieSound();
  }
}

bool zombie::decide() {
  Object* p = player.get();
  if (p && distanceToPlayer() < kChaseDistance) {
    go = true;
    if (Animator* a = anim.get()) a->setTrigger("walk");
    dir = p->position().x < object().position().x ? -1 : 1;
    setSensor(true);
    // The art faces left: facing right is a negative horizontal scale.
    Vec2 s = object().localScale();
    object().setLocalScale({std::abs(s.x) * float(-dir), s.y});
    return true;
  }
  go = false;
  if (Animator* a = anim.get()) a->setTrigger("stay");
  setSensor(false);
  return false;
}

float zombie::distanceToPlayer() const {
  Object* p = player.get();
  if (!p) return std::numeric_limits<float>::infinity();
  return (p->position().xy() - object().position().xy()).length();
}

void zombie::setSensor(bool on) {
  if (Collider* sensor = object().getNth<Collider>(kSensor)) sensor->setEnabled(on);
}

// ---------------------------------------------------------------------------------------------------------
// Moving

void zombie::update() {
  if (!go || udaren) return;  // standing or thrown back, it keeps what physics gives it
  if (RigidBody* body = rb.get()) body->setVelocity({float(dir) * kWalkSpeed, body->velocity().y});
}

void zombie::onTriggerStay(const Contact& c) {
  if (!c.other) return;
  RigidBody* body = rb.get();
  if (body && c.other->name == "water(Clone)") body->setVelocity({body->velocity().x, kWaterRise});
  // Only what the wall sensor meets makes it jump, so a standing zombie (sensor off) stays put even
  // beside a walk-through trunk.
  // Called for every contact in every physics step: the sensor is looked up without a list.
  bool bySensor = c.collider && c.collider == object().getNth<Collider>(kSensor);
  if (bySensor && c.other->tag == "block") Jump();
}

void zombie::Jump() {
  if (!canJump) return;
  if (RigidBody* body = rb.get()) body->setVelocity({body->velocity().x, kJumpSpeed});
  canJump = false;
  startRoutine(WaitAndCanJump());
}

Routine zombie::WaitAndCanJump() {
  co_await wait(kJumpCoolDown);
  canJump = true;
}

// ---------------------------------------------------------------------------------------------------------
// Blows

void zombie::minusHealthWithBounce(float hlt, Vec2 pos) {
  if (object().removing()) return;  // already killed by another blow this step
  Vec2 away = object().position().xy() - pos;
  float length = away.length();
  Vec2 d = length > 1e-5f ? away / length : Vec2{};  // struck from its own position: no push

  udaren = true;
  startRoutine(WaitAndUdarenFalse());
  if (RigidBody* body = rb.get()) body->addForce({kPushX * d.x, kPushY * d.y});
  playZombieSound();

  if (health - hlt > 0) {
    health -= hlt;
  } else {
    // Nothing is dropped; the count of living zombies follows in `detached`.
    object().scene().remove(object());
  }
}

Routine zombie::WaitAndUdarenFalse() {
  // Each blow starts its own: after quick blows the first one to end clears the flag.
  co_await wait(kBlowSpell);
  udaren = false;
}

void zombie::playZombieSound() {
  display* d = display::main();
  AudioSource* channel = aSource.get();
  // The draw is made only when the sound can play: a silent game keeps its random sequence.
  if (!d || !d->globalSound || !channel) return;
  d->playSound(Random::wholeNumber(kFirstSound, kLastSound), channel);
}

// ---------------------------------------------------------------------------------------------------------
// Leaving the world

void zombie::detached() {
  // Removed while the scene runs (a sword, a blast, the kill zone, mining code): one living zombie
  // fewer, or the night's spawning would stop at the limit with none alive. A scene torn down removes
  // nothing, so leaving the game keeps the count that the saved game holds.
  if (!wasCreated() || !object().removing()) return;
  display* d = display::main();
  if (!d || &d->object().scene() != &object().scene()) return;
  nightfall::zombieGone(*d);
}
