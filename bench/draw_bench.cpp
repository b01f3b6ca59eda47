// Drawing a frame: building the draw list and submitting it to SDL's software renderer (headless,
// 1280 x 720), for a world of 7,500 blocks against one of its 500 blocks around the camera, seen through
// the same view. Culling should make the world's size free: the counter "ratio" (7,500 / 500) should stay
// at or under 1.05. A raw baseline draws the same rectangles straight through SDL. Then one full frame of
// the game loop (fixed steps, update, ...) plus the drawing, over the 7,500-block world. Last the real
// game scene as the player sees it (sky, sun, clouds, the generated world, the character, the whole UI)
// drawn by the software renderer, the desktop's fallback and every headless run's: its p99 should stay
// under 10 ms, against the same draw list drawn the plain way (every picture and fill blended whole
// straight through SDL; the texts left out).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/bench_support.hpp"
#include "bench/plain_sdl.hpp"
#include "bench/game_scene.hpp"
#include "content/scenes.hpp"
#include "engine/backend.hpp"
#include "engine/draw_list.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/time.hpp"
#include "game/day_clock.hpp"
#include "game/display.hpp"

namespace {
constexpr int kColumns = 300;  // the generated world's columns -149..150
constexpr int kRows = 25;
constexpr float kCell = 1.6f;
constexpr int kNear = 500;
constexpr int kScreenW = 1280, kScreenH = 720;
const Vec2 kCameraAt{0.8f, -2.0f};  // on the surface: the top rows of blocks fill the lower part of the view
constexpr int kFramesPerBatch = 20;
using Clock = std::chrono::steady_clock;
using bench_support::median;
using bench_support::percentile;

struct Tiles {
  Sprite grass, dirt, stone;
};

/// A few block-sized pictures (16 x 16 at 10 pixels a unit: one 1.6-unit cell).
Tiles benchTiles() {
  static Tiles tiles = [] {
    SpriteSheet& sheet = SpriteSheet::global();
    auto tile = [&](const char* name, uint32_t a, uint32_t b) {
      Pixmap p(16, 16, a);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if ((x * 7 + y * 13) % 5 == 0) p.set(x, y, b);
      return sheet.add(name, p, 10);
    };
    Tiles t{tile("bench/grass", rgba(80, 170, 60), rgba(60, 130, 40)),
            tile("bench/dirt", rgba(130, 90, 50), rgba(100, 70, 40)),
            tile("bench/stone", rgba(130, 130, 130), rgba(100, 100, 100))};
    sheet.pack();
    return t;
  }();
  return tiles;
}

struct Cell {
  int col, row;
  Vec2 centre() const { return {col * kCell, -row * kCell}; }
};

std::vector<Cell> allCells() {
  std::vector<Cell> cells;
  for (int col = -149; col <= 150; ++col)
    for (int row = 0; row < kRows; ++row) cells.push_back({col, row});
  return cells;
}

/// The `n` cells nearest the camera: every cell it sees and a margin round them.
std::vector<Cell> nearestCells(int n) {
  std::vector<Cell> cells = allCells();
  std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    Vec2 da = a.centre() - kCameraAt, db = b.centre() - kCameraAt;
    return da.x * da.x + da.y * da.y < db.x * db.x + db.y * db.y;
  });
  cells.resize(size_t(n));
  // Made in the big world's order, so that both draw the same blocks in the same order.
  std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return a.col != b.col ? a.col < b.col : a.row < b.row;
  });
  return cells;
}

void buildWorld(Scene& s, const std::vector<Cell>& cells, bool withColliders) {
  Tiles t = benchTiles();
  Object& cam = s.create("Main Camera");
  cam.setLocalPosition({kCameraAt.x, kCameraAt.y, -10});
  cam.add<Camera>();
  s.setMainCamera(cam);
  Object& folder = s.create("blocks");
  for (const Cell& c : cells) {
    Object& b = s.create("block", &folder);
    b.setLocalPosition(Vec3(c.centre(), 0));
    b.add<SpriteRenderer>(c.row == 0 ? t.grass : c.row < 4 ? t.dirt : t.stone);
    if (withColliders) b.add<BoxCollider>(Vec2{kCell, kCell});
  }
}

double microsecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

