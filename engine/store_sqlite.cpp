#include "engine/store_sqlite.hpp"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/log.hpp"
#include "engine/store_sync.hpp"

namespace {
constexpr std::string_view kTag = "STORE";
constexpr int kBusyTimeoutMs = 2000;
// A file that another program holds is tried this many times at opening, each try waiting the busy
// time-out: about six seconds in all.
constexpr int kOpenTries = 3;
// "none" for a new file, "ours" for a kv table with our columns, "foreign" for another program's.
constexpr const char* kTableShape =
    "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM sqlite_master WHERE name = 'kv') THEN 'none' "
    "WHEN (SELECT count(*) FROM pragma_table_info('kv') WHERE name IN ('key', 'value')) = 2 THEN 'ours' "
    "ELSE 'foreign' END";

bool isDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// Another connection (another program, or another of ours) holds the file.
bool isHeldCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/// Runs a statement that may return rows, keeping the first column of the first row.
int stepAll(sqlite3* db, const char* sql, std::string* firstValue) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (first && firstValue) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      *firstValue = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0))) : "";
    }
    first = false;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// The check's report spans lines and may be long; the log gets its start on one line.
std::string oneLine(std::string text) {
  constexpr size_t kMaxLength = 160;
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

/// A name beside `path` that no file has yet: "<path>.<why>-<unix time>", then "-2", "-3"...
std::string freeAsideName(const std::string& path, const std::string& why = "damaged") {
  const std::string base = path + "." + why + "-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  auto taken = [](const std::string& name) {
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(name, ec).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
  };
  std::string name = base;
  for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

/// Moves the damaged file and its journal companions aside; they are kept for inspection, never
/// deleted. Returns the new name of the main file, or "" when it could not be moved.
std::string moveAside(const std::string& path) {
  const std::string aside = freeAsideName(path);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    Log::error(kTag, "cannot move damaged '" + path + "' aside: " + ec.message());
    return "";
  }
  // Leftover companions would otherwise be replayed into, or mixed with, the fresh file.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string companion = path + suffix;
    if (!std::filesystem::exists(companion, ec)) continue;
    std::filesystem::rename(companion, aside + suffix, ec);
    if (ec) Log::error(kTag, "cannot move '" + companion + "' aside: " + ec.message());
  }
  return aside;
}

/// "file:" and the path with every byte outside a few safe ones percent-encoded, so that no '?', '#'
/// or '%' in a folder name can change what the URI asks for.
std::string fileUri(const std::string& path, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += char(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + query;
}

/// An empty in-memory store standing in for the file at `path`, which can't be used at all.
std::unique_ptr<KeyValueStore> memoryFallback(const std::string& path, const std::string& reason) {
  Log::error(kTag, "cannot open '" + path + "' (" + reason + "); keeping values in memory only this session");
  SqliteStore::OpenAttempt memory = SqliteStore::attempt(":memory:");
  std::unique_ptr<SqliteStore> store = memory.store ? std::move(memory.store) : SqliteStore::disconnected();
  store->markStandingIn();
  return store;
}

/// The file at `path` can't be written now (held, a full disk, read-only): what it holds is read into
/// memory, where this session's changes are kept, so that a saved game still shows and continues.
std::unique_ptr<KeyValueStore> readOnlyStandIn(const std::string& path, const std::string& why) {
  std::string reason;
  std::unique_ptr<SqliteStore> copy = SqliteStore::memoryCopyOf(path, reason);
  if (!copy) return memoryFallback(path, why + (reason.empty() ? "" : "; " + reason));
  Log::warn(kTag, "'" + path + "' can't be written (" + why +
                      "); read what it holds, keeping this session's changes in memory");
  copy->markStandingIn();
  return copy;
}
}  // namespace

// ---- opening ----

std::unique_ptr<KeyValueStore> KeyValueStore::openFile(const std::string& path) {
  SqliteStore::OpenAttempt first = SqliteStore::attempt(path);
  for (int tries = 1; first.held && tries < kOpenTries; ++tries) {
    Log::warn(kTag, "'" + path + "' is held by another program (" + first.reason + "); trying again");
    first = SqliteStore::attempt(path);
  }
  if (first.failure == SqliteStore::OpenFailure::None) return std::move(first.store);
  // Nothing can be moved aside or written here.
  if (first.failure == SqliteStore::OpenFailure::Unavailable || first.failure == SqliteStore::OpenFailure::ReadOnly)
    return readOnlyStandIn(path, first.reason);

  const std::string aside = moveAside(path);
  if (aside.empty()) return memoryFallback(path, first.reason);
  SqliteStore::OpenAttempt fresh = SqliteStore::attempt(path);
  if (fresh.failure != SqliteStore::OpenFailure::None) return memoryFallback(path, fresh.reason);
  Log::warn(kTag, "'" + path + "' is damaged (" + first.reason + "); kept it as '" + aside +
                      "' and started an empty store");
  return std::move(fresh.store);
}

