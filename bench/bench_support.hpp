#pragma once
// What the store benchmarks share: a temp folder per run, a bare SQLite store of the game's table and
// pragmas, and the median.
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench_support {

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

}  // namespace bench_support