/// Times `frames` frames of drawing `scene`, after one untimed frame (the culler files a scene it
/// has not seen).
double drawBatch(Backend& backend, Scene& scene, int frames) {
  backend.render(scene);
  auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    backend.forgetLastFrame();  // the same view each time: drawn in full, as a moving one would be
    backend.render(scene);
  }
  return microsecondsSince(start) / frames;
}

/// The baseline: the world sprites of a draw list straight through SDL's software renderer, no list built.
struct RawSdl {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* atlas = nullptr;
  std::vector<std::pair<SDL_Rect, SDL_Rect>> copies;  // source, destination

  explicit RawSdl(const DrawList& list) {
    const Pixmap a = SpriteSheet::global().atlasPixels();
    atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, a.w, a.h);
    SDL_UpdateTexture(atlas, nullptr, a.px.data(), a.w * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& c : list.commands)
      if (c.kind == DrawCommand::Kind::Sprite)
        copies.push_back({{c.srcX, c.srcY, c.srcW, c.srcH}, {int(c.x), int(c.y), int(c.w), int(c.h)}});
  }
  ~RawSdl() {
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  double drawBatch(int frames) {
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
      SDL_SetRenderDrawColor(renderer, 115, 178, 242, 255);
      SDL_RenderClear(renderer);
      for (auto& [src, dst] : copies) {
        SDL_SetTextureColorMod(atlas, 255, 255, 255);
        SDL_SetTextureAlphaMod(atlas, 255);
        SDL_RenderCopy(renderer, atlas, &src, &dst);
      }
      SDL_RenderPresent(renderer);
    }
    return microsecondsSince(start) / frames;
  }
};

void BM_DrawBigWorldAgainstItsNeighbourhood(benchmark::State& state) {
  auto backend = bench_support::headlessBackend(state, kScreenW, kScreenH);
  if (!backend) return;
  Scene big("big", 0), near("near", 1);
  buildWorld(big, allCells(), false);
  buildWorld(near, nearestCells(kNear), false);
  // Both draw the same blocks: the neighbourhood holds everything the camera sees.
  int drawnBig = (buildDrawList(big, kScreenW, kScreenH), lastDrawListStats().spritesDrawn);
  int checkedBig = lastDrawListStats().renderersChecked;
  DrawList nearList = buildDrawList(near, kScreenW, kScreenH);
  int drawnNear = lastDrawListStats().spritesDrawn;
  RawSdl raw(nearList);

  // Batches alternate which world goes first, and the medians keep a busy machine's hiccups out.
  std::vector<double> bigUs, nearUs, rawUs;
  for (auto _ : state) {
    if (bigUs.size() % 2 == 0) {
      bigUs.push_back(drawBatch(*backend, big, kFramesPerBatch));
      nearUs.push_back(drawBatch(*backend, near, kFramesPerBatch));
    } else {
      nearUs.push_back(drawBatch(*backend, near, kFramesPerBatch));
      bigUs.push_back(drawBatch(*backend, big, kFramesPerBatch));
    }
    rawUs.push_back(raw.drawBatch(kFramesPerBatch));
  }
  double bigMedian = median(bigUs), nearMedian = median(nearUs), rawMedian = median(rawUs);
  state.counters["us_7500"] = bigMedian;
  state.counters["us_500"] = nearMedian;
  state.counters["us_raw_sdl"] = rawMedian;
  state.counters["ratio"] = bigMedian / nearMedian;
  state.counters["ratio_to_raw"] = nearMedian / rawMedian;
  state.counters["drawn_7500"] = drawnBig;
  state.counters["drawn_500"] = drawnNear;
  state.counters["checked_7500"] = checkedBig;
}
BENCHMARK(BM_DrawBigWorldAgainstItsNeighbourhood)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// Just the list building, which is what culling saves: 7,500 against 500.
void BM_BuildDrawListOnly(benchmark::State& state) {
  Scene world("world", 0);
  buildWorld(world, state.range(0) == 7500 ? allCells() : nearestCells(kNear), false);
  buildDrawList(world, kScreenW, kScreenH);
  for (auto _ : state) benchmark::DoNotOptimize(buildDrawList(world, kScreenW, kScreenH));
  state.counters["checked"] = lastDrawListStats().renderersChecked;
}
BENCHMARK(BM_BuildDrawListOnly)->Arg(7500)->Arg(500)->Unit(benchmark::kMicrosecond);

