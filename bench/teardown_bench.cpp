// Leaving a game scene: tearing down a world of 7,500 static blocks, each drawn by a sprite renderer,
// and a few moving bodies, once after it stepped and once before its first step (a run of one frame, or
// a scene left at once, used to pay for every fixture's removal separately, and a scene's renderers
// used to be taken from its list one by one). The baseline does the same work the plain way: the same
// bare Box2D world destroyed, and as many plain objects, each owning its two parts, deleted.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_box2d.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kColumns = 300, kRows = 25;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

std::unique_ptr<Scene> worldScene(bool stepped) {
  auto s = std::make_unique<Scene>("bench", 0);
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      Object& b = s->create("block");
      b.setPosition(Vec2{float(c - 150) * bare_box2d::kCell, float(4 - r) * bare_box2d::kCell});
      b.add<SpriteRenderer>(Sprite{});
      b.add<BoxCollider>(Vec2{bare_box2d::kCell, bare_box2d::kCell});
    }
  for (int i = 0; i < 10; ++i) {
    Object& m = s->create("animal");
    m.setPosition(Vec2{float(i * 8), 8});
    m.add<BoxCollider>(Vec2{1, 1});
    m.add<RigidBody>();
  }
  if (stepped)
    s->runFixedStep();
  else
    s->physics().overlapPoint({0, 0});  // the fixtures exist, as after a scene's start
  return s;
}

/// A plain object: a name and its owned parts (a picture's and a box's worth of fields).
struct PlainPart {
  virtual ~PlainPart() = default;
  float fields[8] = {};
};
struct PlainObject {
  std::string name;
  std::vector<std::unique_ptr<PlainPart>> parts;
};

double bareTeardownMs(bool stepped) {
  auto world = std::make_unique<b2World>(b2Vec2(0, -25));
  std::map<int, b2Body*> chunks;
  std::vector<std::unique_ptr<PlainObject>> objects;
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      bare_box2d::addBlock(*world, chunks, b2Vec2(float(c - 150) * bare_box2d::kCell, float(4 - r) * bare_box2d::kCell));
      auto o = std::make_unique<PlainObject>();
      o->name = "block";
      o->parts.push_back(std::make_unique<PlainPart>());
      o->parts.push_back(std::make_unique<PlainPart>());
      objects.push_back(std::move(o));
    }
  if (stepped) world->Step(0.02f, 8, 3);
  auto t0 = Clock::now();
  objects.clear();
  world.reset();
  return msSince(t0);
}

void BM_LeaveScene(benchmark::State& state) {
  const bool stepped = state.range(0) == 1;
  double ours = 0, bare = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Scene> s = worldScene(stepped);
    state.ResumeTiming();
    auto t0 = Clock::now();
    s.reset();
    ours += msSince(t0);
    state.PauseTiming();
    bare += bareTeardownMs(stepped);
    state.ResumeTiming();
    ++runs;
  }
  state.counters["ms"] = ours / runs;
  state.counters["bare_ms"] = bare / runs;
}
BENCHMARK(BM_LeaveScene)->ArgName("stepped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace
