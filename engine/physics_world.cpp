// The physics world: records of objects, bodies and fixtures, the lazy sync and the step.
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/log.hpp"
#include "engine/physics_impl.hpp"

using namespace physics_detail;

namespace {
constexpr float kMinHalfExtent = 0.0005f;  // keeps a zero-sized collider a valid Box2D shape
// The corners cut off a moving box (world units), at most a quarter of its smaller half size; boxes
// too small for a cut of kMinCornerCut stay whole, as Box2D welds vertices that close.
constexpr float kCornerCut = 0.015f, kMinCornerCut = 0.005f;
constexpr int kMaxChunk = 1 << 20;

bool finite(float v) { return std::isfinite(v); }

int chunkIndex(float worldX) {
  float c = std::floor(worldX / kChunkWidth);
  return int(std::clamp(c, float(-kMaxChunk), float(kMaxChunk)));
}

/// The collider's shape in its body's frame: body-local for a moving body (scale applied, the body
/// carries the rotation), world coordinates for the shared static bodies.
bool shapeOf(const Collider& c, const Object& obj, bool onBody, Vec2 scale, float rotationDeg, ShapeKey& key) {
  float ax = std::fabs(scale.x), ay = std::fabs(scale.y);
  key.sensor = c.isTrigger();
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    key.circle = false;
    key.hx = std::max(kMinHalfExtent, std::fabs(box->size().x) * ax * 0.5f);
    key.hy = std::max(kMinHalfExtent, std::fabs(box->size().y) * ay * 0.5f);
  } else if (auto* circle = dynamic_cast<const CircleCollider*>(&c)) {
    key.circle = true;
    key.hx = std::max(kMinHalfExtent, std::fabs(circle->radius()) * std::max(ax, ay));
    key.hy = 0;
  } else {
    return false;
  }
  Vec2 offset = c.offset();
  if (onBody) {
    // A negative scale mirrors the offset.
    key.cx = offset.x * scale.x;
    key.cy = offset.y * scale.y;
    key.angle = 0;
  } else {
    Vec2 centre = obj.transformPoint(offset);
    key.cx = centre.x;
    key.cy = centre.y;
    key.angle = rotationDeg * kPi / 180.0f;
  }
  return finite(key.cx) && finite(key.cy) && finite(key.hx) && finite(key.hy) && finite(key.angle);
}

float areaOf(const b2Shape& shape) {
  b2MassData md;
  shape.ComputeMass(&md, 1.0f);
  return md.mass;
}

bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool sameRaw(const BodySettings& a, const BodySettings& b) {
  return a.kinematic == b.kinematic && a.fixedRotation == b.fixedRotation && sameBits(a.mass, b.mass) &&
         sameBits(a.gravityScale, b.gravityScale) && sameBits(a.linearDamping, b.linearDamping);
}

BodySettings rawSettings(const RigidBody& rb) {
  return {rb.kinematic, rb.mass, rb.gravityScale, rb.fixedRotation, rb.linearDamping};
}

/// Replaces values Box2D cannot take by safe ones, with a log line naming the object.
/// Replaces values Box2D cannot take by safe ones; with an object, each replacement is logged.
BodySettings sanitized(BodySettings s, const Object* report) {
  auto warn = [report](const char* what) {
    if (report) Log::warn("PHYSICS", "rigid body of '" + report->name + "': " + what);
  };
  if (!finite(s.mass) || s.mass <= 0) {
    warn("mass must be positive; using 1");
    s.mass = 1;
  }
  if (!finite(s.gravityScale)) {
    warn("gravity scale is not a number; using 1");
    s.gravityScale = 1;
  }
  if (!finite(s.linearDamping) || s.linearDamping < 0) {
    warn("linear damping must be 0 or more; using 0");
    s.linearDamping = 0;
  }
  return s;
}

bool nearlyEqual(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(a)); }
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Records

Physics::Impl::Impl() : recorder(*this), world(b2Vec2(0.0f, -25.0f)) { world.SetContactListener(&recorder); }

ObjectRec& Physics::Impl::recordFor(ObjectId id) {
  auto [it, added] = objects.try_emplace(keyOf(id));
  if (added) it->second.id = id;
  return it->second;
}

void Physics::Impl::markDirty(ObjectId id) {
  ObjectRec& rec = recordFor(id);
  if (rec.forgotten || rec.dirty) return;
  rec.dirty = true;
  dirty.push_back(keyOf(id));
}

