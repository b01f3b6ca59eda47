// Queries: colliders at a point, in a circle, in a rectangle, on a segment. Each brings the world up to
// date first, so a collider switched a moment ago is already seen (or already gone).
#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>

#include "engine/log.hpp"
#include "engine/physics_impl.hpp"

using namespace physics_detail;

namespace {
constexpr float kPointReach = 1e-4f;  // half size of the box searched around a point
constexpr float kMinQueryHalf = 0.0005f;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Exact overlap of a query shape (given as a Box2D shape whose own radius is ignored, plus `reach`)
/// with a fixture. Unlike b2TestOverlap this leaves out the polygon skin Box2D adds to every box, so a
/// query touches what the collider's size says and nothing more.
bool overlaps(const b2Shape& query, float reach, const b2Fixture& f) {
  b2DistanceInput in;
  in.proxyA.Set(&query, 0);
  in.proxyB.Set(f.GetShape(), 0);
  in.transformA.SetIdentity();
  in.transformB = f.GetBody()->GetTransform();
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  if (f.GetType() == b2Shape::e_circle) reach += f.GetShape()->m_radius;
  return out.distance - reach < 10.0f * b2_epsilon;
}

struct ShapeQuery : b2QueryCallback {
  const b2Shape* shape = nullptr;
  float reach = 0;
  std::vector<Collider*>* out = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    if (overlaps(*shape, reach, *f)) out->push_back(colliderOf(f));
    return true;
  }
};

struct PointQuery : b2QueryCallback {
  b2Vec2 point;
  std::vector<Collider*>* out = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    if (f->TestPoint(point)) out->push_back(colliderOf(f));
    return true;
  }
};

/// Walks the broad-phase tree along the segment. Box2D's own ray cast skips a fixture the segment
/// starts inside; here such a fixture is a hit at distance 0.
struct SegmentQuery {
  const b2BroadPhase* broadPhase = nullptr;
  float length = 0;
  std::vector<RayHit>* out = nullptr;
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    b2RayCastOutput hit;
    if (f->RayCast(&hit, input, proxy->childIndex)) {
      b2Vec2 p = input.p1 + hit.fraction * (input.p2 - input.p1);
      out->push_back({colliderOf(f), fromB2(p), hit.fraction * length});
    } else if (f->TestPoint(input.p1)) {
      out->push_back({colliderOf(f), fromB2(input.p1), 0.0f});
    }
    return input.maxFraction;  // every collider on the segment, not only the nearest
  }
};
/// The box from `lo` to `hi`, widened by `reach` on every side.
b2AABB boxAround(b2Vec2 lo, b2Vec2 hi, float reach) {
  b2AABB box;
  box.lowerBound = lo - b2Vec2(reach, reach);
  box.upperBound = hi + b2Vec2(reach, reach);
  return box;
}
}  // namespace

std::vector<Collider*> Physics::overlapPoint(Vec2 p) {
  std::vector<Collider*> out;
  if (!finite(p)) {
    Log::warn("PHYSICS", "point query at a non-finite point; nothing found");
    return out;
  }
  Impl& m = *impl_;
  if (m.world.IsLocked()) return out;
  m.sync();
  PointQuery q;
  q.point = toB2(p);
  q.out = &out;
  m.world.QueryAABB(&q, boxAround(q.point, q.point, kPointReach));
  return out;
}

std::vector<Collider*> Physics::overlapCircle(Vec2 centre, float radius) {
  std::vector<Collider*> out;
  if (!finite(centre) || !std::isfinite(radius)) {
    Log::warn("PHYSICS", "circle query with a non-finite centre or radius; nothing found");
    return out;
  }
  if (radius < 0) {
    Log::warn("PHYSICS", "circle query with a negative radius; using 0");
    radius = 0;
  }
  Impl& m = *impl_;
  if (m.world.IsLocked()) return out;
  m.sync();
  b2CircleShape point;  // the centre; the radius is the reach of the test
  point.m_p = toB2(centre);
  point.m_radius = 0;
  ShapeQuery q;
  q.shape = &point;
  q.reach = radius;
  q.out = &out;
  m.world.QueryAABB(&q, boxAround(point.m_p, point.m_p, radius + kPointReach));
  return out;
}

std::vector<Collider*> Physics::overlapArea(Vec2 cornerA, Vec2 cornerB) {
  std::vector<Collider*> out;
  if (!finite(cornerA) || !finite(cornerB)) {
    Log::warn("PHYSICS", "area query with a non-finite corner; nothing found");
    return out;
  }
  Impl& m = *impl_;
  if (m.world.IsLocked()) return out;
  m.sync();
  b2Vec2 lo(std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y));
  b2Vec2 hi(std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y));
  b2PolygonShape rect;
  rect.SetAsBox(std::max(kMinQueryHalf, 0.5f * (hi.x - lo.x)), std::max(kMinQueryHalf, 0.5f * (hi.y - lo.y)),
                0.5f * (lo + hi), 0.0f);
  ShapeQuery q;
  q.shape = &rect;
  q.out = &out;
  m.world.QueryAABB(&q, boxAround(lo, hi, kPointReach));
  return out;
}

std::vector<RayHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance) {
  std::vector<RayHit> out;
  if (!finite(origin) || !finite(direction) || !std::isfinite(distance)) {
    Log::warn("PHYSICS", "segment query with a non-finite origin, direction or distance; nothing found");
    return out;
  }
  float len = direction.length();
  if (distance <= 1e-6f || len <= 1e-9f) {
    // A zero-length ray: the colliders at the origin.
    for (Collider* c : overlapPoint(origin)) out.push_back({c, origin, 0.0f});
    return out;
  }
  Impl& m = *impl_;
  if (m.world.IsLocked()) return out;
  m.sync();
  b2RayCastInput input;
  input.p1 = toB2(origin);
  input.p2 = toB2(origin + direction * (distance / len));
  input.maxFraction = 1.0f;
  SegmentQuery q;
  q.broadPhase = &m.world.GetContactManager().m_broadPhase;
  q.length = distance;
  q.out = &out;
  q.broadPhase->RayCast(&q, input);
  std::stable_sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  return out;
}
