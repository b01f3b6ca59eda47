#pragma once
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

/// A fresh folder under the system temp folder, removed with everything in it at the end of the test.
class StoreTestDir {
public:
  StoreTestDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "blockstrip-store-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern is the real name only on success; otherwise
    // path_ stays empty and ok() is false.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~StoreTestDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  StoreTestDir(const StoreTestDir&) = delete;
  StoreTestDir& operator=(const StoreTestDir&) = delete;

  bool ok() const { return !path_.empty(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

// A file that cannot be opened gives an empty string, just like an empty file.
inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Another program holding a store file, as a second SQLite connection with a transaction open:
/// `Writing` holds the write lock (others still read), `Everything` an exclusive lock in exclusive
/// locking mode (others can neither read nor write). Released by `release()` or at the end.
class HeldStore {
public:
  enum class Hold { Writing, Everything };
  HeldStore(const std::string& path, Hold hold) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) return;
    sqlite3_busy_timeout(db_, 5000);
    const char* sql = hold == Hold::Writing
                          ? "BEGIN IMMEDIATE; INSERT OR REPLACE INTO kv VALUES('heldBy', 'another program')"
                          : "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                            "INSERT OR REPLACE INTO kv VALUES('heldBy', 'another program')";
    held_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~HeldStore() { release(); }
  HeldStore(const HeldStore&) = delete;
  HeldStore& operator=(const HeldStore&) = delete;

  bool held() const { return held_; }
  /// Rolls its own write back and closes the connection.
  void release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    held_ = false;
  }

private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};