void Physics::Impl::sync() {
  if (world.IsLocked()) return;  // never inside a step; the caller's step or query syncs afterwards
  // Objects are synced in the order they changed; syncing never marks more objects dirty.
  for (size_t i = 0; i < dirty.size(); ++i) {
    auto it = objects.find(dirty[i]);
    if (it == objects.end()) continue;
    ObjectRec& rec = it->second;
    rec.dirty = false;
    if (rec.forgotten) continue;
    Object* obj = resolveObject(rec.id);
    if (!obj) continue;  // destroyed without forget(): nothing of it is left in the world
    syncObject(rec, *obj);
  }
  dirty.clear();
}

void Physics::Impl::pruneForgotten() {
  std::erase_if(forgotten, [this](uint64_t key) {
    auto it = objects.find(key);
    if (it == objects.end()) return true;
    if (resolveObject(it->second.id)) return false;  // still being destroyed
    objects.erase(it);
    return true;
  });
}

void Physics::Impl::syncObject(ObjectRec& rec, Object& obj) {
  // Colliders may have been added since the last sync; keep the object's order.
  std::vector<Collider*> now = obj.getAll<Collider>();
  for (Collider* c : rec.colliders)
    if (std::find(now.begin(), now.end(), c) == now.end()) dropCollider(c);
  for (Collider* c : now)
    if (!colliders.count(c)) colliders.emplace(c, ColliderRec{obj.id(), ++nextSerial, nullptr, {}});
  rec.colliders = std::move(now);

  Vec3 p3 = obj.position();
  b2Vec2 pos(p3.x, p3.y);
  float rotationDeg = obj.worldRotation();
  Vec2 scale = obj.worldScale();
  bool valid = finite(pos.x) && finite(pos.y) && finite(rotationDeg) && finite(scale.x) && finite(scale.y);
  if (!valid) Log::warn("PHYSICS", "object '" + obj.name + "' has a non-finite transform; its colliders are left out");
  bool active = obj.shown() && valid;
  float angle = rotationDeg * kPi / 180.0f;

  RigidBody* rb = obj.get<RigidBody>();
  if (rec.rigidBody != rb) {
    // Its rigid body left it: the old one may be gone, so nothing is written into it.
    rec.rigidBody = nullptr;
    if (rec.body) destroyBody(rec);
  }
  if (rec.body && !active) destroyBody(rec);
  rec.rigidBody = rb;
  bool newBody = false;
  if (active && rb) {
    if (!rec.body) {
      createBody(rec, *rb, pos, angle);
      newBody = true;
    } else {
      b2Vec2 bp = rec.body->GetPosition();
      if (!nearlyEqual(bp.x, pos.x) || !nearlyEqual(bp.y, pos.y) || !nearlyEqual(rec.body->GetAngle(), angle)) {
        // Moved by code: a teleport, which must also wake a sleeping body.
        rec.body->SetTransform(pos, angle);
        rec.body->SetAwake(true);
        rec.writtenPos = pos;
        rec.writtenAngle = angle;
      }
    }
  }

  bool fixturesChanged = false;
  for (Collider* c : rec.colliders) {
    ColliderRec& cr = colliders[c];
    ShapeKey key;
    bool want = active && c->enabled();
    if (want && !shapeOf(*c, obj, rec.body != nullptr, scale, rotationDeg, key)) {
      Log::warn("PHYSICS", "collider of '" + obj.name + "' has a non-finite size or offset; it is left out");
      want = false;
    }
    if (!want) {
      if (cr.fixture) {
        destroyFixture(cr, c);
        fixturesChanged = true;
      }
      continue;
    }
    b2Body* target = rec.body ? rec.body : chunkBody(chunkIndex(key.cx));
    if (cr.fixture && cr.fixture->GetBody() == target && cr.built == key) {
      refreshFriction(cr, *c);
      continue;
    }
    if (cr.fixture) destroyFixture(cr, c);
    createFixture(cr, c, key, target);
    fixturesChanged = true;
  }

  if (rec.body) {
    if (newBody || fixturesChanged) applyMass(rec);
    applySettings(rec);
    if (newBody && !(rb->pendingForce == Vec2{0, 0})) {
      rec.body->ApplyForceToCenter(toB2(rb->pendingForce), true);
      rb->pendingForce = {0, 0};
    }
  }
}

void Physics::Impl::dropCollider(Collider* c) {
  // The collider left its object: its pointer may no longer be valid, so it is only used as a key.
  auto it = colliders.find(c);
  if (it == colliders.end()) return;
  if (it->second.fixture) destroyFixture(it->second, nullptr);
  colliders.erase(it);
}

// ---------------------------------------------------------------------------------------------------------
// Fixtures and bodies

