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
  jumpsHeard_ = s ? s->jumpsMade() : 0;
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
  if (s->jumpsMade() != jumpsHeard_) {
    // A jump under a block only knocks the head: it sounds as a bump, never as a jump.
    jumpsHeard_ = s->jumpsMade();
    soundEffects::playOnMain(s->lastJumpBumpedHead() ? Effect::Bump : Effect::Jump);
  } else if (vy >= jumpSpeed && lastVy_ < jumpSpeed && !s->penjanje) {
    soundEffects::playOnMain(Effect::Jump);  // a launch (a piston) rises like a jump
  }
  bool grounded = s->onGround();
  if (grounded && !wasGrounded_ && lastVy_ <= -landingSpeed) soundEffects::playOnMain(Effect::Land);
  wasGrounded_ = grounded;
  lastVy_ = vy;
}
