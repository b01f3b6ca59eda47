#pragma once
// Private to the physics layer: the Box2D world behind `Physics` and the records that tie scene objects
// to bodies and fixtures. Nothing outside engine/physics_*.cpp includes this.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/object.hpp"
#include "engine/physics.hpp"

namespace physics_detail {
/// Width of one chunk of columns sharing a static body: 16 cells of 1.6 units.
constexpr float kChunkWidth = 25.6f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kPi = 3.14159265358979f;

inline uint64_t keyOf(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline Collider* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
}  // namespace physics_detail

/// The shape a fixture was built from, in its body's frame. A sync rebuilds a fixture only when this
/// changes, so moving a body or touching an unrelated collider never breaks its contacts.
struct ShapeKey {
  bool circle = false;
  float cx = 0, cy = 0;  ///< centre
  float hx = 0, hy = 0;  ///< box half extents; a circle's radius in hx
  float angle = 0;       ///< radians
  bool sensor = false;
  bool operator==(const ShapeKey&) const = default;
};

/// One collider known to the world. `serial` tells a collider apart from a later one at the same address.
struct ColliderRec {
  ObjectId owner;
  uint64_t serial = 0;
  b2Fixture* fixture = nullptr;
  ShapeKey built;
};

/// The rigid-body settings last given to Box2D, so that plain writes to the public fields are noticed.
struct BodySettings {
  bool kinematic = false;
  float mass = 0;
  float gravityScale = 0;
  bool fixedRotation = false;
  float linearDamping = 0;
  bool operator==(const BodySettings&) const = default;
};

/// One scene object with a collider or a rigid body.
struct ObjectRec {
  ObjectId id;
  bool dirty = false;
  /// forget() has run: the object is being destroyed and must never get fixtures again.
  bool forgotten = false;
  std::vector<Collider*> colliders;  ///< in the object's order
  RigidBody* rigidBody = nullptr;
  b2Body* body = nullptr;  ///< its own moving body (null for static objects)
  BodySettings applied;
  b2Vec2 writtenPos{0, 0};  ///< the pose last written back to the object
  float writtenAngle = 0;
  bool restWritten = false;  ///< asleep, and its resting pose already written back
};

/// One side of a recorded contact: enough to find out later whether it still exists.
struct ContactSide {
  Collider* collider = nullptr;
  uint64_t serial = 0;
  ObjectId object;
};

struct ContactEvent {
  bool begin = false;
  bool trigger = false;  ///< a trigger collider is involved
  ContactSide a, b;
};

/// Box2D's contact listener: it only records. Nothing may touch the world inside its callbacks.
class Recorder : public b2ContactListener {
public:
  explicit Recorder(Physics::Impl& impl) : impl_(impl) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

private:
  Physics::Impl& impl_;
};

struct Physics::Impl {
  Impl();

  // ---- bookkeeping ----
  ObjectRec& recordFor(ObjectId id);
  void markDirty(ObjectId id);
  /// Brings every dirty object's body and fixtures up to date. Never runs inside a Box2D callback.
  void sync();
  void syncObject(ObjectRec& rec, Object& obj);
  void dropCollider(Collider* c);
  void destroyFixture(ColliderRec& cr, Collider* c);
  void createFixture(ColliderRec& cr, Collider* c, const ShapeKey& key, b2Body* body);
  void createBody(ObjectRec& rec, RigidBody& rb, b2Vec2 pos, float angle);
  void destroyBody(ObjectRec& rec);
  /// Gives Box2D the rigid-body fields that changed since the last time.
  void applySettings(ObjectRec& rec);
  /// Before each step: fields written directly (mass, gravityScale, ...) take effect.
  void refreshSettings();
  void applyMass(ObjectRec& rec);
  void refreshFriction(ColliderRec& cr, const Collider& c);
  b2Body* chunkBody(int chunk);
  void wakeBodiesNear(const b2AABB& box);
  void pruneForgotten();
  void writeBack();

  // ---- events ----
  void record(b2Contact* contact, bool begin);
  bool sideOf(b2Fixture* f, ContactSide& out) const;
  Object* live(const ContactSide& side) const;
  /// Calls the handlers of both objects, except those of `skip` (an object being forgotten).
  void deliver(const ContactEvent& e, ObjectId skip);
  using Handler = void (Component::*)(const Contact&);
  void callSide(const ContactSide& self, const ContactSide& other, Handler handler, ObjectId skip);
  void deliverRounds();
  void deliverStay();
  void forget(Object& obj);

  Recorder recorder;  // declared before the world, so it outlives it
  b2World world;
  std::unordered_map<uint64_t, ObjectRec> objects;
  std::unordered_map<const Collider*, ColliderRec> colliders;
  std::vector<uint64_t> dirty;
  std::vector<uint64_t> forgotten;
  std::unordered_map<int, b2Body*> chunks;
  std::vector<ObjectRec*> moving;  ///< objects with a body of their own, in creation order
  uint64_t nextSerial = 0;

  std::vector<ContactEvent> pending;
  /// Trigger overlaps going on now, in the order they began: each gets Stay every step.
  std::vector<std::pair<ContactSide, ContactSide>> triggerPairs;
  bool delivering = false;
  bool silent = false;
};
