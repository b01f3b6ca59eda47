// Starting a new game: building the game scene (the generator creates every block of a new world as a
// scene object with its sprite and collider) and running its first frame, which brings the physics up
// to date and takes the first step. Reported as an absolute time per start ("ms") with its parts: building
// the scene ("buildMs", generation and objects) and the first frame ("firstFrameMs"). Between our runs,
// the same number of static fixtures made straight on Box2D with one step ("bareFixturesMs"): the
// physics share alone done the plain way, a yardstick for that part rather than a ratio of the whole.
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

/// The running scene's objects and their shown colliders.
WorldSize sizeOfScene() {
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
  // Draws the art and loads the sounds once, outside the timing.
  Random::seed(1);
  GameLoop::get().loadNow("Staza1");
  GameLoop::get().frame(kDt);
  WorldSize size = sizeOfScene();

  double build = 0, firstFrame = 0, bare = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    endScene();
    Random::seed(uint64_t(runs % 5) + 1);
    state.ResumeTiming();
    auto t0 = Clock::now();
    GameLoop::get().loadNow("Staza1");
    build += msSince(t0);
    auto t1 = Clock::now();
    GameLoop::get().frame(kDt);
    firstFrame += msSince(t1);
    state.PauseTiming();
    size = sizeOfScene();
    bare += bareWorldMs(size.colliders);
    state.ResumeTiming();
    ++runs;
  }
  GameLoop::get().reset();
  state.counters["objects"] = size.objects;
  state.counters["colliders"] = size.colliders;
  state.counters["ms"] = (build + firstFrame) / runs;
  state.counters["buildMs"] = build / runs;
  state.counters["firstFrameMs"] = firstFrame / runs;
  state.counters["bareFixturesMs"] = bare / runs;
  Log::setQuiet(false);
}
BENCHMARK(BM_StartNewGame)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace
