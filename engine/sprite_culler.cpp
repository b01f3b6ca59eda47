#include "engine/sprite_culler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Beyond this a coordinate can't be turned into a cell number safely; such sprites are checked every frame.
constexpr float kGridLimit = 1.0e7f;

bool movesWithABody(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (p->get<RigidBody>()) return true;
  return false;
}

bool finiteRect(const WorldRect& r) {
  return std::isfinite(r.minX) && std::isfinite(r.minY) && std::isfinite(r.maxX) && std::isfinite(r.maxY);
}

bool withinGrid(const WorldRect& r) {
  return finiteRect(r) && r.minX > -kGridLimit && r.minY > -kGridLimit && r.maxX < kGridLimit && r.maxY < kGridLimit;
}

int cellOf(float v) { return int(std::floor(v / SpriteCuller::cellSize)); }

/// The object's world transform in one walk up its parents: x' = a x + c y + tx, y' = b x + d y + ty,
/// the same composition as the engine's, and the depth summed up the chain.
struct WorldTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0;
  float signX = 1, signY = 1;  // of the world scale (the product of the local scales)
};

WorldTransform worldTransform(const Object& o) {
  WorldTransform m;
  for (const Object* p = &o; p; p = p->parent()) {
    Vec3 pos = p->localPosition();
    Vec2 s = p->localScale();
    float r = p->localRotation();
    float cs = 1, sn = 0;
    if (r != 0) {
      cs = std::cos(r * kDegrees);
      sn = std::sin(r * kDegrees);
    }
    // local = [cs*sx, -sn*sy; sn*sx, cs*sy] + pos; m = local * m
    float la = cs * s.x, lb = sn * s.x, lc = -sn * s.y, ld = cs * s.y;
    m = {la * m.a + lc * m.b, lb * m.a + ld * m.b, la * m.c + lc * m.d, lb * m.c + ld * m.d,
         la * m.tx + lc * m.ty + pos.x, lb * m.tx + ld * m.ty + pos.y, m.z + pos.z,
         s.x < 0 ? -m.signX : m.signX, s.y < 0 ? -m.signY : m.signY};
  }
  return m;
}
}  // namespace

bool spriteGeometry(const SpriteRenderer& renderer, const SpriteSheet& sheet, SpriteGeometry& g) {
  if (!renderer.sprite.valid() || renderer.sprite.id >= sheet.count()) return false;
  const SpriteInfo& info = sheet.info(renderer.sprite);
  WorldTransform m = worldTransform(renderer.object());
  // Mirrored as the object's world scale says; the turn is what remains of the transform once the
  // mirroring is taken out, so a turned child of a mirrored parent turns the mirrored way.
  Vec2 sign{m.signX, m.signY};
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  g.position = {m.tx, m.ty, m.z};
  g.rotation = (m.b == 0 && m.a * sign.x >= 0) ? 0.0f : std::atan2(m.b * sign.x, m.a * sign.x) / kDegrees;
  g.w = info.widthUnits() * sx;
  g.h = info.heightUnits() * sy;
  g.flipX = sign.x < 0;
  g.flipY = (sign.y < 0) != renderer.flipY;
  // Mirroring turns the picture round its pivot, so the pivot moves to the other side of the picture.
  g.pivotX = g.flipX ? 1 - info.pivotX : info.pivotX;
  g.pivotY = g.flipY ? 1 - info.pivotY : info.pivotY;

  float left = -g.pivotX * g.w, bottom = -g.pivotY * g.h;
  float right = left + g.w, top = bottom + g.h;
  if (g.rotation == 0) {
    g.bounds = {g.position.x + left, g.position.y + bottom, g.position.x + right, g.position.y + top};
    return true;
  }
  float cs = std::cos(g.rotation * kDegrees), sn = std::sin(g.rotation * kDegrees);
  const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  WorldRect b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (Vec2 c : corners) {
    float x = g.position.x + cs * c.x - sn * c.y, y = g.position.y + sn * c.x + cs * c.y;
    b = {std::min(b.minX, x), std::min(b.minY, y), std::max(b.maxX, x), std::max(b.maxY, y)};
  }
  g.bounds = b;
  return true;
}

void SpriteCuller::clear() {
  tracked_.clear();
  loose_.clear();
  slots_.clear();
  freeSlots_.clear();
  cells_.clear();
  demoted_.clear();
  sceneIdentity_ = {};
  nextRank_ = 0;
  sweepCursor_ = 0;
  gridCount_ = 0;
}

SpriteCuller::Tracked SpriteCuller::track(SpriteRenderer* r, const SpriteSheet& sheet) {
  Tracked t{r, nextRank_++, -1};
  SpriteGeometry g;
  // Without a picture yet, or carried by a body, it may change any frame: checked every frame.
  if (movesWithABody(r->object()) || !spriteGeometry(*r, sheet, g) || !withinGrid(g.bounds)) return t;
  int cx0 = cellOf(g.bounds.minX), cy0 = cellOf(g.bounds.minY);
  int cx1 = cellOf(g.bounds.maxX), cy1 = cellOf(g.bounds.maxY);
  if ((int64_t(cx1) - cx0 + 1) * (int64_t(cy1) - cy0 + 1) > maxCellsPerEntry) return t;

  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = int(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[size_t(slot)];
  s = Slot{r, r->object().id(), g.bounds, -1, cx0, cy0, cx1, cy1, 0};
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) cells_[cellKey(cx, cy)].push_back(slot);
  ++gridCount_;
  t.slot = slot;
  return t;
}