std::unique_ptr<KeyValueStore> KeyValueStore::openMemory() {
  SqliteStore::OpenAttempt attempt = SqliteStore::attempt(":memory:");
  if (attempt.failure == SqliteStore::OpenFailure::None) return std::move(attempt.store);
  Log::error(kTag, "cannot open an in-memory database (" + attempt.reason + "); values will not be kept");
  return SqliteStore::disconnected();
}

SqliteStore::OpenAttempt SqliteStore::attempt(const std::string& path) {
  OpenAttempt result;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code, OpenFailure kind, std::string reason) {
    result.failure = isDamageCode(code) ? OpenFailure::Damaged : kind;
    result.held = result.failure == OpenFailure::Unavailable && isHeldCode(code);
    result.reason = std::move(reason);
    sqlite3_close_v2(db);
    return std::move(result);
  };
  if (rc != SQLITE_OK) return fail(rc, OpenFailure::Unavailable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // SQLite opens a file that may not be written read-only without a word; its first write would fail.
  if (path != ":memory:" && sqlite3_db_readonly(db, "main") == 1)
    return fail(SQLITE_READONLY, OpenFailure::ReadOnly, "attempt to write a readonly database");

  if (path != ":memory:") {
    // Until the file passes its check, closing must not write to it: no checkpoint on close, and
    // the check comes before the journal mode change, which rewrites the header.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Reads every page once, so that damage is found now rather than in the middle of a game; a
    // file that is not a database at all fails on its header here.
    std::string verdict;
    rc = stepAll(db, "PRAGMA quick_check", &verdict);
    if (rc != SQLITE_OK) return fail(rc, OpenFailure::Unavailable, sqlite3_errmsg(db));
    if (verdict != "ok") return fail(SQLITE_CORRUPT, OpenFailure::Damaged, "quick_check: " + oneLine(verdict));
    std::string table;
    rc = stepAll(db, kTableShape, &table);
    if (rc != SQLITE_OK) return fail(rc, OpenFailure::Unavailable, sqlite3_errmsg(db));
    if (table == "foreign") return fail(SQLITE_CORRUPT, OpenFailure::Damaged, "its kv table is not a store's");

    std::string mode;
    rc = stepAll(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc, OpenFailure::Unavailable, sqlite3_errmsg(db));
    if (mode != "wal") Log::warn(kTag, "'" + path + "' stays in journal mode '" + mode + "' (WAL refused)");
    rc = stepAll(db, "PRAGMA synchronous=FULL", nullptr);
    if (rc != SQLITE_OK) return fail(rc, OpenFailure::Unavailable, sqlite3_errmsg(db));
  }

  rc = stepAll(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)", nullptr);
  if (rc != SQLITE_OK) return fail(rc, OpenFailure::Unavailable, sqlite3_errmsg(db));
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  rc = store->prepareAll();
  if (rc != SQLITE_OK) {
    result.failure = isDamageCode(rc) ? OpenFailure::Damaged : OpenFailure::Unavailable;
    result.reason = sqlite3_errmsg(db);
    return result;  // the store's destructor closes the connection
  }
  // A healthy file checkpoints on close again, so the WAL does not outlive the session.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (path != ":memory:") StoreSync::follow(db);
  result.store = std::move(store);
  return result;
}

std::unique_ptr<SqliteStore> SqliteStore::memoryCopyOf(const std::string& path, std::string& reason) {
  OpenAttempt memory = attempt(":memory:");
  if (!memory.store) {
    reason = memory.reason;
    return nullptr;
  }
  // A file in write-ahead-log mode needs its shared-memory companion, which a read-only folder can't
  // hold; opened as immutable it is read as it lies.
  for (const std::string& name : {fileUri(path, "mode=ro"), fileUri(path, "immutable=1")}) {
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string verdict, table;
    if (rc == SQLITE_OK) rc = stepAll(source, "PRAGMA quick_check", &verdict);
    if (rc == SQLITE_OK && verdict != "ok") {
      reason = "quick_check: " + oneLine(verdict);
      sqlite3_close_v2(source);
      return nullptr;  // damaged: reading it again the other way would not mend it
    }
    if (rc == SQLITE_OK) rc = stepAll(source, kTableShape, &table);
    if (rc == SQLITE_OK && table == "foreign") {
      reason = "its kv table is not a store's";
      sqlite3_close_v2(source);
      return nullptr;
    }
    if (rc == SQLITE_OK && table == "ours") rc = memory.store->copyRowsFrom(source);
    reason = rc == SQLITE_OK ? "" : (source ? sqlite3_errmsg(source) : sqlite3_errstr(rc));
    sqlite3_close_v2(source);
    if (rc == SQLITE_OK) return std::move(memory.store);
  }
  return nullptr;
}