void Physics::Impl::destroyFixture(ColliderRec& cr, Collider* c) {
  b2Fixture* f = cr.fixture;
  cr.fixture = nullptr;
  if (c) c->fixture = nullptr;
  // Box2D reports the contacts that end here to the recorder.
  f->GetBody()->DestroyFixture(f);
}

void Physics::Impl::createFixture(ColliderRec& cr, Collider* c, const ShapeKey& key, b2Body* body) {
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (key.circle) {
    circle.m_p.Set(key.cx, key.cy);
    circle.m_radius = key.hx;
    def.shape = &circle;
  } else if (float cut = std::min(kCornerCut, 0.25f * std::min(key.hx, key.hy));
             body->GetType() == b2_dynamicBody && !key.sensor && key.angle == 0 && cut >= kMinCornerCut) {
    // A moving box has its corners cut a little, so that it slides over the seam between two blocks
    // side by side instead of catching on the next block's corner (a zombie would stand still there).
    // The cut is just deeper than the blocks sink into each other, so that it lifts nothing.
    float l = key.cx - key.hx, r = key.cx + key.hx, b = key.cy - key.hy, t = key.cy + key.hy;
    const b2Vec2 corners[8] = {{l + cut, b}, {r - cut, b}, {r, b + cut}, {r, t - cut},
                               {r - cut, t}, {l + cut, t}, {l, t - cut}, {l, b + cut}};
    box.Set(corners, 8);
    def.shape = &box;
  } else {
    box.SetAsBox(key.hx, key.hy, b2Vec2(key.cx, key.cy), key.angle);
    def.shape = &box;
  }
  def.isSensor = key.sensor;
  def.friction = finite(c->friction()) ? std::max(0.0f, c->friction()) : 0.0f;
  def.density = 0;  // a moving body's densities are set by applyMass
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  cr.fixture = body->CreateFixture(&def);
  cr.built = key;
  c->fixture = cr.fixture;
  if (body->GetType() == b2_staticBody) {
    // A block placed beside a sleeping body must still be felt by it.
    if (!moving.empty()) wakeBodiesNear(cr.fixture->GetAABB(0));
  } else {
    body->SetAwake(true);
  }
}

void Physics::Impl::refreshFriction(ColliderRec& cr, const Collider& c) {
  float f = finite(c.friction()) ? std::max(0.0f, c.friction()) : 0.0f;
  if (cr.fixture->GetFriction() == f) return;
  cr.fixture->SetFriction(f);
  // Contacts mix the friction when they begin: mix it again for the ones going on.
  for (b2ContactEdge* e = cr.fixture->GetBody()->GetContactList(); e; e = e->next)
    if (e->contact->GetFixtureA() == cr.fixture || e->contact->GetFixtureB() == cr.fixture) e->contact->ResetFriction();
}

b2Body* Physics::Impl::chunkBody(int chunk) {
  auto it = chunks.find(chunk);
  if (it != chunks.end()) return it->second;
  b2BodyDef def;
  def.type = b2_staticBody;
  b2Body* body = world.CreateBody(&def);  // at the origin: its fixtures are in world coordinates
  chunks.emplace(chunk, body);
  return body;
}

void Physics::Impl::wakeBodiesNear(const b2AABB& box) {
  struct Waker : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      b2Body* b = f->GetBody();
      if (b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
      return true;
    }
  } waker;
  world.QueryAABB(&waker, box);
}

void Physics::Impl::createBody(ObjectRec& rec, RigidBody& rb, b2Vec2 pos, float angle) {
  Object* obj = resolveObject(rec.id);
  rec.applied = sanitized(rawSettings(rb), obj);
  b2BodyDef def;
  def.type = rec.applied.kinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = pos;
  def.angle = angle;
  if (finite(rb.pendingVelocity.x) && finite(rb.pendingVelocity.y)) def.linearVelocity = toB2(rb.pendingVelocity);
  def.fixedRotation = rec.applied.fixedRotation;
  def.linearDamping = rec.applied.linearDamping;
  def.gravityScale = rec.applied.gravityScale;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
  rec.body = world.CreateBody(&def);
  rb.body = rec.body;
  rec.writtenPos = pos;
  rec.writtenAngle = angle;
  rec.restWritten = false;
  moving.push_back(&rec);
  // The raw values are remembered too, so that a bad value is reported once, not every step.
  rec.applied = rawSettings(rb);
}

