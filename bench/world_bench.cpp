// Starting a new game: building the game scene (the generator creates every block of a new world as a
// scene object with its sprite and collider) and running its first frame, which brings the physics up
// to date and takes the first step. The baseline, timed in the same run: the same number of bare
// static Box2D fixtures on chunk bodies and one step. Reported as "ratio" (ours / baseline) and as
// milliseconds per start ("ms").
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <map>

#include "bench/bare_box2d.hpp"
#include "content/scenes.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace {
using bare_box2d::kCell;
constexpr float kDt = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

/// What the last start made: the scene's objects and their colliders, and the cells they stand in.
struct WorldSize {
  int objects = 0;
  int colliders = 0;
};

/// Ends the running scene outside the timing: taking a world down is not part of starting one.
void endScene() {
  GameLoop::get().reset();
  registerGameScenes();
}

WorldSize startGame(uint64_t seed) {
  Random::seed(seed);
  GameLoop::get().loadNow("Staza1");
  GameLoop::get().frame(kDt);
  WorldSize size;
  Scene& s = *GameLoop::get().scene();
  size.objects = int(s.objectCount());
  for (ObjectId id : s.objects())
    if (Object* o = resolveObject(id); o && o->shown()) size.colliders += int(o->getAll<Collider>().size());
  return size;
}

/// The same number of static boxes laid out as a world's grid, straight through Box2D, and one step.
double bareWorldMs(int fixtures) {
  auto t0 = Clock::now();
  {
    b2World world(b2Vec2(0, -25));
    std::map<int, b2Body*> chunks;
    const int rows = 25;
    for (int i = 0; i < fixtures; ++i) {
      int column = i / rows - 150, row = 4 - i % rows;
      bare_box2d::addBlock(world, chunks, b2Vec2(column * kCell, row * kCell));
    }
    world.Step(0.02f, 8, 3);
  }
  return msSince(t0);
}

void BM_StartNewGame(benchmark::State& state) {
  Log::setQuiet(true);
  registerGameScenes();
  WorldSize size = startGame(1);  // draws the art and loads the sounds once, outside the timing

  double baseline = 0;
  const int baselineRuns = 5;
  for (int i = 0; i < baselineRuns; ++i) baseline += bareWorldMs(size.colliders);
  baseline /= baselineRuns;

  double ours = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    endScene();
    state.ResumeTiming();
    auto t0 = Clock::now();
    size = startGame(uint64_t(runs % 5) + 1);
    ours += msSince(t0);
    ++runs;
  }
  GameLoop::get().reset();
  state.counters["objects"] = size.objects;
  state.counters["colliders"] = size.colliders;
  state.counters["ms"] = ours / runs;
  state.counters["baselineMs"] = baseline;
  state.counters["ratio"] = (ours / runs) / baseline;
  Log::setQuiet(false);
}
BENCHMARK(BM_StartNewGame)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace
