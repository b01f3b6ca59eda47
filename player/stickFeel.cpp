/*
 * Compares each frame's speed, ground contact and life with the previous frame's and plays a sound
 * on the change.
 */
#include "player/stickFeel.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/time.hpp"
#include "game/soundEffects.hpp"
#include "player/stick.hpp"

void stickFeel::fields(Fields&) const {}

void stickFeel::start() {
  const stick* s = object().get<stick>();
  const RigidBody* body = object().get<RigidBody>();
  lastVy_ = body ? body->velocity().y : 0;
  wasGrounded_ = s ? s->onGround() : true;
  wasAlive_ = s ? s->live : true;
}

void stickFeel::update() {
  stick* s = object().get<stick>();
  const RigidBody* body = object().get<RigidBody>();
  if (!s || !body) return;
  if (wasAlive_ && !s->live) soundEffects::playOnMain(Effect::Death);
  wasAlive_ = s->live;
  if (!s->live) {
    dead_ += Time::deltaTime();
    return;
  }

  float vy = body->velocity().y;
  // Going from 0 to 12 sounds once; a following 11 stays silent.
  if (vy >= jumpSpeed && lastVy_ < jumpSpeed && !s->penjanje) soundEffects::playOnMain(Effect::Jump);
  bool grounded = s->onGround();
  // Touchdown may already have zeroed `vy`, so the previous speed decides: -8 sounds, -4 does not.
  if (grounded && !wasGrounded_ && lastVy_ <= -landingSpeed) soundEffects::playOnMain(Effect::Land);
  wasGrounded_ = grounded;
  lastVy_ = vy;
}