int SqliteStore::copyRowsFrom(sqlite3* source) {
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_prepare_v2(source, "SELECT key, value FROM kv", -1, &rows, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_stmt* upsert = upsert_.get();
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    sqlite3_bind_value(upsert, 1, sqlite3_column_value(rows, 0));
    sqlite3_bind_value(upsert, 2, sqlite3_column_value(rows, 1));
    if (sqlite3_step(upsert) != SQLITE_DONE) rc = SQLITE_ERROR;
    sqlite3_reset(upsert);
    if (rc == SQLITE_ERROR) break;
  }
  sqlite3_finalize(rows);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::unique_ptr<SqliteStore> SqliteStore::disconnected() {
  return std::unique_ptr<SqliteStore>(new SqliteStore(nullptr));
}

SqliteStore::SqliteStore(sqlite3* db) : db_(db) {}

SqliteStore::~SqliteStore() {
  if (db_ && !held_.empty() && !landHeld())
    Log::error(kTag, std::to_string(held_.size()) + " writes made while the file was held are lost: it is held still");
  // Statements go before the connection they belong to.
  for (Statement* statement : {&select_, &upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
    statement->reset();
  }
  if (db_) sqlite3_close_v2(db_);
}

void SqliteStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

int SqliteStore::prepareAll() {
  const std::pair<Statement*, const char*> statements[] = {
      {&select_, "SELECT value FROM kv WHERE key = ?1"},
      {&upsert_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM kv"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [slot, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    slot->reset(raw);
  }
  return SQLITE_OK;
}

// ---- reads ----

void SqliteStore::bindKey(sqlite3_stmt* statement, const std::string& key) {
  // Static binding: the key outlives the step, and every use binds all parameters afresh.
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

template <class ReadRow>
void SqliteStore::lookup(const std::string& key, ReadRow&& read) const {
  sqlite3_stmt* statement = select_.get();
  if (!statement) return;
  bindKey(statement, key);
  const int rc = sqlite3_step(statement);
  noteOutcome(rc);
  if (rc == SQLITE_ROW) {
    read(statement);
  } else if (rc != SQLITE_DONE) {
    ++failedReads_;
    logError("read", key);
  }
  // Resetting ends the read at once, so no snapshot is held between calls.
  sqlite3_reset(statement);
}

const SqliteStore::HeldWrite* SqliteStore::heldFor(const std::string& key) const {
  auto it = held_.find(key);
  return it == held_.end() ? nullptr : &it->second;
}

int SqliteStore::getInt(const std::string& key, int fallback) const {
  if (const HeldWrite* held = heldFor(key))
    return held->kind == HeldWrite::Kind::Int ? static_cast<int>(held->whole) : fallback;
  int result = fallback;
  lookup(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return;
    const sqlite3_int64 value = sqlite3_column_int64(row, 0);
    if (value >= INT_MIN && value <= INT_MAX) result = static_cast<int>(value);
  });
  return result;
}

float SqliteStore::getFloat(const std::string& key, float fallback) const {
  if (const HeldWrite* held = heldFor(key))
    return held->kind == HeldWrite::Kind::Float ? static_cast<float>(held->real) : fallback;
  float result = fallback;
  lookup(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(row, 0));
  });
  return result;
}

std::string SqliteStore::getString(const std::string& key, const std::string& fallback) const {
  if (const HeldWrite* held = heldFor(key)) return held->kind == HeldWrite::Kind::Text ? held->text : fallback;
  std::string result = fallback;
  lookup(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  });
  return result;
}

