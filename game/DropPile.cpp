#include "game/DropPile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "game/item_drops.hpp"

namespace {
/// Gaps up to this much (world units) between two drops' boxes still count as touching.
constexpr float kTouching = 0.9f;
/// A drop slower than this (units a second) rests: in a heap the drops jostle and never fall asleep.
constexpr float kRestingSpeed = 0.5f;

/// A plain drop: its picture, body and box, and perhaps its count. A drop that does more (an egg
/// breaks where it lands) is never merged.
bool plainDrop(const Object& o) {
  for (const auto& c : o.components()) {
    const char* kind = c->className();
    if (std::strcmp(kind, "SpriteRenderer") != 0 && std::strcmp(kind, "RigidBody") != 0 &&
        std::strcmp(kind, "BoxCollider") != 0 && std::strcmp(kind, "ItemCount") != 0)
      return false;
  }
  return true;
}

struct Resting {
  Object* drop;
  Vec2 at;
  Vec2 half;  // half its box
};

/// A drop that lies still and could merge: shown, asleep or all but still, not on its way out.
bool resting(Object& o, Resting& out) {
  if (!o.shown() || o.removing() || !plainDrop(o)) return false;
  const RigidBody* body = o.get<RigidBody>();
  const BoxCollider* box = o.get<BoxCollider>();
  if (!body || !box || !body->body) return false;
  if (!body->asleep()) {
    Vec2 v = body->velocity();
    if (v.x * v.x + v.y * v.y > kRestingSpeed * kRestingSpeed) return false;
  }
  Vec2 scale = o.worldScale();
  out = {&o, o.position().xy(), {std::fabs(box->size().x * scale.x) / 2, std::fabs(box->size().y * scale.y) / 2}};
  return true;
}

bool touch(const Resting& a, const Resting& b) {
  return std::fabs(a.at.x - b.at.x) <= a.half.x + b.half.x + kTouching &&
         std::fabs(a.at.y - b.at.y) <= a.half.y + b.half.y + kTouching;
}
}  // namespace

void DropPile::file(Object& drop) { drops_.push_back(drop.id()); }

void DropPile::release(Object& drop) {
  file(drop);
  if (waiting() == 0 && shownThisStep_ < kShownPerStep) {
    ++shownThisStep_;
    drop.show();
  } else {
    waiting_.push_back(drop.id());
  }
}

bool DropPile::holdsBack(ObjectId drop) const {
  return std::find(waiting_.begin() + std::ptrdiff_t(nextShown_), waiting_.end(), drop) != waiting_.end();
}

void DropPile::showSome(int count) {
  for (; count > 0 && nextShown_ < waiting_.size(); ++nextShown_)
    if (Object* o = resolveObject(waiting_[nextShown_]); o && !o->removing()) {
      o->show();
      ++shownThisStep_;
      --count;
    }
  if (nextShown_ == waiting_.size()) {
    waiting_.clear();
    nextShown_ = 0;
  }
}

void DropPile::showAll() { showSome(int(waiting_.size())); }

void DropPile::fixedUpdate() {
  shownThisStep_ = 0;
  showSome(kShownPerStep);
  if (--stepsToMerge_ > 0) return;
  stepsToMerge_ = kStepsBetweenMerges;
  mergeResting();
}

int DropPile::mergeResting() {
  std::erase_if(drops_, [](ObjectId id) {
    Object* o = resolveObject(id);
    return !o || o->removing();
  });
  std::vector<Resting> rest;
  for (ObjectId id : drops_) {
    Resting r;
    if (resting(*resolveObject(id), r)) rest.push_back(r);
  }
  // By item, then from the ground up: the lower drop of a pair stays, so nothing above it falls.
  std::sort(rest.begin(), rest.end(), [](const Resting& a, const Resting& b) {
    return a.drop->name != b.drop->name ? a.drop->name < b.drop->name : a.at.y < b.at.y;
  });
  int merged = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    Object* keeper = rest[i].drop;
    if (keeper->removing()) continue;
    for (size_t j = i + 1; j < rest.size() && rest[j].drop->name == keeper->name; ++j) {
      Object* other = rest[j].drop;
      if (other->removing() || !touch(rest[i], rest[j])) continue;
      addItems(*keeper, itemsIn(*other));
      other->scene().remove(*other);
      ++merged;
    }
  }
  return merged;
}