void Physics::Impl::destroyBody(ObjectRec& rec) {
  for (Collider* c : rec.colliders) {
    auto it = colliders.find(c);
    if (it != colliders.end() && it->second.fixture && it->second.fixture->GetBody() == rec.body) {
      it->second.fixture = nullptr;
      c->fixture = nullptr;
    }
  }
  // Kept for when the object shows again.
  if (rec.rigidBody) {
    rec.rigidBody->pendingVelocity = fromB2(rec.body->GetLinearVelocity());
    rec.rigidBody->body = nullptr;
  }
  world.DestroyBody(rec.body);  // ends its contacts through the recorder
  rec.body = nullptr;
  std::erase(moving, &rec);
}

void Physics::Impl::refreshSettings() {
  for (ObjectRec* rec : moving)
    if (!sameRaw(rawSettings(*rec->rigidBody), rec->applied)) applySettings(*rec);
}

void Physics::Impl::applySettings(ObjectRec& rec) {
  RigidBody& rb = *rec.rigidBody;
  BodySettings raw = rawSettings(rb);
  if (sameRaw(raw, rec.applied)) return;
  Object* obj = resolveObject(rec.id);
  BodySettings want = sanitized(raw, obj);
  BodySettings had = sanitized(rec.applied, nullptr);
  b2Body* b = rec.body;
  bool massNeeded = false;
  if (want.kinematic != had.kinematic) {
    b->SetType(want.kinematic ? b2_kinematicBody : b2_dynamicBody);
    massNeeded = true;
  }
  if (!sameBits(want.gravityScale, had.gravityScale)) b->SetGravityScale(want.gravityScale);
  if (!sameBits(want.linearDamping, had.linearDamping)) b->SetLinearDamping(want.linearDamping);
  if (want.fixedRotation != had.fixedRotation) {
    b->SetFixedRotation(want.fixedRotation);
    massNeeded = true;
  }
  rec.applied = raw;
  if (massNeeded || !sameBits(want.mass, had.mass)) applyMass(rec);
}

void Physics::Impl::applyMass(ObjectRec& rec) {
  b2Body* b = rec.body;
  if (b->GetType() != b2_dynamicBody) return;
  float mass = rec.applied.mass;
  if (!finite(mass) || mass <= 0) mass = 1;
  // Densities that make the solid fixtures weigh the body's mass; triggers weigh nothing.
  float area = 0;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor()) area += areaOf(*f->GetShape());
  float density = area > 0 ? mass / area : 0;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(f->IsSensor() ? 0 : density);
  b->ResetMassData();
  if (area <= 0) {
    b2MassData md;
    md.mass = mass;
    md.center.SetZero();
    md.I = 0;
    b->SetMassData(&md);
  }
}

void Physics::Impl::writeBack() {
  for (ObjectRec* rec : moving) {
    b2Body* b = rec->body;
    // A sleeping body does not move; the step that put it to sleep still moved it a little.
    bool asleep = !b->IsAwake();
    if (asleep && rec->restWritten) continue;
    rec->restWritten = asleep;
    b2Vec2 p = b->GetPosition();
    float a = b->GetAngle();
    if (p == rec->writtenPos && a == rec->writtenAngle) continue;
    Object* obj = resolveObject(rec->id);
    if (!obj) continue;
    obj->setPositionFromPhysics(fromB2(p), a * 180.0f / kPi);
    rec->writtenPos = p;
    rec->writtenAngle = a;
  }
}

// ---------------------------------------------------------------------------------------------------------
// The public face

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;

Vec2 Physics::gravity() const { return fromB2(impl_->world.GetGravity()); }

void Physics::setGravity(Vec2 g) {
  if (!finite(g.x) || !finite(g.y)) {
    Log::warn("PHYSICS", "gravity is not a number; left unchanged");
    return;
  }
  impl_->world.SetGravity(toB2(g));
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

void Physics::markDirty(Object& obj) { impl_->markDirty(obj.id()); }

void Physics::forget(Object& obj) { impl_->forget(obj); }

void Physics::stopEvents() {
  impl_->silent = true;
  impl_->pending.clear();
  impl_->triggerPairs.clear();
}

void Physics::step(float dt) {
  Impl& m = *impl_;
  if (!finite(dt) || dt <= 0) {
    Log::warn("PHYSICS", "a step needs a positive time; skipped");
    return;
  }
  if (m.world.IsLocked()) return;
  m.pruneForgotten();
  m.sync();
  m.refreshSettings();
  m.world.Step(dt, kVelocityIterations, kPositionIterations);
  m.writeBack();
}

void Physics::deliverEvents() {
  Impl& m = *impl_;
  if (m.delivering || m.silent) return;
  m.delivering = true;
  m.deliverRounds();
  m.deliverStay();
  m.deliverRounds();  // the ends caused by Stay handlers
  m.delivering = false;
}

int Physics::bodyCount() const { return impl_->world.GetBodyCount(); }
