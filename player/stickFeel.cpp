#include "player/stickFeel.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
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
  lastHealth_ = s ? s->health : 0;
}

void stickFeel::flashWhenHurt(float health) {
  if (health < lastHealth_ - hurtLoss) hurtLeft_ = hurtSeconds;
  lastHealth_ = health;
  Object* figure = object().child(0);
  SpriteRenderer* picture = figure ? figure->get<SpriteRenderer>() : nullptr;
  if (!picture || (hurtLeft_ <= 0 && picture->color == Color{})) return;
  hurtLeft_ -= Time::deltaTime();
  // A blink between a red figure and a faint one, readable on every colour of the figure.
  int blink = int((hurtSeconds - hurtLeft_) / 0.075f);
  picture->color = hurtLeft_ <= 0 ? Color{} : blink % 2 == 0 ? hurtRed : hurtFaint;
}

void stickFeel::update() {
  stick* s = object().get<stick>();
  const RigidBody* body = object().get<RigidBody>();
  if (!s || !body) return;
  flashWhenHurt(s->health);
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
