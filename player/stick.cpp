// The character's creation, walking, jumping and ladder climbing, and the overlaps that decide whether
// it stands on the ground or at a ladder.
#include "player/stick.hpp"

#include <algorithm>
#include <cmath>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"

namespace {
constexpr float kWorldEdge = 210;     // the character is kept between -210 and 210 along x
constexpr float kDeadZone = 0.4f;     // joystick deflections up to this do nothing
constexpr float kWalkForce = 50;      // per physics step while a direction is latched
constexpr float kWalkSpeedLimit = 8;  // horizontal speed cap while walking
constexpr float kJumpSpeed = 12;      // clears one 1.6 cell under the scene's gravity, not two
constexpr float kClimbSpeed = 5;
}  // namespace

void stick::fields(Fields& f) const {
  f.add("joy", joy);
  f.add("anim", anim);
  f.add("penjanje", penjanje);
  f.add("tntButton", tntButton);
  f.add("tntObject", tntObject);
  f.add("chestCol", chestCol);
  inventory.fields(f, "inventory");
  f.add("healthBar", healthBar);
  f.add("craftingInventorySelf", craftingInventorySelf);
  f.add("health", health);
  f.add("healthMax", healthMax);
  f.add("live", live);
  f.add("sleep", sleep);
  f.add("attack", attack);
  f.add("bedToSleep", bedToSleep);
  f.add("trapdoorOn", trapdoorOn);
  f.add("udaren", udaren);
  f.add("aSource", aSource);
}

void stick::created() {
  attack = false;
  udaren = false;
  sleep = false;
  live = true;
  aSource.clear();
  for (AudioSource* s : object().getAll<AudioSource>()) aSource.emplace_back(s);
  health = 100;
  healthMax = 100;
  startRoutine(minusHealth());
  anim = object().get<Animator>();
  if (aSource.size() < 2) Log::warn("STICK", "'" + object().name + "' needs two sound channels");
}

RigidBody* stick::body() const { return object().get<RigidBody>(); }

AudioSource* stick::channel(int i) const {
  if (i < 0 || size_t(i) >= aSource.size()) return nullptr;
  return aSource[size_t(i)].get();
}

// ---------------------------------------------------------------------------------------------------------
// Each frame

void stick::update() {
  keepInsideWorld();

  // The dead, the sleeper, and everyone while the game is paused or an advert covers it, take no movement
  // input: the walk stops with its footsteps (a held joystick starts it again once play goes on).
  bool controlled = live && !sleep && !Time::stopped();
  if (!controlled) stopWalking();

  Vec2 stickValue;  // at rest unless the joystick says otherwise
  Joystick* j = joy.get();
  if (controlled && j) {
    stickValue = j->value();
  } else if (controlled) {
    static bool warned = false;
    if (!warned) Log::warn("STICK", "'" + object().name + "' has no joystick; it stands still");
    warned = true;
  }
  float h = stickValue.x, v = stickValue.y;

  if (std::fabs(h) > std::fabs(v)) {
    if (h > kDeadZone) goRight();
    else if (h < -kDeadZone) goLeft();
  } else if (v > kDeadZone && penjanje) {
    // A diagonal takes this branch too: on a ladder the vertical wins. Held down does nothing.
    Penjanje();
  }

  // A standing character does not slide; a knock-back is left to carry it.
  if (RigidBody* rb = body(); rb && !move && !udaren) {
    Vec2 vel = rb->velocity();
    if (vel.x != 0) rb->setVelocity({0, vel.y});
  }

  bool centred = h > -kDeadZone && h < kDeadZone && v > -kDeadZone && v < kDeadZone;
  if (centred && move) {
    // The footstep clip under way finishes, then the channel falls silent.
    if (AudioSource* steps = channel(0); steps && steps->isPlaying()) steps->endLoop();
    move = false;
    ReleaseAllKey();
  }
}

void stick::keepInsideWorld() {
  Vec3 p = object().position();
  if (p.x < -kWorldEdge) object().setPosition(Vec3(-kWorldEdge, p.y, 0));
  else if (p.x > kWorldEdge) object().setPosition(Vec3(kWorldEdge, p.y, 0));
}

void stick::goRight() {
  if (right) return;
  startWalk(true);
}

void stick::goLeft() {
  if (left) return;
  startWalk(false);
}

