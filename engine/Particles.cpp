/*
 * Throws short-lived sprites from a fixed set of slots, each tied to one child object. The pool
 * must be filled first, since emitting from an empty one does nothing; emitting then starts a
 * slot, and the frame update moves, poses and finally hides it. Slots hold object ids and resolve
 * them on each use, so a particle whose object has gone just ends its flight.
 */
#include "engine/Particles.hpp"

#include <algorithm>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

void Particles::fields(Fields& f) const {
  f.add("sprite", sprite);
  f.add("sortingOrder", sortingOrder);
  f.add("gravity", gravity);
  f.add("capacity", capacity());
  f.add("alive", alive());
}

void Particles::fill(int capacity) {
  if (!pool_.empty() || capacity <= 0) return;
  pool_.resize(size_t(capacity));
  for (Slot& s : pool_) {
    // The sorting order and lit flag reach the renderers only here, so set them before filling;
    // the sprite is chosen again at each emit.
    Object& o = object().scene().create("particle", &object());
    auto& r = o.add<SpriteRenderer>(sprite, sortingOrder);
    r.lit = lit;
    o.hide();
    s.object = o.id();
  }
}

int Particles::alive() const {
  return int(std::count_if(pool_.begin(), pool_.end(), [](const Slot& s) { return s.flying; }));
}

void Particles::emit(const Spark& spark) {
  if (pool_.empty()) return;
  // A free slot, else the oldest in flight.
  Slot* slot = nullptr;
  for (Slot& s : pool_) {
    if (!s.flying) {
      slot = &s;
      break;
    }
    // The birth number grows with each emit, so the smallest is the oldest; this choice stands
    // only if no free slot turns up later in the loop.
    if (!slot || s.born < slot->born) slot = &s;
  }
  slot->spark = spark;
  slot->at = spark.at;
  slot->velocity = spark.velocity;
  slot->age = 0;
  slot->flying = true;
  slot->born = ++emitted_;
  if (Object* o = resolveObject(slot->object)) {
    if (auto* r = o->get<SpriteRenderer>()) r->sprite = spark.sprite.valid() ? spark.sprite : sprite;
    pose(*slot);
    o->show();
  }
}

void Particles::pose(Slot& s) {
  Object* o = resolveObject(s.object);
  if (!o) return;
  // A life of zero or less counts as already over, which also avoids dividing by it.
  float t = s.spark.life > 0 ? std::clamp(s.age / s.spark.life, 0.0f, 1.0f) : 1;
  float scale = s.spark.scaleFrom + (s.spark.scaleTo - s.spark.scaleFrom) * t;
  // Positions are the world's: the pool's object may move (it is never expected to).
  Vec3 origin = object().position();
  o->setLocalPosition({s.at.x - origin.x, s.at.y - origin.y, 0});
  o->setLocalScale({scale, scale});
  if (auto* r = o->get<SpriteRenderer>()) {
    // With a fadeTail of 0.35 the alpha stays full until t = 0.65 and is down to half at t =
    // 0.825.
    float fade = fadeTail > 0 ? std::clamp((1 - t) / fadeTail, 0.0f, 1.0f) : 1;
    r->color = {s.spark.color.r, s.spark.color.g, s.spark.color.b, s.spark.color.a * fade};
  }
}

void Particles::update() {
  float dt = Time::deltaTime();
  for (Slot& s : pool_) {
    if (!s.flying) continue;
    s.age += dt;
    Object* o = resolveObject(s.object);
    if (s.age >= s.spark.life || !o) {
      s.flying = false;
      if (o) o->hide();
      continue;
    }
    s.velocity.y -= gravity * s.spark.gravity * dt;
    s.at = s.at + s.velocity * dt;
    pose(s);
  }
}
