// Colliders and rigid bodies: the components behaviours see. Changes reach Box2D through the scene's
// physics world (markDirty, synced before the next query or step); velocity and force go straight to the
// body when there is one.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"

namespace {
// False for NaN as well as infinity. The setters test this before comparing, since NaN equals
// nothing, itself included, and would pass the unchanged check every time.
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Body* bodyOf(void* body) { return static_cast<b2Body*>(body); }
}  // namespace

// ---- Collider ----

void Collider::changed() { object().scene().physics().markDirty(object()); }

void Collider::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  changed();
}

// The sensor flag is part of ShapeKey, so the next sync destroys the fixture and builds a new one;
// contacts the old one had end there.
void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  changed();
}

void Collider::setOffset(Vec2 o) {
  if (!finite(o)) {
    Log::warn("PHYSICS", "collider offset is not a number; left unchanged");
    return;
  }
  if (offset_ == o) return;
  offset_ = o;
  changed();
}

// Friction is not in ShapeKey: the sync updates the existing fixture through refreshFriction, and
// its contacts go on.
void Collider::setFriction(float f) {
  if (!std::isfinite(f) || f < 0) {
    Log::warn("PHYSICS", "collider friction must be 0 or more; left unchanged");
    return;
  }
  if (friction_ == f) return;
  friction_ = f;
  changed();
}

void Collider::fields(Fields& f) const {
  f.add("offset", offset_);
  f.add("isTrigger", trigger_);
  f.add("enabled", enabled_);
  f.add("friction", friction_);
}

void Collider::attached() { changed(); }
// Needs object() to be still valid here. The sync then finds this collider gone from the object's
// list and drops its record and fixture.
void Collider::detached() { changed(); }

// Negative and zero sizes are accepted; shapeOf takes absolute values and a minimum. At scale 1,
// size {-2, 0} gives half extents 1 and 0.0005.
void BoxCollider::setSize(Vec2 s) {
  if (!finite(s)) {
    Log::warn("PHYSICS", "box collider size is not a number; left unchanged");
    return;
  }
  if (size_ == s) return;
  size_ = s;
  changed();
}

void BoxCollider::fields(Fields& f) const {
  f.add("size", size_);
  Collider::fields(f);
}

// The larger scale axis decides the world radius: 0.5 at scale {2, -3} becomes 1.5.
void CircleCollider::setRadius(float r) {
  if (!std::isfinite(r)) {
    Log::warn("PHYSICS", "circle collider radius is not a number; left unchanged");
    return;
  }
  if (radius_ == r) return;
  radius_ = r;
  changed();
}

void CircleCollider::fields(Fields& f) const {
  f.add("radius", radius_);
  Collider::fields(f);
}

// ---- RigidBody ----

void RigidBody::fields(Fields& f) const {
  f.add("kinematic", kinematic);
  f.add("mass", mass);
  f.add("gravityScale", gravityScale);
  f.add("fixedRotation", fixedRotation);
  f.add("linearDamping", linearDamping);
  f.add("velocity", velocity());
}

void RigidBody::attached() { object().scene().physics().markDirty(object()); }
void RigidBody::detached() { object().scene().physics().markDirty(object()); }

// Without a body this is the start velocity of the next one; destroyBody stores the last velocity
// there, so hiding an object keeps it.
Vec2 RigidBody::velocity() const {
  if (body) {
    b2Vec2 v = bodyOf(body)->GetLinearVelocity();
    return {v.x, v.y};
  }
  return pendingVelocity;
}

bool RigidBody::asleep() const { return body && !bodyOf(body)->IsAwake(); }

void RigidBody::setVelocity(Vec2 v) {
  if (!finite(v)) {
    Log::warn("PHYSICS", "velocity of '" + object().name + "' is not a number; left unchanged");
    return;
  }
  pendingVelocity = v;  // also what the body starts with if it does not exist yet
  // Box2D wakes a sleeping body only for a non-zero velocity.
  if (body) bodyOf(body)->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void RigidBody::addForce(Vec2 force) {
  if (!finite(force)) {
    Log::warn("PHYSICS", "force on '" + object().name + "' is not a number; ignored");
    return;
  }
  // With a body, the force wakes it. Without one, forces add up: {1, 0} then {2, 0} leaves {3, 0},
  // which syncObject applies once and clears.
  if (body)
    bodyOf(body)->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  else
    pendingForce = pendingForce + force;  // applied when the body is made
}

void RigidBody::setGravityScale(float g) {
  gravityScale = g;  // checked and applied by the world before the next step
  // A non-finite value stays in the field but is not passed on; applySettings uses 1 in its place.
  if (body && std::isfinite(g)) bodyOf(body)->SetGravityScale(g);
}

void RigidBody::setKinematic(bool k) {
  if (kinematic == k) return;
  kinematic = k;
  // Marking dirty lets a query's sync switch the body type too, not only the next step.
  object().scene().physics().markDirty(object());
}
