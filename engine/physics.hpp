#pragma once
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object_id.hpp"

class Object;
class Fields;

/// A collider in its object's ordered list (`object.getAll<Collider>()`: "its first collider", ...).
/// Size and offset are in the object's local units: the world shape follows the object's world scale,
/// and a negative x scale mirrors the offset. Switching on/off or solid/trigger takes effect at once.
class Collider : public Component {
public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);
  float friction() const { return friction_; }
  void setFriction(float f);

  void fields(Fields& f) const override;
  void attached() override;
  void detached() override;

  /// Engine-internal: the Box2D fixture, owned by the physics world.
  void* fixture = nullptr;

protected:
  void changed();
  bool enabled_ = true;
  bool trigger_ = false;
  Vec2 offset_{0, 0};
  float friction_ = 0.4f;
};

class BoxCollider : public Collider {
public:
  explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {0, 0}, bool trigger = false) : size_(size) {
    offset_ = offset;
    trigger_ = trigger;
  }
  const char* className() const override { return "BoxCollider"; }
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  void fields(Fields& f) const override;

private:
  Vec2 size_;
};

class CircleCollider : public Collider {
public:
  explicit CircleCollider(float radius = 0.5f, Vec2 offset = {0, 0}, bool trigger = false) : radius_(radius) {
    offset_ = offset;
    trigger_ = trigger;
  }
  const char* className() const override { return "CircleCollider"; }
  float radius() const { return radius_; }
  void setRadius(float r);
  void fields(Fields& f) const override;

private:
  float radius_;
};

/// Makes its object a moving body (an object with colliders and no rigid body is static).
/// Colliders on the same object move with it. Values set while the object is hidden apply when it shows.
class RigidBody : public Component {
public:
  bool kinematic = false;
  float mass = 1.0f;
  float gravityScale = 1.0f;
  bool fixedRotation = true;
  float linearDamping = 0.0f;

  const char* className() const override { return "RigidBody"; }
  void fields(Fields& f) const override;
  void attached() override;
  void detached() override;

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  /// True while its body rests asleep (it then costs a physics step nothing); false before it has one.
  bool asleep() const;
  /// A force applied through the next physics step (it is cleared after each step).
  void addForce(Vec2 force);
  void setGravityScale(float g);
  void setKinematic(bool k);

  /// Engine-internal: the Box2D body, owned by the physics world.
  void* body = nullptr;
  Vec2 pendingVelocity{0, 0};
  Vec2 pendingForce{0, 0};
};

/// One hit of a segment query.
struct RayHit {
  Collider* collider = nullptr;
  Vec2 point;
  float distance = 0;  ///< from the origin along the segment
};

/// The physics world of a scene, over Box2D 2.4. No behaviour sees a Box2D type.
/// Static colliders are fixtures on a few shared static bodies, one per chunk of columns.
/// Contacts are recorded during the step and delivered after it to the components of both objects.
class Physics {
public:
  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  Vec2 gravity() const;
  void setGravity(Vec2 g);

  /// Engine: the object's shown state, transform or colliders changed; its fixtures follow before the
  /// next step or query.
  void markDirty(Object& obj);
  /// Engine: the object is being destroyed now. Its fixtures go; the contacts it had end at once
  /// (End handlers of the other objects run during this call, while it still exists).
  void forget(Object& obj);
  /// Engine: the scene is being torn down. From now on no handler is called and no event is kept, and
  /// forget() leaves the bodies and fixtures to the world, which frees them all at once when it goes.
  void stopEvents();

  /// One step of `dt` seconds: brings dirty objects up to date, steps Box2D, writes moving bodies back
  /// to their objects and buffers the contact events.
  void step(float dt);
  /// Calls the buffered contact and trigger handlers (Begin/End, then Stay for every lasting trigger
  /// overlap), on the components of both objects.
  void deliverEvents();

  /// Colliders containing the point (triggers included, disabled colliders never).
  std::vector<Collider*> overlapPoint(Vec2 p);
  std::vector<Collider*> overlapCircle(Vec2 centre, float radius);
  /// Colliders overlapping the rectangle given by two opposite corners.
  std::vector<Collider*> overlapArea(Vec2 cornerA, Vec2 cornerB);
  /// Colliders on the segment from `origin` along `direction` for `distance`, nearest first. A
  /// zero distance gives the colliders at the origin point (distance 0).
  std::vector<RayHit> raycast(Vec2 origin, Vec2 direction, float distance);

  /// Number of Box2D bodies (shared static chunk bodies plus one per moving object), for tests.
  int bodyCount() const;

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};
