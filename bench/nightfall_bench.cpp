// The frame on which night falls in the real game scene, with the store on a file as in play: the day
// count, the coins written at once, six or seven zombies created. Every nightfall frame should stay
// under 16 ms (the counter "max_ms"); the baseline is an ordinary frame of the same scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/bench_support.hpp"
#include "bench/game_scene.hpp"
#include "content/scenes.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/time.hpp"
#include "game/display.hpp"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void BM_NightfallFrame(benchmark::State& state) {
  Log::setQuiet(true);
  bench_support::BenchDir dir;
  if (dir.path.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  setStore(KeyValueStore::openFile(dir.file("store.sqlite3")));
  bench_support::openGameScene(4, 30, kDt);
  GameLoop& loop = GameLoop::get();

  std::vector<double> nightfall, ordinary;
  for (auto _ : state) {
    bench_support::setUpNightfall();
    auto t0 = Clock::now();
    loop.frame(kDt);
    nightfall.push_back(msSince(t0));
    t0 = Clock::now();
    loop.frame(kDt);
    ordinary.push_back(msSince(t0));
    bench_support::sendZombiesAway(kDt);
  }
  state.counters["median_ms"] = bench_support::median(nightfall);
  state.counters["max_ms"] = bench_support::percentile(nightfall, 1);
  state.counters["ordinary_median_ms"] = bench_support::median(ordinary);
  state.counters["ordinary_max_ms"] = bench_support::percentile(ordinary, 1);
  loop.reset();
  setStore(KeyValueStore::openMemory());  // the file is closed before its folder goes
  Log::setQuiet(false);
}
BENCHMARK(BM_NightfallFrame)->Unit(benchmark::kMillisecond)->Iterations(40);
}  // namespace
