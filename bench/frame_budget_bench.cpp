// The frames a player waits on, each a whole frame of the loop and its software drawing at 1280 x 720
// (headless, the desktop's fallback renderer), against the 16 ms budget:
// - leaving the game through the pause panel's SAVE & QUIT (the save, the game scene's teardown and
//   the menu's build), against the same game's plain frames; the save alone and the menu's build
//   alone are given beside it;
// - continuing from the menu (the menu's first frame, the game scene's build, the saved world built
//   behind the loading cover), against starting a new world the same way;
// - the screens with panels (the game, the open inventory, the pause panel, the menu), the game running
//   on between frames, against the same draw lists drawn the plain way: every picture and fill
//   straight through SDL, each blended whole (the texts, which both draw alike, are left out of the
//   baseline), and against the same backend drawing without its shortcuts; every frame drawn in full.
// Counters: p50, p99 and the largest frame in ms; "frames" is how many were timed.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "bench/plain_sdl.hpp"
#include "content/scenes.hpp"
#include "engine/backend.hpp"
#include "engine/draw_list.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/store.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "engine/physics.hpp"
#include "engine/sdl_backend.hpp"
#include "game/catalogue.hpp"
#include "game/character.hpp"
#include "game/display.hpp"
#include "game/item_drops.hpp"
#include "game/saved_game.hpp"
#include "player/stick.hpp"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr uint64_t kSeed = 4;
constexpr int kScreenW = 1280, kScreenH = 720;
using Clock = std::chrono::steady_clock;
using bench_support::percentile;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void report(benchmark::State& state, const std::string& prefix, const std::vector<double>& ms) {
  state.counters[prefix + "p50_ms"] = percentile(ms, 0.5);
  state.counters[prefix + "p99_ms"] = percentile(ms, 0.99);
  state.counters[prefix + "max_ms"] = percentile(ms, 1.0);
}

/// One frame as the game runs it: the loop's frame, then drawing the scene it left.
double timedFrame(Backend& backend) {
  auto t = Clock::now();
  GameLoop::get().frame(kDt);
  if (Scene* s = GameLoop::get().scene()) backend.render(*s);
  return msSince(t);
}

/// Presses the shown button of that name as a tap would; false when there is none.
bool press(const std::string& name) {
  Scene* s = GameLoop::get().scene();
  Object* o = s ? s->find(name) : nullptr;
  Button* b = o ? o->get<Button>() : nullptr;
  if (!b || !b->onClick) return false;
  b->onClick();
  return true;
}

/// A game of the seed's world, `loadGame` 0 (new) or 1 (continue the saved one), after `frames` frames.
void openGame(int loadGame, int frames) {
  GameLoop& loop = GameLoop::get();
  loop.reset();
  Time::detail::reset();
  registerGameScenes();
  store().setInt(saved_game::kLoadGame, loadGame);
  Random::seed(kSeed);
  loop.loadNow("Staza1");
  for (int i = 0; i < frames; ++i) loop.frame(kDt);
}