void SpriteCuller::unlinkSlot(int slot) {
  Slot& s = slots_[size_t(slot)];
  for (int cy = s.cy0; cy <= s.cy1; ++cy)
    for (int cx = s.cx0; cx <= s.cx1; ++cx) {
      auto it = cells_.find(cellKey(cx, cy));
      if (it == cells_.end()) continue;
      std::erase(it->second, slot);
      if (it->second.empty()) cells_.erase(it);
    }
  s.renderer = nullptr;
  s.tracked = -1;
  freeSlots_.push_back(slot);
  --gridCount_;
}

void SpriteCuller::demote(int slot) {
  Slot& s = slots_[size_t(slot)];
  if (!s.renderer) return;
  int t = s.tracked;
  unlinkSlot(slot);
  if (t >= 0) {
    tracked_[size_t(t)].slot = -1;
    loose_.push_back(t);
  }
}

void SpriteCuller::sync(Scene& scene, const SpriteSheet& sheet) {
  // A new scene may reuse the old one's addresses: its canvas tells them apart.
  ObjectId identity = scene.canvas().id();
  if (!(identity == sceneIdentity_)) {
    clear();
    sceneIdentity_ = identity;
  }
  const std::vector<SpriteRenderer*>& list = scene.spriteRenderers();
  if (list.size() == tracked_.size()) {
    bool same = true;
    for (size_t i = 0; i < list.size() && same; ++i) same = list[i] == tracked_[i].renderer;
    if (same) return;
  }
  // The list only grows at its end and loses entries anywhere (order kept), so one walk pairs the two.
  // Entries that went are never dereferenced: their renderers may be destroyed.
  std::vector<Tracked>& next = scratch_;  // kept, so a list that changes every frame allocates nothing
  next.clear();
  next.reserve(list.size());
  size_t i = 0;
  for (SpriteRenderer* r : list) {
    while (i < tracked_.size() && tracked_[i].renderer != r) {
      if (tracked_[i].slot >= 0) unlinkSlot(tracked_[i].slot);
      ++i;
    }
    if (i < tracked_.size())
      next.push_back(tracked_[i++]);
    else
      next.push_back(track(r, sheet));
  }
  for (; i < tracked_.size(); ++i)
    if (tracked_[i].slot >= 0) unlinkSlot(tracked_[i].slot);
  tracked_.swap(next);
  loose_.clear();
  for (size_t k = 0; k < tracked_.size(); ++k) {
    if (tracked_[k].slot >= 0)
      slots_[size_t(tracked_[k].slot)].tracked = int(k);
    else
      loose_.push_back(int(k));
  }
}

bool SpriteCuller::verify(int slot, const SpriteSheet& sheet, SpriteGeometry& g, bool checkHidden) {
  Slot& s = slots_[size_t(slot)];
  ++checked_;
  const Object& o = s.renderer->object();
  if (!(o.id() == s.object)) {
    // Another renderer took a removed one's address and place in the list.
    demoted_.push_back(slot);
    return o.shown() && spriteGeometry(*s.renderer, sheet, g);
  }
  if (!checkHidden && !o.shown()) return false;
  if (!spriteGeometry(*s.renderer, sheet, g)) {
    demoted_.push_back(slot);
    return false;
  }
  if (!(g.bounds == s.cached)) demoted_.push_back(slot);
  return o.shown();
}

void SpriteCuller::collect(Scene& scene, const SpriteSheet& sheet, const WorldRect& view,
                           std::vector<VisibleSprite>& out) {
  sync(scene, sheet);
  if (++stamp_ == 0) {
    for (Slot& s : slots_) s.stamp = 0;
    stamp_ = 1;
  }
  checked_ = 0;
  demoted_.clear();
  SpriteGeometry g;

  for (int t : loose_) {
    const Tracked& tr = tracked_[size_t(t)];
    if (!tr.renderer->object().shown()) continue;
    ++checked_;
    if (spriteGeometry(*tr.renderer, sheet, g) && g.bounds.overlaps(view)) out.push_back({tr.renderer, g, tr.rank});
  }

  auto visit = [&](int slot) {
    Slot& s = slots_[size_t(slot)];
    if (s.stamp == stamp_) return;  // spans several cells
    s.stamp = stamp_;
    // Cached bounds off the view: if it moved into view after all, the sweep will find it.
    if (!s.cached.overlaps(view)) return;
    if (verify(slot, sheet, g, false) && g.bounds.overlaps(view))
      out.push_back({s.renderer, g, tracked_[size_t(s.tracked)].rank});
  };
  if (withinGrid(view)) {
    int cx0 = cellOf(view.minX), cy0 = cellOf(view.minY), cx1 = cellOf(view.maxX), cy1 = cellOf(view.maxY);
    int64_t viewCells = (int64_t(cx1) - cx0 + 1) * (int64_t(cy1) - cy0 + 1);
    if (viewCells <= int64_t(cells_.size())) {
      for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
          auto it = cells_.find(cellKey(cx, cy));
          if (it == cells_.end()) continue;
          for (int slot : it->second) visit(slot);
        }
    } else {
      for (auto& [key, slotsInCell] : cells_)
        for (int slot : slotsInCell) visit(slot);
    }
  }

  // The sweep: a slice of the grid each frame, in view or not, so a moved object is found in time.
  for (int n = 0; n < sweepPerFrame && !slots_.empty(); ++n) {
    sweepCursor_ = (sweepCursor_ + 1) % slots_.size();
    Slot& s = slots_[sweepCursor_];
    if (!s.renderer || s.stamp == stamp_) continue;
    s.stamp = stamp_;
    if (verify(int(sweepCursor_), sheet, g, true) && g.bounds.overlaps(view))
      out.push_back({s.renderer, g, tracked_[size_t(s.tracked)].rank});
  }

  for (int slot : demoted_) demote(slot);
}