bool SqliteStore::hasKey(const std::string& key) const {
  if (const HeldWrite* held = heldFor(key)) return held->kind != HeldWrite::Kind::Deleted;
  bool found = false;
  lookup(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

// ---- writes ----

int SqliteStore::runWrite(sqlite3_stmt* statement, std::string_view action, const std::string& key) {
  if (!statement) {
    logError(action, key);
    return SQLITE_MISUSE;
  }
  // Once a write inside the transaction failed, the rest are dropped: it rolls back whole, and
  // SQLite may already have ended it, which would let later writes land on their own.
  if (transactionDepth_ > 0 && transactionFailed_) {
    sqlite3_reset(statement);
    return SQLITE_ABORT;
  }
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    logError(action, key);
    if (transactionDepth_ > 0) transactionFailed_ = true;
  }
  sqlite3_reset(statement);
  return rc;
}

int SqliteStore::stepWrite(const std::string& key, const HeldWrite& value) {
  sqlite3_stmt* statement = value.kind == HeldWrite::Kind::Deleted ? delete_.get() : upsert_.get();
  if (!statement) return SQLITE_MISUSE;
  bindKey(statement, key);
  switch (value.kind) {
    case HeldWrite::Kind::Int: sqlite3_bind_int64(statement, 2, value.whole); break;
    case HeldWrite::Kind::Float: sqlite3_bind_double(statement, 2, value.real); break;
    case HeldWrite::Kind::Text:
      sqlite3_bind_text64(statement, 2, value.text.data(), value.text.size(), SQLITE_STATIC, SQLITE_UTF8);
      break;
    case HeldWrite::Kind::Deleted: break;
  }
  const int rc = sqlite3_step(statement);
  noteOutcome(rc);
  sqlite3_reset(statement);
  return rc;
}

void SqliteStore::noteOutcome(int rc) const {
  if (!db_) return;
  if (isHeldCode(rc) && !waitingOff_) {
    waitingOff_ = true;
    sqlite3_busy_timeout(db_, 0);
    Log::warn(kTag, "another program holds the store: it is not waited for again until it is free");
  } else if (waitingOff_ && (rc == SQLITE_ROW || rc == SQLITE_DONE)) {
    waitingOff_ = false;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  }
}

void SqliteStore::write(const std::string& key, const HeldWrite& value) {
  const std::string_view action = value.kind == HeldWrite::Kind::Deleted ? "delete" : "write";
  if (!db_) {
    logError(action, key);
    return;
  }
  if (transactionDepth_ > 0) {
    if (transactionFailed_) return;  // it rolls back whole
    if (stepWrite(key, value) != SQLITE_DONE) {
      logError(action, key);
      transactionFailed_ = true;
    }
    return;
  }
  // Writes kept while the file was held land first, so that every key ends with its last value.
  if (!held_.empty() && !landHeld()) {
    held_[key] = value;
    return;
  }
  const int rc = stepWrite(key, value);
  if (rc == SQLITE_DONE) return;
  logError(action, key);
  if (isHeldCode(rc)) {
    // A menu's "continue" must not turn into a new world because another program held the file.
    held_[key] = value;
    Log::warn(kTag, "'" + key + "' is kept in memory until the file is free");
  }
}

bool SqliteStore::writeHeld() {
  for (const auto& [key, value] : held_)
    if (stepWrite(key, value) != SQLITE_DONE) {
      logError("write the kept", key);
      return false;
    }
  return true;
}

bool SqliteStore::landHeld() { return transaction([] {}); }

void SqliteStore::setInt(const std::string& key, int value) { write(key, {HeldWrite::Kind::Int, value, 0, {}}); }

void SqliteStore::setFloat(const std::string& key, float value) {
  write(key, {HeldWrite::Kind::Float, 0, static_cast<double>(value), {}});
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
  write(key, {HeldWrite::Kind::Text, 0, 0, value});
}

void SqliteStore::deleteKey(const std::string& key) { write(key, {}); }

void SqliteStore::deleteAll() {
  if (transactionDepth_ == 0 && !held_.empty()) landHeld();
  if (runWrite(deleteAll_.get(), "delete all", "") == SQLITE_DONE && transactionDepth_ == 0) held_.clear();
}

void SqliteStore::deleteAllExcept(const std::vector<std::string>& kept) {
  // The kept values are copied out with their types, the table is emptied whole (SQLite truncates a
  // table that is deleted without a condition, far cheaper than deleting row by row), and the copies
  // go back in.
  if (transactionDepth_ == 0 && !held_.empty()) landHeld();  // so that kept values are read below
  std::vector<std::pair<const std::string*, sqlite3_value*>> values;
  sqlite3_stmt* select = select_.get();
  for (const std::string& key : kept) {
    if (!select) break;
    bindKey(select, key);
    if (sqlite3_step(select) == SQLITE_ROW)
      if (sqlite3_value* copy = sqlite3_value_dup(sqlite3_column_value(select, 0))) values.emplace_back(&key, copy);
    sqlite3_reset(select);
  }
  deleteAll();
  for (auto& [key, value] : values) {
    if (sqlite3_stmt* upsert = upsert_.get()) {
      bindKey(upsert, *key);
      sqlite3_bind_value(upsert, 2, value);
    }
    runWrite(upsert_.get(), "keep", *key);
    sqlite3_value_free(value);
  }
}

// ---- transactions ----

bool SqliteStore::runControl(sqlite3_stmt* statement, std::string_view action) {
  if (!statement) {
    logError(action, "");
    return false;
  }
  const int rc = sqlite3_step(statement);
  noteOutcome(rc);
  const bool ok = rc == SQLITE_DONE;
  if (!ok) logError(action, "");
  sqlite3_reset(statement);
  return ok;
}

void SqliteStore::rollbackIfOpen() {
  // SQLite ends a transaction by itself after some errors (full disk, I/O); ROLLBACK would then fail.
  if (db_ && !sqlite3_get_autocommit(db_)) runControl(rollback_.get(), "rollback");
}

bool SqliteStore::transaction(const std::function<void()>& writes) {
  if (!writes) return true;
  if (transactionDepth_ > 0) {
    // Joins the outer transaction, which commits or rolls back everything at its end.
    ++transactionDepth_;
    try {
      writes();
    } catch (...) {
      --transactionDepth_;
      throw;
    }
    --transactionDepth_;
    return !transactionFailed_;
  }

  // Without BEGIN the writes would land one by one, so they are not run at all.
  if (!runControl(begin_.get(), "begin transaction")) return false;
  transactionDepth_ = 1;
  transactionFailed_ = !writeHeld();  // writes kept while the file was held come first
  // Until the commit the kept writes stand apart; reads inside see the transaction's own.
  std::map<std::string, HeldWrite> landing = std::move(held_);
  held_.clear();
  try {
    writes();
  } catch (...) {
    transactionDepth_ = 0;
    rollbackIfOpen();
    held_ = std::move(landing);
    throw;
  }
  transactionDepth_ = 0;

  if (transactionFailed_) {
    rollbackIfOpen();
    held_ = std::move(landing);
    Log::error(kTag, "transaction rolled back: a write inside it failed");
    return false;
  }
  if (!runControl(commit_.get(), "commit")) {
    rollbackIfOpen();
    held_ = std::move(landing);
    Log::error(kTag, "transaction rolled back: commit failed");
    return false;
  }
  if (!landing.empty()) Log::info(kTag, std::to_string(landing.size()) + " writes kept while the file was held have landed");
  return true;
}

bool SqliteStore::transactionWithoutSync(const std::function<void()>& writes) {
  if (!db_ || transactionDepth_ > 0) return transaction(writes);
  // In write-ahead-log mode, "normal" syncing commits into the log without waiting for the disk; the
  // log reaches the disk with the next fully synced commit or checkpoint.
  stepAll(db_, "PRAGMA synchronous=NORMAL", nullptr);
  bool ok = false;
  try {
    ok = transaction(writes);
  } catch (...) {
    stepAll(db_, "PRAGMA synchronous=FULL", nullptr);
    throw;
  }
  stepAll(db_, "PRAGMA synchronous=FULL", nullptr);
  return ok;
}

// ---- copies ----

std::string SqliteStore::keepCopy(const std::string& why) {
  const char* file = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
  if (!file || !*file) return KeyValueStore::keepCopy(why);  // in memory: no file to copy beside
  const std::string name = freeAsideName(file, why);
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text64(statement, 1, name.data(), name.size(), SQLITE_STATIC, SQLITE_UTF8);
    rc = sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) {
    logError("copy into '" + name + "'", "");
    return "";
  }
  return name;
}

// ---- logging and test hooks ----

void SqliteStore::logError(std::string_view action, std::string_view key) const {
  std::string line(action);
  if (!key.empty()) line += " '" + std::string(key) + "'";
  line += " failed: ";
  line += db_ ? sqlite3_errmsg(db_) : "no database open";
  Log::error(kTag, line);
}

bool SqliteStore::execForTest(const std::string& sql) {
  return db_ && stepAll(db_, sql.c_str(), nullptr) == SQLITE_OK;
}

std::string SqliteStore::queryTextForTest(const std::string& sql) {
  std::string value;
  if (db_) stepAll(db_, sql.c_str(), &value);
  return value;
}