void BM_SaveAndLeaveFrame(benchmark::State& state) {
  Log::setQuiet(true);
  auto backend = bench_support::headlessBackend(state, kScreenW, kScreenH);
  if (!backend) return;
  bench_support::BenchDir dir;
  setStore(KeyValueStore::openFile(dir.file("store.sqlite3")));
  // A session opens in the menu: it was drawn once before the game is left for it (its texts are then
  // among the renderer's, as after any start).
  openGame(0, 0);
  GameLoop::get().loadNow("Menu");
  backend->render(*GameLoop::get().scene());
  std::vector<double> leave, playing, encode, menuBuild, change;
  for (auto _ : state) {
    openGame(0, 30);
    // The same game's plain frames first, then the save alone (its own transaction, as the leave's).
    for (int i = 0; i < 5; ++i) playing.push_back(timedFrame(*backend));
    auto t = Clock::now();
    display::main()->encodeData();
    encode.push_back(msSince(t));
    if (!press("pauseButton") || !press("backButton")) {
      state.SkipWithError("no pause panel's SAVE & QUIT");
      break;
    }
    // Every frame from the press until the menu has drawn twice: the largest is the leave's.
    double worst = 0;
    for (int i = 0; i < 60 && SceneManager::activeName() != "Menu"; ++i) worst = std::max(worst, timedFrame(*backend));
    for (int i = 0; i < 2; ++i) worst = std::max(worst, timedFrame(*backend));
    leave.push_back(worst);
    t = Clock::now();
    GameLoop::get().loadNow("Menu");  // a menu torn down and built again: the build's part
    menuBuild.push_back(msSince(t));
    openGame(0, 30);
    t = Clock::now();
    GameLoop::get().loadNow("Menu");  // the game torn down and the menu built: the scene change's part
    change.push_back(msSince(t));
  }
  report(state, "", leave);
  report(state, "playing_", playing);
  state.counters["save_ms"] = bench_support::median(encode);
  state.counters["menu_build_ms"] = bench_support::median(menuBuild);
  state.counters["scene_change_ms"] = bench_support::median(change);
  GameLoop::get().reset();
  setStore(KeyValueStore::openMemory());
  Log::setQuiet(false);
}
BENCHMARK(BM_SaveAndLeaveFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

/// From the menu's first frame: the CONTINUE (or a new game's) button pressed, every frame until the
/// game has run `kAfter` frames. Returns each frame's time.
std::vector<double> startFromTheMenu(Backend& backend, bool continuing) {
  constexpr int kAfter = 10;
  GameLoop& loop = GameLoop::get();
  loop.reset();
  Time::detail::reset();
  registerGameScenes();
  Random::seed(kSeed);
  std::vector<double> ms;
  auto t = Clock::now();
  loop.loadNow("Menu");
  backend.render(*loop.scene());
  ms.push_back(msSince(t));
  ms.push_back(timedFrame(backend));
  if (continuing) {
    press("loadGame");
  } else {
    // A new game after the same delay as the menu's start (its own button would clear the save).
    store().setInt(saved_game::kLoadGame, 0);
    for (int i = 0; i < 18; ++i) ms.push_back(timedFrame(backend));
    loop.requestLoad("Staza1");
  }
  for (int i = 0; i < 120 && SceneManager::activeName() != "Staza1"; ++i) ms.push_back(timedFrame(backend));
  for (int i = 0; i < kAfter; ++i) ms.push_back(timedFrame(backend));
  return ms;
}

void BM_ContinueFrames(benchmark::State& state) {
  Log::setQuiet(true);
  auto backend = bench_support::headlessBackend(state, kScreenW, kScreenH);
  if (!backend) return;
  bench_support::BenchDir dir;
  setStore(KeyValueStore::openFile(dir.file("store.sqlite3")));
  openGame(0, 30);
  display::main()->encodeData();
  // The process's first drawing (the atlas's upload, the first texts) belongs to the game's start,
  // which neither side is: one untimed pass first.
  startFromTheMenu(*backend, true);
  std::vector<double> continued, fresh, worstContinued, worstFresh;
  bool oursFirst = true;
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      bool ours = (pass == 0) == oursFirst;
      std::vector<double> ms = startFromTheMenu(*backend, ours);
      (ours ? continued : fresh).insert((ours ? continued : fresh).end(), ms.begin(), ms.end());
      (ours ? worstContinued : worstFresh).push_back(percentile(ms, 1.0));
    }
    oursFirst = !oursFirst;
  }
  report(state, "", continued);
  report(state, "new_world_", fresh);
  state.counters["worst_frame_median_ms"] = bench_support::median(worstContinued);
  state.counters["new_world_worst_frame_median_ms"] = bench_support::median(worstFresh);
  GameLoop::get().reset();
  setStore(KeyValueStore::openMemory());
  Log::setQuiet(false);
}
BENCHMARK(BM_ContinueFrames)->Unit(benchmark::kMillisecond)->Iterations(8);

/// A block of the controller's table `index` (10 a crafting table, 1 a chest) placed at `at`.
Object& placeBlock(display& d, int index, Vec2 at) {
  Object& o = GameLoop::get().scene()->instantiate(*d.blocks[size_t(index)], at);
  o.setParent(d.blocksFolder.get(), true);
  o.show();
  return o;
}

/// Opens screen `screen` (see BM_PanelFrame); false when the game has no character.
bool openScreen(int screen) {
  if (screen == 3 || screen == 4) {
    GameLoop::get().reset();
    Time::detail::reset();
    registerGameScenes();
    GameLoop::get().loadNow("Menu");
    // The menu under its loading cover, or the menu itself once the cover has gone.
    for (int i = 0; i < (screen == 3 ? 30 : 150); ++i) GameLoop::get().frame(kDt);
    return true;
  }
  openGame(0, 30);
  display* d = display::main();
  stick* hero = d && d->player ? d->player->get<stick>() : nullptr;
  if (!hero) return false;
  if (screen == 5) placeBlock(*d, 10, d->player->position().xy() + Vec2{1.6f, 0});
  if (screen == 6) hero->chestCol = &placeBlock(*d, 1, d->player->position().xy() + Vec2{40, 0});
  GameLoop::get().frame(kDt);
  if (screen == 1 || screen == 5 || screen == 6) press("inventoryButton");
  if (screen == 2) press("pauseButton");
  for (int i = 0; i < 5; ++i) GameLoop::get().frame(kDt);
  return true;
}

