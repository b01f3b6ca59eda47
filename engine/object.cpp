/*
 * Keeps the table that turns ids into live objects, and carries out what objects do with their
 * parents, children and components. Links between objects are ids resolved on each use, so a
 * removed relative reads as null. World transforms are not stored: each query walks up the parent
 * chain from the local values. Changes go the other way, down through the children, updating the
 * shown state and marking objects with physics dirty.
 */
#include "engine/object.hpp"

#include <cmath>
#include <deque>

#include "engine/physics.hpp"
#include "engine/scene.hpp"

namespace {
// The process-wide object table. A freed slot waits in a queue before reuse, and every reuse bumps the
// generation, so a stale id never lands on a new object.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};
std::vector<Slot> slots(1);  // slot 0 stays empty
std::deque<uint32_t> freeSlots;
// Reuse starts only when more than this many slots wait, oldest first; until then the table grows.
constexpr size_t reuseDelay = 4096;

struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis has no inverse; the identity returned instead hands points back
    // unchanged.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

// Scales first, then rotates, then moves: with scale (2, 1) and 90 degrees, the point (1, 0) lands
// at p + (0, 2).
Affine localAffine(Vec3 p, float rotDeg, Vec2 s) {
  float r = rotDeg * 3.14159265358979f / 180.0f;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

// Each ancestor multiplies from the left, so a point passes through the object's own transform
// first and the root's last.
Affine worldAffine(const Object& o) {
  Affine m = localAffine(o.localPosition(), o.localRotation(), o.localScale());
  for (Object* p = o.parent(); p; p = p->parent())
    m = localAffine(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}
}  // namespace

ObjectId registerObject(Object* o) {
  uint32_t index;
  if (freeSlots.size() > reuseDelay) {
    index = freeSlots.front();
    freeSlots.pop_front();
  } else {
    index = uint32_t(slots.size());
    slots.push_back({});
  }
  Slot& s = slots[index];
  s.object = o;
  // Generation 0 means "no object", so a counter that wraps skips to 1.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  return {index, s.generation};
}

void unregisterObject(ObjectId id) {
  if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  // The generation changes only on reuse; until then this null is what makes old ids resolve to
  // nothing.
  slots[id.index].object = nullptr;
  freeSlots.push_back(id.index);
}

Object* resolveObject(ObjectId id) {
  if (!id.valid() || id.index >= slots.size()) return nullptr;
  const Slot& s = slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

Object::~Object() = default;

void Object::attach(std::unique_ptr<Component> c) {
  Component* comp = c.get();
  // The owner is set and the component stored before attached() or created() runs, so both can
  // already reach the object and its other components.
  comp->object_ = this;
  components_.push_back(std::move(c));
  scene_->joinPhases(*this);
  if (dynamic_cast<Collider*>(comp) || dynamic_cast<RigidBody*>(comp)) hasPhysics_ = true;
  comp->attached();
  if (hasPhysics_) scene_->physics().markDirty(*this);
  // Like a component added to a live object: it is created at once and starts before its first frame.
  if (shownInHierarchy_ && !scene_->building()) {
    comp->created_ = true;
    comp->created();
    scene_->queueStart(*comp);
  }
}

Object* Object::parent() const { return resolveObject(parent_); }

Object* Object::child(int i) const {
  if (i < 0 || i >= int(children_.size())) return nullptr;
  return resolveObject(children_[size_t(i)]);
}

Object* Object::findChild(const std::string& childName) const {
  for (ObjectId id : children_)
    if (Object* c = resolveObject(id); c && c->name == childName) return c;
  return nullptr;
}

int Object::siblingIndex() const {
  Object* p = parent();
  if (!p) return 0;
  for (size_t i = 0; i < p->children_.size(); ++i)
    if (p->children_[i] == id_) return int(i);
  // A root also answers 0, the same as a first child.
  return 0;
}

void Object::setShown(bool shown) {
  if (shownSelf_ == shown) return;
  shownSelf_ = shown;
  Object* p = parent();
  refreshShown(p ? p->shown() : true);
}

void Object::refreshShown(bool parentShown) {
  bool now = parentShown && shownSelf_;
  if (now != shownInHierarchy_) {
    shownInHierarchy_ = now;
    if (now && !scene_->building()) createComponents();
    if (hasPhysics_) scene_->physics().markDirty(*this);
  }
  // Passes on the member rather than `now`: a created() handler run above may have hidden this
  // object again.
  for (size_t i = 0; i < children_.size(); ++i)
    if (Object* c = resolveObject(children_[i])) c->refreshShown(shownInHierarchy_);
}

void Object::createComponents() {
  // Index loop: a created() handler may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The pointer stays good if created() adds components: a growing vector moves the unique_ptrs,
    // not what they own.
    Component* c = components_[i].get();
    if (!c->created_) {
      c->created_ = true;
      c->created();
    }
    // Being shown again never repeats created(), but a component that has not started yet is
    // queued again.
    if (!c->started_) scene_->queueStart(*c);
  }
}

void Object::setParent(Object* newParent, bool keepWorld) {
  if (newParent == parent()) return;
  for (Object* p = newParent; p; p = p->parent())
    if (p == this) return;  // would make a loop
  // The world pose must be read before the links change, because it is computed through the old
  // parent.
  Vec3 worldPos = position();
  Vec2 worldScl = worldScale();
  float worldRot = worldRotation();
  if (Object* old = parent()) std::erase(old->children_, id_);
  parent_ = newParent ? newParent->id_ : ObjectId{};
  if (newParent) newParent->children_.push_back(id_);
  if (keepWorld) {
    // Solves for local values that give the old world pose under the new parent: world scale 3
    // under a parent scale of 2 becomes 1.5, and world z 5 under z 2 becomes 3. A parent scale of
    // 0 cannot be divided out, so the world scale is taken as it is.
    Vec2 ps = newParent ? newParent->worldScale() : Vec2{1, 1};
    float pr = newParent ? newParent->worldRotation() : 0.0f;
    localScale_ = {ps.x != 0 ? worldScl.x / ps.x : worldScl.x, ps.y != 0 ? worldScl.y / ps.y : worldScl.y};
    localRot_ = worldRot - pr;
    Vec2 local = newParent ? newParent->inverseTransformPoint(worldPos.xy()) : worldPos.xy();
    float pz = newParent ? newParent->position().z : 0.0f;
    localPos_ = {local.x, local.y, worldPos.z - pz};
  }
  // The new parent may be hidden where the old one was shown, or the reverse, so this can run
  // created() on the whole subtree.
  refreshShown(newParent ? newParent->shown() : true);
  transformChanged();
}

void Object::setLocalPosition(Vec3 p) {
  localPos_ = p;
  transformChanged();
}
void Object::setLocalRotation(float degrees) {
  localRot_ = degrees;
  transformChanged();
}
void Object::setLocalScale(Vec2 s) {
  localScale_ = s;
  transformChanged();
}

Vec3 Object::position() const {
  Vec2 p = worldAffine(*this).apply({0, 0});
  // Depth is outside the 2D matrix: z values simply add up, untouched by scale or rotation.
  float z = localPos_.z;
  for (Object* q = parent(); q; q = q->parent()) z += q->localPos_.z;
  return {p.x, p.y, z};
}

void Object::setPosition(Vec3 world) {
  Object* p = parent();
  Vec2 local = p ? p->inverseTransformPoint(world.xy()) : world.xy();
  float pz = p ? p->position().z : 0.0f;
  localPos_ = {local.x, local.y, world.z - pz};
  transformChanged();
}

// Leaves z alone and skips transformChanged(), which would mark the body dirty for a move that
// physics itself made.
void Object::setPositionFromPhysics(Vec2 worldPos, float worldRotationDegrees) {
  Object* p = parent();
  Vec2 local = p ? p->inverseTransformPoint(worldPos) : worldPos;
  localPos_.x = local.x;
  localPos_.y = local.y;
  localRot_ = worldRotationDegrees - (p ? p->worldRotation() : 0.0f);
}

// Multiplies axis by axis and ignores rotations in between, so it can differ from what
// transformPoint() does under a rotated parent with uneven scale.
Vec2 Object::worldScale() const {
  Vec2 s = localScale_;
  for (Object* p = parent(); p; p = p->parent()) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
  return s;
}

// The sum is not wrapped: 270 under 180 gives 450.
float Object::worldRotation() const {
  float r = localRot_;
  for (Object* p = parent(); p; p = p->parent()) r += p->localRot_;
  return r;
}

Vec2 Object::transformPoint(Vec2 local) const { return worldAffine(*this).apply(local); }
Vec2 Object::inverseTransformPoint(Vec2 world) const { return worldAffine(*this).inverse().apply(world); }

// Descendants are told even when this object has no physics, since their world pose depends on it
// and they may have colliders.
void Object::transformChanged() {
  if (hasPhysics_) scene_->physics().markDirty(*this);
  for (ObjectId id : children_)
    if (Object* c = resolveObject(id)) c->transformChanged();
}

void Object::sendEvent(const std::string& text) {
  // Indexing rereads the size, so a handler may add components; those get the event too.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->onAnimationEvent(text);
}
