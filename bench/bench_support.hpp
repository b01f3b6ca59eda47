#pragma once
// What the benchmarks share: a temp folder per run, a bare SQLite store of the game's table and
// pragmas, ours and a baseline timed in turn, the median and percentiles.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/backend.hpp"

namespace bench_support {

/// A headless backend drawing a `width` x `height` screen; without one the benchmark is skipped.
inline std::unique_ptr<Backend> headlessBackend(benchmark::State& state, int width, int height) {
  std::unique_ptr<Backend> backend = Backend::create({true, width, height, "bench"});
  if (!backend) state.SkipWithError("no headless backend");
  return backend;
}

/// A temp folder for one benchmark run, removed at the end.
struct BenchDir {
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "blockstrip-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string file(const char* name) const { return (path / name).string(); }
  std::filesystem::path path;
};

/// The baseline's connection: bare SQLite C calls on the store's table with its pragmas (WAL,
/// synchronous FULL) and one prepared insert, no error handling beyond what a benchmark needs.
class RawStore {
public:
  explicit RawStore(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &insert, nullptr);
  }
  ~RawStore() {
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
  RawStore(const RawStore&) = delete;
  RawStore& operator=(const RawStore&) = delete;

  void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  void put(const std::string& key, const std::string& value) {
    sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, value.data(), int(value.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
};

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

/// The value below which a share `p` (0..1) of `v` lies; the largest at 1.
inline double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

/// Runs `ours` and `baseline` (each returns the time it took) once each per iteration, in alternating
/// order, so that a busy machine slows both alike; returns our times and the pairwise ratios (ours over
/// the baseline), whose median is the figure to read.
template <class Ours, class Baseline>
std::pair<std::vector<double>, std::vector<double>> interleaved(benchmark::State& state, Ours ours, Baseline baseline) {
  std::vector<double> times, ratios;
  bool oursFirst = true;
  for (auto _ : state) {
    double o = 0, b = 0;
    if (oursFirst) {
      o = ours();
      b = baseline();
    } else {
      b = baseline();
      o = ours();
    }
    oursFirst = !oursFirst;
    times.push_back(o);
    ratios.push_back(o / b);
  }
  return {times, ratios};
}

}  // namespace bench_support