void stick::startWalk(bool toRight) {
  display* d = display::main();
  if (AudioSource* steps = channel(0); d && d->globalSound && steps) {
    steps->loop = true;
    d->playSound(catalogue::sound::kFootsteps, steps);
  }
  attack = false;
  move = true;
  if (Animator* a = anim.get()) a->setTrigger("run");
  left = !toRight;
  right = toRight;
  Vec2 s = object().localScale();
  float magnitude = facingScale(object().name);
  object().setLocalScale({toRight ? magnitude : -magnitude, s.y});
}

void stick::stopWalking() {
  if (AudioSource* steps = channel(0); steps && steps->isPlaying()) steps->stop();
  if (!move && !left && !right) return;
  move = false;
  ReleaseAllKey();
}

void stick::ReleaseAllKey() {
  // A sleeper stays lying down; waking stands it up.
  if (Animator* a = anim.get(); a && !sleep) a->setTrigger("stay");
  left = false;
  right = false;
  down = false;
  up = false;
}

void stick::Penjanje() {
  if (RigidBody* rb = body()) rb->setVelocity({rb->velocity().x, kClimbSpeed});
}

void stick::wakeUp() {
  sleep = false;
  if (Animator* a = anim.get()) a->setTrigger("stay");
  // Carried off the bed in its sleep (a blow, a blast): the bed to sleep in is only one it touches.
  if (bedLeftAsleep) letGoOfBed();
}

void stick::Jump() {
  if (!colGround || !live || sleep || Time::stopped()) return;
  // Clearing the latches stops the force; a joystick still held starts the walk again next frame.
  left = false;
  right = false;
  lastJumpBumped_ = headBlocked();
  ++jumps_;
  if (RigidBody* rb = body()) rb->setVelocity({rb->velocity().x, kJumpSpeed});
}

bool stick::headBlocked() const {
  auto* bodyBox = dynamic_cast<BoxCollider*>(object().getNth<Collider>(0));  // the solid body
  if (!bodyBox) return false;
  const Vec2 scale = object().localScale();
  const Vec2 centre = object().position().xy() + Vec2{bodyBox->offset().x * scale.x, bodyBox->offset().y * scale.y};
  const float halfWidth = std::abs(bodyBox->size().x * scale.x) / 2 - 0.1f;  // a corner grazing an edge is no bump
  const float top = centre.y + std::abs(bodyBox->size().y * scale.y) / 2;
  for (Collider* c : object().scene().physics().overlapArea({centre.x - halfWidth, top + 0.02f},
                                                            {centre.x + halfWidth, top + kBumpHeadroom}))
    if (c && !c->isTrigger() && &c->object() != &object()) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------------------
// Each physics step

void stick::startSwing() {
  if (Animator* a = anim.get()) a->setTrigger("fight1");
  attack = true;  // cleared by the swing's "attackEnd", a walk or sleep
  struckThisSwing_.clear();
}

void stick::fixedUpdate() {
  if (attack)
    strikeTouchedZombies();
  else
    struckThisSwing_.clear();
  RigidBody* rb = body();
  if (!rb || udaren || (!left && !right)) return;
  // The walking force's push over this step, then the cap: a cap before the force (which acts inside
  // the step) let the speed settle one push above the limit, at 9.
  float push = kWalkForce * Time::fixedDeltaTime / (rb->mass > 0 ? rb->mass : 1.0f);
  Vec2 vel = rb->velocity();
  if (left)
    rb->setVelocity({std::max(vel.x - push, -kWalkSpeedLimit), vel.y});
  else
    rb->setVelocity({std::min(vel.x + push, kWalkSpeedLimit), vel.y});
}

// ---------------------------------------------------------------------------------------------------------
// Ground and ladder overlaps (the feet sensor on blocks; the body or feet at a ladder), called from the
// overlap handlers in stick_contacts.cpp.
//
// "Lasts" arrives every physics step after the step's begins and ends, so standing on two blocks and
// leaving one of them keeps `colGround` set.

bool stick::groundOverlapLasts(Object& o) {
  if (o.tag != "block") return false;
  colGround = true;
  if (o.name != "lava(Clone)" && live) {
    lastFooting = object().position().xy();
    hasFooting = true;
  }
  return true;
}

bool stick::groundOverlapEnds(Object& o) {
  if (o.tag != "block") return false;
  colGround = false;
  return true;
}

bool stick::ladderOverlapLasts(Object& o) {
  if (o.name != "merdevine(Clone)") return false;
  penjanje = true;
  return true;
}

bool stick::ladderOverlapEnds(Object& o) {
  if (o.name != "merdevine(Clone)") return false;
  penjanje = false;
  return true;
}
