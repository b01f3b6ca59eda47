// One transaction of 10,000 texts through KeyValueStore, against bare SQLite writing the same rows
// into the same kind of file (same table, pragmas, one BEGIN/COMMIT, one prepared statement).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/bench_support.hpp"
#include "engine/store.hpp"

namespace {

constexpr int kRows = 10000;

struct Rows {
  std::vector<std::string> keys;
  std::vector<std::string> values;
};

const Rows& rows() {
  static const Rows rows = [] {
    Rows r;
    for (int i = 0; i < kRows; ++i) {
      r.keys.push_back("chunk." + std::to_string(i));
      r.values.push_back("blocks:" + std::string(48, static_cast<char>('a' + i % 26)) + "|" + std::to_string(i));
    }
    return r;
  }();
  return rows;
}

using bench_support::BenchDir;

class OurWriter {
public:
  explicit OurWriter(const std::string& path) : store_(KeyValueStore::openFile(path)) {}
  void clear() { store_->deleteAll(); }
  void write() {
    const Rows& r = rows();
    store_->transaction([&] {
      for (int i = 0; i < kRows; ++i) store_->setString(r.keys[i], r.values[i]);
    });
  }

private:
  std::unique_ptr<KeyValueStore> store_;
};

/// The baseline: bare SQLite C calls, no error handling beyond what a benchmark needs.
class RawWriter {
public:
  explicit RawWriter(const std::string& path) : raw_(path) {}
  void clear() { raw_.exec("DELETE FROM kv"); }
  void write() {
    const Rows& r = rows();
    raw_.exec("BEGIN");
    for (int i = 0; i < kRows; ++i) raw_.put(r.keys[i], r.values[i]);
    raw_.exec("COMMIT");
  }

private:
  bench_support::RawStore raw_;
};

/// Each iteration writes into an emptied table, so every one does the same work.
template <class Writer>
void BM_Transaction10k(benchmark::State& state) {
  BenchDir dir;
  Writer writer(dir.file("store.sqlite3"));
  for (auto _ : state) {
    state.PauseTiming();
    writer.clear();
    state.ResumeTiming();
    writer.write();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK_TEMPLATE(BM_Transaction10k, OurWriter)->Name("Store/Transaction10kTexts")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Transaction10k, RawWriter)->Name("Store/RawSqlite10kTexts")->Unit(benchmark::kMillisecond);

/// Both writers in the same iterations, in alternating order; "ratio" is our time over the raw time.
void BM_StoreVersusRaw(benchmark::State& state) {
  BenchDir dir;
  OurWriter ours(dir.file("ours.sqlite3"));
  RawWriter raw(dir.file("raw.sqlite3"));
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double> oursTotal{0}, rawTotal{0};
  bool oursFirst = true;
  auto timed = [](auto& writer) {
    writer.clear();
    const auto start = Clock::now();
    writer.write();
    return Clock::now() - start;
  };
  for (auto _ : state) {
    if (oursFirst) {
      oursTotal += timed(ours);
      rawTotal += timed(raw);
    } else {
      rawTotal += timed(raw);
      oursTotal += timed(ours);
    }
    oursFirst = !oursFirst;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = oursTotal.count() * 1000.0 / n;
  state.counters["raw_ms"] = rawTotal.count() * 1000.0 / n;
  state.counters["ratio"] = oursTotal.count() / rawTotal.count();
}
BENCHMARK(BM_StoreVersusRaw)->Name("Store/Transaction10kTexts_vs_raw")->Unit(benchmark::kMillisecond);

}  // namespace