/// The screens: 0 the game by day, 1 the open inventory (the character's own crafting grid beside it),
/// 2 the pause panel, 3 the menu under its loading cover, 4 the menu, 5 the open inventory at a
/// crafting table, 6 the open inventory at a chest. Ours, then the same backend without its shortcuts
/// (every command through SDL as it comes: what a frame cost before them), then the draw list drawn the
/// plain way, in turn on the same frames.
void BM_PanelFrame(benchmark::State& state) {
  Log::setQuiet(true);
  auto backend = bench_support::headlessBackend(state, kScreenW, kScreenH);
  if (!backend) return;
  auto& sdl = static_cast<SdlBackend&>(*backend);
  if (!openScreen(int(state.range(0)))) {
    state.SkipWithError("no character");
    return;
  }
  Scene& scene = *GameLoop::get().scene();
  const DrawList list = buildDrawList(scene, kScreenW, kScreenH);
  bench_support::PlainSdl plain;
  backend->render(scene);
  std::vector<double> ours, without, baseline;
  for (auto _ : state) {
    // The game runs on between frames, as it would (paused, it stands still). Every frame is drawn, as
    // in a window, whose buffer keeps nothing.
    GameLoop::get().frame(kDt);
    backend->forgetLastFrame();
    auto t = Clock::now();
    backend->render(scene);
    ours.push_back(msSince(t));
    sdl.shortcuts = false;
    backend->forgetLastFrame();
    t = Clock::now();
    backend->render(scene);
    without.push_back(msSince(t));
    sdl.shortcuts = true;
    baseline.push_back(plain.draw(buildDrawList(scene, kScreenW, kScreenH)));
  }
  report(state, "", ours);
  report(state, "no_shortcuts_", without);
  report(state, "plain_", baseline);
  state.counters["commands"] = double(list.commands.size());
  state.counters["panels_copied"] = sdl.panelStats().copied;
  GameLoop::get().reset();
  Log::setQuiet(false);
}
BENCHMARK(BM_PanelFrame)->ArgName("screen")->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

namespace {
struct DropCount {
  int drops = 0, items = 0, awake = 0;
};
DropCount countDrops(Scene& s) {
  DropCount n;
  for (ObjectId id : s.objects()) {
    Object* o = resolveObject(id);
    if (!o || o->removing() || !catalogue::pickupOf(o->name)) continue;
    ++n.drops;
    n.items += itemsIn(*o);
    if (const RigidBody* b = o->get<RigidBody>(); b && b->body && !b->asleep()) ++n.awake;
  }
  return n;
}

/// The items the character carries.
int carriedItems(display& d) {
  Character* hero = d.character();
  if (!hero) return 0;
  int n = 0;
  for (int i = 0; i < Inventory::kSlots; ++i) n += hero->carried().itemValue[size_t(i)];
  return n;
}

/// Ten full chests in a row on the ground beside the character broken open one every tenth of a
/// second (14 stacks of 40 items of seven kinds each), then six seconds of play; against the same
/// game's frames without them. Counters: the frames as above, and after the six seconds the drops
/// left, the items they and the character hold besides what it held before (all 5,600 must be there),
/// and the drops still awake.
void BM_ChestSpillFrames(benchmark::State& state) {
  constexpr int kChests = 10, kStacks = 14, kPerStack = 40, kFramesApart = 6;
  const int kinds[] = {catalogue::id::kStone, catalogue::id::kDirt, catalogue::id::kWood, catalogue::id::kApple,
                       catalogue::id::kSand, catalogue::id::kTorch, catalogue::id::kLeaves};
  Log::setQuiet(true);
  auto backend = bench_support::headlessBackend(state, kScreenW, kScreenH);
  if (!backend) return;
  std::vector<double> spill, plain;
  DropCount left;
  int kept = 0;
  for (auto _ : state) {
    for (bool withSpill : {true, false}) {
      openGame(0, 60);
      display* d = display::main();
      Object* hero = d ? d->player.get() : nullptr;
      if (!hero) {
        state.SkipWithError("no character");
        return;
      }
      const int carriedBefore = carriedItems(*d);
      Vec2 heroAt = hero->position().xy();
      // From three cells to its right, a little above the ground it stands on.
      Vec2 first = heroAt + Vec2{4.8f, 0.8f};
      std::vector<double>& ms = withSpill ? spill : plain;
      for (int f = 0; f < 360; ++f) {
        if (withSpill && f % kFramesApart == 0 && f / kFramesApart < kChests)
          for (int k = 0; k < kStacks; ++k)
            spillStack(*d, kinds[k % 7], kPerStack, first + Vec2{1.6f * float(f / kFramesApart), 0});
        ms.push_back(timedFrame(*backend));
      }
      if (withSpill) {
        left = countDrops(*GameLoop::get().scene());
        kept = left.items + carriedItems(*d) - carriedBefore;
      }
    }
  }
  report(state, "", spill);
  report(state, "no_spill_", plain);
  state.counters["drops_left"] = left.drops;
  state.counters["items_kept"] = kept;
  state.counters["awake_left"] = left.awake;
  GameLoop::get().reset();
  Log::setQuiet(false);
}
BENCHMARK(BM_ChestSpillFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
