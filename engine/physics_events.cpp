// Contact and trigger events: recorded during Box2D's step, delivered after it to both objects.
#include <algorithm>

#include "engine/physics_impl.hpp"

using namespace physics_detail;

namespace {
// Handlers may switch colliders off while events are delivered, which ends more contacts; a few rounds
// deliver those at once, and whatever is left waits for the next step.
constexpr int kMaxRounds = 8;

bool sameSide(const ContactSide& x, const ContactSide& y) { return x.collider == y.collider && x.serial == y.serial; }

bool samePair(const std::pair<ContactSide, ContactSide>& p, const ContactSide& a, const ContactSide& b) {
  return (sameSide(p.first, a) && sameSide(p.second, b)) || (sameSide(p.first, b) && sameSide(p.second, a));
}

bool involves(const ContactEvent& e, ObjectId id) { return e.a.object == id || e.b.object == id; }
}  // namespace

void Recorder::BeginContact(b2Contact* contact) { impl_.record(contact, true); }
void Recorder::EndContact(b2Contact* contact) { impl_.record(contact, false); }

bool Physics::Impl::sideOf(b2Fixture* f, ContactSide& out) const {
  Collider* c = colliderOf(f);
  auto it = colliders.find(c);
  if (it == colliders.end()) return false;
  out = {c, it->second.serial, it->second.owner};
  return true;
}

void Physics::Impl::record(b2Contact* contact, bool begin) {
  // Called inside Box2D (during a step, or while a fixture or body is destroyed): record only.
  ContactEvent e;
  e.begin = begin;
  e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  if (!sideOf(contact->GetFixtureA(), e.a) || !sideOf(contact->GetFixtureB(), e.b)) return;
  if (e.trigger) {
    auto found = std::find_if(triggerPairs.begin(), triggerPairs.end(),
                              [&](const auto& p) { return samePair(p, e.a, e.b); });
    if (begin && found == triggerPairs.end()) triggerPairs.emplace_back(e.a, e.b);
    if (!begin && found != triggerPairs.end()) triggerPairs.erase(found);
  }
  if (!silent) pending.push_back(e);
}

Object* Physics::Impl::live(const ContactSide& side) const {
  Object* o = resolveObject(side.object);
  if (!o) return nullptr;
  auto it = colliders.find(side.collider);
  if (it == colliders.end() || it->second.serial != side.serial) return nullptr;
  return o;
}

void Physics::Impl::callSide(const ContactSide& self, const ContactSide& other, Handler handler, ObjectId skip) {
  Object* me = live(self);
  Object* them = live(other);
  if (!me || !them || me->id() == skip) return;
  // Index loop: a handler may add components. Objects are never destroyed during delivery (removal
  // waits for the flush), so `me` and `them` stay valid.
  for (size_t i = 0; i < me->components().size(); ++i) {
    if (!me->shown()) break;  // hidden by a handler: the rest of its components hear nothing
    Contact contact{them, other.collider, self.collider};
    (me->components()[i].get()->*handler)(contact);
  }
}

void Physics::Impl::deliver(const ContactEvent& e, ObjectId skip) {
  Handler h = e.trigger ? (e.begin ? &Component::onTriggerBegin : &Component::onTriggerEnd)
                        : (e.begin ? &Component::onContactBegin : &Component::onContactEnd);
  callSide(e.a, e.b, h, skip);
  callSide(e.b, e.a, h, skip);
}

void Physics::Impl::deliverRounds() {
  for (int round = 0; round < kMaxRounds; ++round) {
    sync();  // colliders switched off by the last round's handlers end their contacts now
    if (pending.empty()) return;
    // Deliver from a copy: handlers add events of their own.
    std::vector<ContactEvent> batch;
    batch.swap(pending);
    for (const ContactEvent& e : batch) deliver(e, ObjectId{});
  }
}

void Physics::Impl::deliverStay() {
  auto pairs = triggerPairs;  // handlers may end overlaps
  for (const auto& pair : pairs) {
    const ContactSide& a = pair.first;  // plain names: lambdas may not capture structured bindings in clang 14
    const ContactSide& b = pair.second;
    bool lasting = std::any_of(triggerPairs.begin(), triggerPairs.end(),
                               [&](const auto& p) { return samePair(p, a, b); });
    if (!lasting) continue;
    callSide(a, b, &Component::onTriggerStay, ObjectId{});
    callSide(b, a, &Component::onTriggerStay, ObjectId{});
  }
}

void Physics::Impl::forget(Object& obj) {
  auto it = objects.find(keyOf(obj.id()));
  if (it == objects.end() || it->second.forgotten) return;
  if (world.IsLocked()) return;  // cannot happen: removals are flushed outside the step
  ObjectRec& rec = it->second;
  rec.forgotten = true;
  forgotten.push_back(it->first);

  if (silent) {
    // The scene is being torn down: the world frees every body and fixture in one go when it goes.
    // Taking fixtures out one by one would rescan Box2D's list of new shapes for each (a world that
    // never stepped keeps every shape there).
    for (Collider* c : rec.colliders) {
      c->fixture = nullptr;
      colliders.erase(c);
    }
    if (rec.rigidBody) rec.rigidBody->body = nullptr;
    rec.colliders.clear();
    rec.rigidBody = nullptr;
    rec.body = nullptr;
    return;
  }

  // Its fixtures go now; Box2D reports each contact that ends.
  for (Collider* c : rec.colliders) {
    auto ci = colliders.find(c);
    if (ci != colliders.end() && ci->second.fixture && ci->second.fixture->GetBody() != rec.body)
      destroyFixture(ci->second, c);
  }
  if (rec.body) destroyBody(rec);

  // Every event of this object still waiting (these ends, and any recorded earlier) goes to the other
  // objects now, while this one still exists; later its colliders could no longer be told apart.
  std::vector<ContactEvent> own, others;
  for (const ContactEvent& e : pending) (involves(e, obj.id()) ? own : others).push_back(e);
  pending.swap(others);
  std::erase_if(triggerPairs, [&](const auto& p) { return p.first.object == obj.id() || p.second.object == obj.id(); });
  if (!silent)
    for (const ContactEvent& e : own) deliver(e, obj.id());

  for (Collider* c : rec.colliders) colliders.erase(c);
  rec.colliders.clear();
  rec.rigidBody = nullptr;
}