/// One whole frame of the game: the loop's frame (fixed steps with the physics of 7,500 static blocks,
/// update, late update) and the drawing, with a body falling onto the ground.
void BM_FullFrame7500Blocks(benchmark::State& state) {
  auto backend = bench_support::headlessBackend(state, kScreenW, kScreenH);
  if (!backend) return;
  GameLoop& loop = GameLoop::get();
  loop.reset();
  Time::detail::reset();
  loop.defineScene("DrawBench", 0, [](Scene& s) {
    buildWorld(s, allCells(), true);
    Object& body = s.create("player");
    body.setLocalPosition({kCameraAt.x, 6, -1});
    body.add<SpriteRenderer>(benchTiles().stone, 5);
    body.add<BoxCollider>(Vec2{1, 2});
    body.add<RigidBody>();
  });
  loop.loadNow("DrawBench");
  Scene& scene = *loop.scene();
  double updateUs = 0, drawUs = 0;
  long frames = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    loop.frame(1.0f / 60.0f);
    updateUs += microsecondsSince(start);
    start = Clock::now();
    backend->forgetLastFrame();
    backend->render(scene);
    drawUs += microsecondsSince(start);
    ++frames;
  }
  state.counters["update_us"] = updateUs / double(frames);
  state.counters["draw_us"] = drawUs / double(frames);
  loop.reset();
}
BENCHMARK(BM_FullFrame7500Blocks)->Unit(benchmark::kMillisecond);

/// The game scene of seed 4 after its first half second, at a clock of `weatherTime` (the sky is tinted
/// by it), the camera held `lower` units below the character.
void startGameScene(float weatherTime, float lower) {
  bench_support::openGameScene(4, 30, 1.0f / 60.0f);
  GameLoop& loop = GameLoop::get();
  display* d = display::main();
  if (d) day_clock::setTo(*d, weatherTime, d->dan);
  loop.frame(1.0f / 60.0f);
  // No frame runs after this, so the camera stays where it is put; the sky goes along as it would.
  Camera* camera = loop.scene()->mainCamera();
  for (Object* o : {camera ? &camera->object() : nullptr, d ? d->bg.get() : nullptr}) {
    if (!o) continue;
    Vec3 p = o->position();
    o->setPosition({p.x, p.y - lower, p.z});
  }
}

/// Drawing one game frame (the list built and every command submitted): at the start by day, at dusk,
/// and at dusk with the view full of ground (the most blocks on screen).
void BM_DrawGameFrame(benchmark::State& state) {
  struct View {
    float clock, lower;
  };
  const View views[] = {{0, 0}, {25, 0}, {25, 9}};
  Log::setQuiet(true);
  auto backend = bench_support::headlessBackend(state, kScreenW, kScreenH);
  if (!backend) return;
  const View& view = views[state.range(0)];
  startGameScene(view.clock, view.lower);
  Scene& scene = *GameLoop::get().scene();
  const DrawList list = buildDrawList(scene, kScreenW, kScreenH);
  bench_support::PlainSdl plain;
  backend->render(scene);
  std::vector<double> frameUs, plainUs;
  for (auto _ : state) {
    // Interleaved with the baseline, so that both see the same state of the machine.
    backend->forgetLastFrame();  // the view held still: drawn in full, as a moving one would be
    auto start = Clock::now();
    backend->render(scene);
    frameUs.push_back(microsecondsSince(start));
    plainUs.push_back(plain.draw(list) * 1000);
  }
  state.counters["p50_us"] = percentile(frameUs, 0.5);
  state.counters["p99_us"] = percentile(frameUs, 0.99);
  state.counters["max_us"] = percentile(frameUs, 1.0);
  state.counters["plain_p50_us"] = percentile(plainUs, 0.5);
  state.counters["plain_p99_us"] = percentile(plainUs, 0.99);
  state.counters["commands"] = double(list.commands.size());
  GameLoop::get().reset();
  Log::setQuiet(false);
}
BENCHMARK(BM_DrawGameFrame)->ArgName("view")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace
