#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store.hpp"

struct sqlite3;
struct sqlite3_stmt;

/// The SQLite store behind KeyValueStore::openFile and openMemory. Private to the engine: game code
/// sees only KeyValueStore; tests include this header to reach the test hooks below.
/// One connection, used from one thread. Every statement is prepared once at open and reused.
class SqliteStore final : public KeyValueStore {
public:
  /// Why an open attempt failed: a damaged file is renamed aside, an unavailable one is left alone.
  /// A read-only file (a read-only mount, another user's file) can be read but not kept up to date.
  enum class OpenFailure { None, Damaged, Unavailable, ReadOnly };
  struct OpenAttempt {
    std::unique_ptr<SqliteStore> store;  ///< Set only when `failure` is None.
    OpenFailure failure = OpenFailure::None;
    std::string reason;  ///< SQLite's message or the failed check, for the log line.
    bool held = false;   ///< Unavailable because another connection held the file past the wait.
  };
  /// Opens `path` (":memory:" for an in-memory database), checks the file, sets the pragmas and
  /// prepares the statements. A failure is only reported: the caller decides what it means. The
  /// file is not written to before it has passed its checks.
  static OpenAttempt attempt(const std::string& path);
  /// A store with no database at all: reads give defaults, writes are dropped with a log line.
  static std::unique_ptr<SqliteStore> disconnected();
  /// An in-memory store holding a copy of what the read-only file at `path` holds; empty (with the
  /// reason in `reason`) when the file can't be read or is not a store.
  static std::unique_ptr<SqliteStore> memoryCopyOf(const std::string& path, std::string& reason);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int getInt(const std::string& key, int fallback = 0) const override;
  float getFloat(const std::string& key, float fallback = 0.0f) const override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  bool hasKey(const std::string& key) const override;

  void setInt(const std::string& key, int value) override;
  void setFloat(const std::string& key, float value) override;
  void setString(const std::string& key, const std::string& value) override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  void deleteAllExcept(const std::vector<std::string>& kept) override;

  bool transaction(const std::function<void()>& writes) override;
  bool transactionWithoutSync(const std::function<void()>& writes) override;
  std::string keepCopy(const std::string& why) override;
  bool standsInForItsFile() const override { return standsIn_; }
  int failedReads() const override { return failedReads_; }
  /// Marks this store as standing in memory for a file it could not open for writing.
  void markStandingIn() { standsIn_ = true; }

  /// Test hook: runs `sql` on this connection, e.g. a TEMP trigger that makes chosen writes fail.
  bool execForTest(const std::string& sql);
  /// Test hook: the first column of the first row `sql` returns, as text ("" when none).
  std::string queryTextForTest(const std::string& sql);

private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  /// A write kept in memory while another program held the file: a value with its type, or a deletion.
  struct HeldWrite {
    enum class Kind { Int, Float, Text, Deleted } kind = Kind::Deleted;
    long long whole = 0;
    double real = 0;
    std::string text;
  };

  explicit SqliteStore(sqlite3* db);
  /// Prepares every cached statement; returns the SQLite result code of the first failure.
  int prepareAll();
  /// Copies every row of `source`'s kv table into this store's, values with their types.
  int copyRowsFrom(sqlite3* source);

  /// Steps the lookup of `key` and hands the row (if any) to `read`.
  template <class ReadRow>
  void lookup(const std::string& key, ReadRow&& read) const;
  /// Binds `key` as parameter 1 of `statement`.
  static void bindKey(sqlite3_stmt* statement, const std::string& key);
  /// Steps a bound write statement; logs and marks the open transaction failed on error. Returns the
  /// SQLite result code.
  int runWrite(sqlite3_stmt* statement, std::string_view action, const std::string& key);
  /// Writes (or deletes) one key; outside a transaction, one that finds the file held is kept.
  void write(const std::string& key, const HeldWrite& value);
  /// Binds and steps one write, without logging; returns the SQLite result code.
  int stepWrite(const std::string& key, const HeldWrite& value);
  /// Writes the kept writes inside the open transaction; false when one failed.
  bool writeHeld();
  /// Lands the kept writes in a transaction of their own; false when the file is still held.
  bool landHeld();
  /// The kept write of `key`, or nullptr.
  const HeldWrite* heldFor(const std::string& key) const;
  /// Notes how a statement ended: once one found the file held past the busy wait, the next ones
  /// fail at once instead of each waiting again (a frame must not stall for seconds per read),
  /// until one finds the file free.
  void noteOutcome(int rc) const;
  /// Steps one of the transaction-control statements; logs on error.
  bool runControl(sqlite3_stmt* statement, std::string_view action);
  void rollbackIfOpen();
  void logError(std::string_view action, std::string_view key) const;

  sqlite3* db_ = nullptr;
  Statement select_;
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  int transactionDepth_ = 0;
  bool transactionFailed_ = false;
  std::map<std::string, HeldWrite> held_;
  bool standsIn_ = false;
  mutable int failedReads_ = 0;
  mutable bool waitingOff_ = false;
};
