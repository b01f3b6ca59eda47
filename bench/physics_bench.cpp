// Our physics layer against a bare Box2D world built the same way, in the same run: a generated world's
// 9,900 static blocks (300 columns x 33 rows of 1.6 cells, on shared chunk bodies) with 30 boxes resting
// on it. Each benchmark times the bare baseline and ours in turn (A B A B ...), and reports the median of
// the pairwise ratios ours / baseline as the counter "ratio", so that a busy machine slows both alike.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "bench/bare_box2d.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"

namespace {
constexpr int kColumns = 300;
constexpr int kRows = 33;
using bare_box2d::kCell;
constexpr int kBodies = 30;
constexpr float kDt = 0.02f;
constexpr int kSettleSteps = 200;

b2Vec2 blockCentre(int col, int row) { return {col * kCell + kCell / 2, -row * kCell - kCell / 2}; }
b2Vec2 bodyStart(int i) { return {(i + 0.5f) * (kColumns * kCell / kBodies), 0.52f}; }

/// The engine's world: scene objects with colliders, and 30 objects with rigid bodies.
struct OurWorld {
  Scene scene{"bench", 0};
  std::vector<RigidBody*> bodies;
  OurWorld() {
    for (int col = 0; col < kColumns; ++col)
      for (int row = 0; row < kRows; ++row) {
        Object& o = scene.create("block");
        b2Vec2 c = blockCentre(col, row);
        o.setPosition(Vec2{c.x, c.y});
        o.add<BoxCollider>(Vec2{kCell, kCell});
      }
    for (int i = 0; i < kBodies; ++i) {
      Object& o = scene.create("box");
      b2Vec2 p = bodyStart(i);
      o.setPosition(Vec2{p.x, p.y});
      o.add<BoxCollider>(Vec2{1, 1});
      bodies.push_back(&o.add<RigidBody>());
    }
    for (int i = 0; i < kSettleSteps; ++i) step();
  }
  void step() {
    scene.physics().step(kDt);
    scene.physics().deliverEvents();
  }
  Physics& physics() { return scene.physics(); }
};

/// The baseline: the same fixtures on the same chunk bodies, straight through Box2D.
struct BareWorld {
  b2World world{b2Vec2(0.0f, -25.0f)};
  std::vector<b2Body*> bodies;
  BareWorld() {
    std::map<int, b2Body*> chunks;
    for (int col = 0; col < kColumns; ++col)
      for (int row = 0; row < kRows; ++row) {
        bare_box2d::addBlock(world, chunks, blockCentre(col, row));
      }
    for (int i = 0; i < kBodies; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = bodyStart(i);
      def.fixedRotation = true;
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(0.5f, 0.5f);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.density = 1;  // 1 x 1 box: mass 1
      fd.friction = 0.4f;
      body->CreateFixture(&fd);
      bodies.push_back(body);
    }
    for (int i = 0; i < kSettleSteps; ++i) step();
  }
  void step() { world.Step(kDt, 8, 3); }
};

OurWorld& ours() {
  static auto* w = new OurWorld();  // kept for the whole run: building it takes a while
  return *w;
}
BareWorld& bare() {
  static auto* w = new BareWorld();
  return *w;
}

template <class Fn>
double secondsPerCall(int calls, Fn fn) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) fn(i);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

/// Pairs per benchmark: each iteration of the benchmark loop times one baseline run and one of ours.
constexpr int kPairs = 11;

