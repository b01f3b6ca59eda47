// A walk across the whole world, column -150 to 149 at the character's walking speed, at night with the
// night's zombies about: every frame's update plus draw-list building, without the software rasteriser
// (a phone's GPU does that part). Reports "p50_us", "p99_us" and "max_us" of the night walk; the
// baseline is the same walk by day in the same run, before the zombies come ("day_p50_us", "day_p99_us",
// "ratio_p50" and "ratio_p99" night over day).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "bench/bench_support.hpp"
#include "bench/game_scene.hpp"
#include "engine/draw_list.hpp"
#include "engine/game_loop.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "player/stick.hpp"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kScreenW = 1280, kScreenH = 720;
constexpr float kWalkSpeed = 8;        // units a second, the character's top speed
constexpr float kStandAbove = 1.5f;    // from the top of the ground to the character's centre
using Clock = std::chrono::steady_clock;

/// The top of the ground in each column of the open game scene's world (the highest "block" in it).
std::map<int, float> groundTops() {
  std::map<int, float> tops;
  display* d = display::main();
  Object* folder = d ? d->blocksFolder.get() : nullptr;
  if (!folder) return tops;
  for (int i = 0; i < folder->childCount(); ++i) {
    const Object* b = folder->child(i);
    if (!b || b->tag != "block") continue;
    Vec3 p = b->position();
    int column = int(std::lround(p.x / grid::kCell));
    float top = p.y + grid::kCell / 2;
    auto [it, added] = tops.try_emplace(column, top);
    if (!added) it->second = std::max(it->second, top);
  }
  return tops;
}

struct Walk {
  std::vector<double> frameUs;
  int zombies = 0;
};

/// Opens the game scene of seed 4 (at night when `night`) and walks the character from the first column
/// to the last: each frame it is set on the ground a step further on, the joystick held to the right.
Walk walkAcross(bool night) {
  Walk walk;
  bench_support::openGameScene(4, 30, kDt);
  if (night && !bench_support::fallNight(kDt)) return walk;
  display* d = display::main();
  Object* hero = d ? d->player.get() : nullptr;
  if (!hero) return walk;
  stick* figure = hero->get<stick>();
  RigidBody* body = hero->get<RigidBody>();
  std::map<int, float> tops = groundTops();
  GameLoop& loop = GameLoop::get();
  Scene& scene = *loop.scene();
  Input::setScriptStick({1, 0});
  float x = float(grid::kFirstColumn) * grid::kCell, end = float(grid::kLastColumn) * grid::kCell;
  for (; x <= end; x += kWalkSpeed * kDt) {
    auto top = tops.find(int(std::lround(x / grid::kCell)));
    float y = top != tops.end() ? top->second : 0.0f;
    hero->setPosition({x, y + kStandAbove, hero->position().z});
    if (body) body->setVelocity({kWalkSpeed, 0});
    if (figure) figure->health = figure->healthMax;  // a zombie's blows must not end the walk
    bench_support::keepDarkest();
    auto start = Clock::now();
    loop.frame(kDt);
    benchmark::DoNotOptimize(buildDrawList(scene, kScreenW, kScreenH));
    walk.frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  Input::setScriptStick({0, 0});
  walk.zombies = d->zombiesCount;
  loop.reset();
  return walk;
}

void BM_WalkAcrossTheWorldAtNight(benchmark::State& state) {
  Log::setQuiet(true);
  Walk day, night;
  for (auto _ : state) {
    day = walkAcross(false);
    night = walkAcross(true);
  }
  if (night.frameUs.empty() || day.frameUs.empty()) {
    state.SkipWithError("no character to walk");
    Log::setQuiet(false);
    return;
  }
  using bench_support::percentile;
  double p50 = percentile(night.frameUs, 0.5), p99 = percentile(night.frameUs, 0.99);
  double dayP50 = percentile(day.frameUs, 0.5), dayP99 = percentile(day.frameUs, 0.99);
  state.counters["p50_us"] = p50;
  state.counters["p99_us"] = p99;
  state.counters["max_us"] = percentile(night.frameUs, 1);
  state.counters["day_p50_us"] = dayP50;
  state.counters["day_p99_us"] = dayP99;
  state.counters["ratio_p50"] = p50 / dayP50;
  state.counters["ratio_p99"] = p99 / dayP99;
  state.counters["frames"] = double(night.frameUs.size());
  state.counters["zombies"] = night.zombies;
  Log::setQuiet(false);
}
BENCHMARK(BM_WalkAcrossTheWorldAtNight)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
