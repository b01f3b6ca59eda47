#include "living/zombie.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "game/display.hpp"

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
  rb = object().get<RigidBody>();
  anim = object().get<Animator>();
  aSource = object().get<AudioSource>();
  health = 100;
}

void zombie::start() {
  if (display* d = display::main()) player = d->player;
  if (Animator* a = anim.get()) a->setTrigger("stay");
}

void zombie::minusHealthWithBounce(float damage, Vec2 from) {
  ++blowsTaken;
  lastBlow = damage;
  lastBlowFrom = from;
}