/// Times `baseline` and `ourCall` in alternation, `calls / kPairs` calls at a time, on the same inputs;
/// reports the mean time per call of each and the median of the pairwise ratios.
template <class Base, class Ours>
void compare(benchmark::State& state, int calls, Base baseline, Ours ourCall) {
  const int perRun = std::max(1, calls / kPairs);
  secondsPerCall(perRun / 10 + 1, baseline);  // warm up both
  secondsPerCall(perRun / 10 + 1, ourCall);
  std::vector<double> ratios;
  double base = 0, own = 0;
  int offset = 0;
  for (auto _ : state) {
    const double b = secondsPerCall(perRun, [&](int i) { baseline(offset + i); });
    const double o = secondsPerCall(perRun, [&](int i) { ourCall(offset + i); });
    offset += perRun;
    base += b;
    own += o;
    ratios.push_back(o / b);
  }
  std::sort(ratios.begin(), ratios.end());
  const double n = double(std::max<size_t>(1, ratios.size()));
  state.counters["baseline_us"] = base / n * 1e6;
  state.counters["ours_us"] = own / n * 1e6;
  state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

// ---- Steps -------------------------------------------------------------------------------------------

void BM_StepResting(benchmark::State& state) {
  OurWorld& o = ours();
  BareWorld& b = bare();
  compare(state, 2000, [&](int) { b.step(); }, [&](int) { o.step(); });
}
BENCHMARK(BM_StepResting)->Unit(benchmark::kMicrosecond)->Iterations(kPairs);

// Every body is pushed each step (a zero force wakes it), so none sleeps: the cost of 30 awake bodies.
void BM_StepAwake(benchmark::State& state) {
  OurWorld& o = ours();
  BareWorld& b = bare();
  compare(
      state, 2000,
      [&](int) {
        for (b2Body* body : b.bodies) body->ApplyForceToCenter(b2Vec2(0, 0), true);
        b.step();
      },
      [&](int) {
        for (RigidBody* rb : o.bodies) rb->addForce({0, 0});
        o.step();
      });
}
BENCHMARK(BM_StepAwake)->Unit(benchmark::kMicrosecond)->Iterations(kPairs);

// ---- Queries -----------------------------------------------------------------------------------------

struct Probe {
  b2Vec2 p, q;  // a point, and for segments the other end
};

const std::vector<Probe>& probes() {
  static const std::vector<Probe> list = [] {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> x(0, kColumns * kCell), y(-kRows * kCell - 2, 6);
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    std::vector<Probe> out;
    for (int i = 0; i < 4096; ++i) {
      b2Vec2 p(x(gen), y(gen));
      float a = angle(gen);
      out.push_back({p, p + 3.2f * b2Vec2(std::cos(a), std::sin(a))});  // the fence test's length
    }
    return out;
  }();
  return list;
}
const Probe& probeAt(int i) { return probes()[size_t(i) % probes().size()]; }

void BM_QueryPoint(benchmark::State& state) {
  Physics& phys = ours().physics();
  b2World& world = bare().world;
  struct Collect : b2QueryCallback {
    b2Vec2 p;
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* f) override {
      if (f->TestPoint(p)) out->push_back(f);
      return true;
    }
  };
  compare(
      state, 200000,
      [&](int i) {
        std::vector<b2Fixture*> found;
        Collect cb;
        cb.p = probeAt(i).p;
        cb.out = &found;
        b2AABB box;
        box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
        world.QueryAABB(&cb, box);
        benchmark::DoNotOptimize(found.data());
      },
      [&](int i) {
        b2Vec2 p = probeAt(i).p;
        auto found = phys.overlapPoint({p.x, p.y});
        benchmark::DoNotOptimize(found.data());
      });
}
BENCHMARK(BM_QueryPoint)->Iterations(kPairs);

void BM_QuerySegment(benchmark::State& state) {
  Physics& phys = ours().physics();
  b2World& world = bare().world;
  struct Hit {
    b2Fixture* fixture;
    float fraction;
  };
  struct Collect : b2RayCastCallback {
    std::vector<Hit>* out;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
      out->push_back({f, fraction});
      return 1;  // all of them
    }
  };
  compare(
      state, 100000,
      [&](int i) {
        std::vector<Hit> hits;
        Collect cb;
        cb.out = &hits;
        world.RayCast(&cb, probeAt(i).p, probeAt(i).q);
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
        benchmark::DoNotOptimize(hits.data());
      },
      [&](int i) {
        const Probe& pr = probeAt(i);
        b2Vec2 d = pr.q - pr.p;
        auto hits = phys.raycast({pr.p.x, pr.p.y}, {d.x, d.y}, d.Length());
        benchmark::DoNotOptimize(hits.data());
      });
}
BENCHMARK(BM_QuerySegment)->Iterations(kPairs);

// Radius 0.1 (the ground and free-cell probes) and 2 (looking for a crafting table).
void BM_QueryCircle(benchmark::State& state) {
  float radius = float(state.range(0)) / 10.0f;
  Physics& phys = ours().physics();
  b2World& world = bare().world;
  struct Collect : b2QueryCallback {
    b2CircleShape circle;
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* f) override {
      b2Transform identity(b2Vec2(0, 0), b2Rot(0));
      if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out->push_back(f);
      return true;
    }
  };
  compare(
      state, radius < 1 ? 200000 : 20000,
      [&](int i) {
        std::vector<b2Fixture*> found;
        Collect cb;
        cb.circle.m_p = probeAt(i).p;
        cb.circle.m_radius = radius;
        cb.out = &found;
        b2AABB box;
        box.lowerBound = cb.circle.m_p - b2Vec2(radius, radius);
        box.upperBound = cb.circle.m_p + b2Vec2(radius, radius);
        world.QueryAABB(&cb, box);
        benchmark::DoNotOptimize(found.data());
      },
      [&](int i) {
        b2Vec2 p = probeAt(i).p;
        auto found = phys.overlapCircle({p.x, p.y}, radius);
        benchmark::DoNotOptimize(found.data());
      });
}
BENCHMARK(BM_QueryCircle)->Arg(1)->Arg(20)->Iterations(kPairs);
}  // namespace
