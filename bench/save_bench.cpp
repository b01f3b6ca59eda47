// The saved game of a full generated world. Saving (building the texts and committing them in one
// transaction to a store file) against the same save done the plain way: the world text printed from
// the objects with snprintf, and bare SQLite writing the keys in one transaction into the same kind of
// file; continuing (reading the store, parsing, creating every object, over the frames that takes
// behind the loading cover: "frames") against starting a new world of the same size (one frame). Ours
// and the baseline alternate, and "ratio" is the median of the pairwise ratios; "ms" is ours per run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bench/bench_support.hpp"
#include "content/scenes.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "game/WorldLoading.hpp"
#include "game/display.hpp"
#include "game/catalogue.hpp"
#include "game/saved_game.hpp"
#include "game/saved_text.hpp"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr uint64_t kSeed = 4;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

using bench_support::BenchDir;
using bench_support::interleaved;
using bench_support::median;

/// A new game of the seed's world, its first frame run: what every benchmark here saves or matches.
void newGame() {
  store().setInt(saved_game::kLoadGame, 0);
  Random::seed(kSeed);
  GameLoop::get().loadNow("Staza1");
  GameLoop::get().frame(kDt);
}

/// Every key and value a save of the running game writes, read back from a store that holds one.
std::vector<std::pair<std::string, std::string>> savedRows(const KeyValueStore& kv) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const char* key : {saved_game::kPlayer, saved_game::kWorld, saved_game::kInventory})
    rows.emplace_back(key, kv.getString(key));
  for (int n = 0; kv.hasKey(saved_game::kChestPrefix + std::to_string(n)); ++n)
    rows.emplace_back(saved_game::kChestPrefix + std::to_string(n), kv.getString(saved_game::kChestPrefix + std::to_string(n)));
  for (const char* key : {saved_game::kZombies, saved_game::kDayCount, saved_game::kDayOn, saved_game::kDayClock,
                          saved_game::kHealth, saved_game::kCoins, "unlocked2", "unlocked3", "globalSelected"})
    rows.emplace_back(key, "1");
  return rows;
}

/// The world text built the plain way: each of the container's objects as "index|x|y", its block index
/// looked up by name, the numbers printed with snprintf (no chest, tree or extra fields).
std::string plainWorldText(const Object& folder) {
  std::string out;
  out.reserve(size_t(folder.childCount()) * 16);
  char record[64];
  for (int i = 0; i < folder.childCount(); ++i) {
    const Object& o = *folder.child(i);
    Vec3 at = o.position();
    int n = std::snprintf(record, sizeof record, "%d%c%g%c%g", catalogue::blockIndexOf(o.name),
                          saved_text::kFieldSeparator, double(at.x), saved_text::kFieldSeparator, double(at.y));
    if (!out.empty()) out += saved_text::kRecordSeparator;
    out.append(record, size_t(std::max(0, n)));
  }
  return out;
}

/// The baseline writer: bare SQLite on the store's table and pragmas, one transaction that clears the
/// table and inserts the rows with one prepared statement.
void rawSave(bench_support::RawStore& raw, const std::vector<std::pair<std::string, std::string>>& rows) {
  raw.exec("BEGIN; DELETE FROM kv;");
  for (const auto& [key, value] : rows) raw.put(key, value);
  raw.exec("COMMIT");
}

void BM_SaveFullWorld(benchmark::State& state) {
  Log::setQuiet(true);
  BenchDir dir;
  registerGameScenes();
  setStore(KeyValueStore::openFile(dir.file("ours.sqlite3")));
  newGame();
  display* d = display::main();
  d->encodeData();
  const auto rows = savedRows(store());
  size_t bytes = 0;
  for (const auto& r : rows) bytes += r.first.size() + r.second.size();
  bench_support::RawStore raw(dir.file("raw.sqlite3"));

  // Beside the timed pairs: the world text alone, and the same rows through the store alone.
  std::vector<double> texts, storeOnly;
  auto [ours, ratios] = interleaved(
      state,
      [&] {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(saved_game::encodeWorld(*d->blocksFolder));
        texts.push_back(msSince(t0));
        t0 = Clock::now();
        store().transaction([&] {
          saved_game::clearKeepingSettings(store(), 0);
          for (const auto& [key, value] : rows) store().setString(key, value);
        });
        storeOnly.push_back(msSince(t0));
        auto t = Clock::now();
        d->encodeData();
        return msSince(t);
      },
      [&] {
        // The same save the plain way: the world text built from the objects, then every row written.
        auto t = Clock::now();
        std::vector<std::pair<std::string, std::string>> plainRows = rows;
        for (auto& [key, value] : plainRows)
          if (key == saved_game::kWorld) value = plainWorldText(*d->blocksFolder);
        rawSave(raw, plainRows);
        return msSince(t);
      });
  state.counters["ms"] = median(ours);
  state.counters["ratio"] = median(ratios);
  state.counters["texts_ms"] = median(texts);  // the world text alone, not timed in "ms"
  state.counters["store_ms"] = median(storeOnly);  // the same rows through the store alone
  state.counters["records"] = double(d->blocksFolder->childCount());
  state.counters["bytes"] = double(bytes);
  GameLoop::get().reset();
  setStore(KeyValueStore::openMemory());
  Log::setQuiet(false);
}
BENCHMARK(BM_SaveFullWorld)->Name("SavedGame/SaveFullWorld_vs_rawSqlite")->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ContinueFullWorld(benchmark::State& state) {
  Log::setQuiet(true);
  BenchDir dir;
  registerGameScenes();
  setStore(KeyValueStore::openFile(dir.file("store.sqlite3")));
  newGame();
  display::main()->encodeData();
  const size_t objects = GameLoop::get().scene()->objectCount();

  int frames = 0;
  auto start = [&frames](int loadGame) {
    GameLoop::get().reset();
    registerGameScenes();
    store().setInt(saved_game::kLoadGame, loadGame);
    Random::seed(kSeed);
    auto t = Clock::now();
    GameLoop::get().loadNow("Staza1");
    frames = 0;
    // A large saved world is built over a few frames behind the loading cover: all of them count.
    do {
      GameLoop::get().frame(kDt);
      ++frames;
    } while (WorldLoading::busy(*GameLoop::get().scene()));
    return msSince(t);
  };
  auto [ours, ratios] = interleaved(state, [&] { return start(1); }, [&] { return start(0); });
  start(1);  // the frames of ours, whichever ran last
  state.counters["ms"] = median(ours);
  state.counters["ratio"] = median(ratios);
  state.counters["objects"] = double(objects);
  state.counters["frames"] = frames;
  GameLoop::get().reset();
  setStore(KeyValueStore::openMemory());
  Log::setQuiet(false);
}
BENCHMARK(BM_ContinueFullWorld)->Name("SavedGame/ContinueFullWorld_vs_newWorld")->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace
