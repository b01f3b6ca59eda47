// What the night's effects cost a frame: the game scene at night, its zombies about, with 20 torches in
// view and 50 mining chips in flight (re-thrown as they die) against the same view without them, in
// batches that take turns. "ratio" is the median of the pairwise ratios and should stay at or under
// 1.1: "listOnly:0" times the whole frame (update, draw list, the software rasteriser), "listOnly:1"
// update and the draw list alone (what is left to the processor where a phone's GPU draws).
// "ratio_effects" sets the same frame against the view with the 20 torches standing but unlit and no
// chips: what the lights and the particles cost, apart from drawing 20 more block pictures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_support.hpp"
#include "bench/game_scene.hpp"
#include "engine/backend.hpp"
#include "engine/draw_list.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/Particles.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_culler.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "player/stick.hpp"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kScreenW = 1280, kScreenH = 720;
constexpr int kTorches = 20;
constexpr int kChipsInFlight = 50;
constexpr int kFramesPerBatch = 10;
using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

/// The night scene and its effects, switched on and off together.
class NightEffects {
public:
  /// Opens the game scene of seed 4 at night and puts 20 torches round the camera, 5 columns by 4 rows
  /// of cells spread over the view. False when the scene lacks a part the benchmark needs.
  bool open() {
    bench_support::openGameScene(4, 30, kDt);
    if (!bench_support::fallNight(kDt)) return false;
    GameLoop& loop = GameLoop::get();
    Scene& scene = *loop.scene();
    display* d = display::main();
    const Template* torch = d->blockTemplate(catalogue::id::kTorch);
    Object* chipsObject = scene.find("chips");
    Camera* camera = scene.mainCamera();
    if (!torch || !chipsObject || !chipsObject->get<Particles>() || !camera) return false;
    chips_ = chipsObject->get<Particles>();
    hero_ = d->player.get() ? d->player.get()->get<stick>() : nullptr;
    Vec2 at = camera->object().position().xy();
    int column = int(at.x / grid::kCell), row = int(at.y / grid::kCell);
    for (int dx : {-8, -4, 0, 4, 8})
      for (int dy : {-4, -1, 2, 5}) {
        Object& t = scene.instantiate(*torch, Vec3(grid::cellCentre(column + dx, row + dy), torch->z));
        if (Object* folder = d->blocksFolder.get()) t.setParent(folder, true);
        t.show();
        if (auto* light = t.get<PointLight>()) intensity_ = light->intensity;
        torches_.push_back(t.id());
      }
    view_ = {at.x - camera->halfWidth(), at.y - camera->halfHeight, at.x + camera->halfWidth(),
             at.y + camera->halfHeight};
    loop.frame(kDt);
    return true;
  }

  /// What a batch shows: nothing of the effects, the torches standing unlit, or torches and chips.
  enum class Effects { None, UnlitTorches, All };

  void show(Effects effects) {
    for (ObjectId id : torches_)
      if (Object* t = resolveObject(id)) {
        t->setShown(effects != Effects::None);
        if (auto* light = t->get<PointLight>()) light->intensity = effects == Effects::All ? intensity_ : 0;
      }
    chips_->object().setShown(effects == Effects::All);
    shown_ = effects == Effects::All;
  }

  /// One frame, timed in microseconds: the chips topped up to 50 first (when shown), then the loop's
  /// frame and the drawing (rasterised, or the draw list only).
  double frame(Backend* backend) {
    if (shown_)
      while (chips_->alive() < kChipsInFlight) throwChip();
    bench_support::keepDarkest();
    if (hero_) hero_->health = hero_->healthMax;  // the zombies may come near; the view stays the same
    GameLoop& loop = GameLoop::get();
    Scene& scene = *loop.scene();
    auto start = Clock::now();
    loop.frame(kDt);
    if (backend) {
      backend->forgetLastFrame();  // a view without effects may not change: drawn in full all the same
      backend->render(scene);
    } else {
      benchmark::DoNotOptimize(buildDrawList(scene, kScreenW, kScreenH));
    }
    return microsecondsSince(start);
  }

  double batch(Effects effects, Backend* backend) {
    show(effects);
    double total = 0;
    for (int i = 0; i < kFramesPerBatch; ++i) total += frame(backend);
    return total / kFramesPerBatch;
  }

  int chipsAlive() const { return chips_->alive(); }

private:
  /// A chip as mining throws them: from a block somewhere in view, up and to a side, in stone's colours.
  void throwChip() {
    std::uniform_real_distribution<float> u(0, 1);
    Particles::Spark s;
    s.at = {view_.minX + (view_.maxX - view_.minX) * u(random_), view_.minY + (view_.maxY - view_.minY) * u(random_)};
    s.velocity = {-4 + 8 * u(random_), 3 + 5 * u(random_)};
    float grey = 0.4f + 0.3f * u(random_);
    s.color = {grey, grey * 0.95f, grey * 0.9f, 1};
    s.life = 0.55f * (0.7f + 0.5f * u(random_));
    s.scaleFrom = 0.9f + 0.5f * u(random_);
    s.scaleTo = 0.5f;
    chips_->emit(s);
  }

  std::vector<ObjectId> torches_;
  Particles* chips_ = nullptr;
  stick* hero_ = nullptr;
  WorldRect view_;
  float intensity_ = 1;
  bool shown_ = true;
  std::mt19937 random_{15};
};

void BM_TorchesAndChipsAtNight(benchmark::State& state) {
  Log::setQuiet(true);
  bool rasterise = state.range(0) == 0;
  std::unique_ptr<Backend> backend = Backend::create({true, kScreenW, kScreenH, "bench"});
  NightEffects night;
  if (!backend || !night.open()) {
    state.SkipWithError("no headless backend or no game scene to light");
    Log::setQuiet(false);
    return;
  }
  using Effects = NightEffects::Effects;
  Backend* drawing = rasterise ? backend.get() : nullptr;
  night.show(Effects::All);
  night.frame(drawing);
  Scene& scene = *GameLoop::get().scene();
  buildDrawList(scene, kScreenW, kScreenH);
  const DrawListStats with = lastDrawListStats();
  int chips = night.chipsAlive();

  // Each pair of batches is followed by one of the torches standing unlit, right after the baseline.
  std::vector<double> without, unlit;
  auto [all, ratios] = bench_support::interleaved(
      state, [&] { return night.batch(Effects::All, drawing); },
      [&] {
        without.push_back(night.batch(Effects::None, drawing));
        unlit.push_back(night.batch(Effects::UnlitTorches, drawing));
        return without.back();
      });
  std::vector<double> effectRatios;
  for (size_t i = 0; i < all.size() && i < unlit.size(); ++i) effectRatios.push_back(all[i] / unlit[i]);
  night.show(Effects::None);
  buildDrawList(scene, kScreenW, kScreenH);
  const DrawListStats none = lastDrawListStats();
  using bench_support::median;
  state.counters["us_with"] = median(all);
  state.counters["us_without"] = median(without);
  state.counters["us_unlit_torches"] = median(unlit);
  state.counters["ratio"] = median(ratios);
  state.counters["ratio_effects"] = median(effectRatios);
  state.counters["lamps_with"] = with.lampsInView;
  state.counters["lamps_without"] = none.lampsInView;
  state.counters["sprites_with"] = with.spritesDrawn;
  state.counters["sprites_without"] = none.spritesDrawn;
  state.counters["chips"] = chips;
  GameLoop::get().reset();
  Log::setQuiet(false);
}
BENCHMARK(BM_TorchesAndChipsAtNight)->ArgName("listOnly")->DenseRange(0, 1)->Iterations(120)->Unit(benchmark::kMillisecond);
}  // namespace
