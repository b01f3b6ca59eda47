/*
 * Runs the key-value store through its public interface, first for behaviour that must hold
 * equally in memory and on a file, then for what only a file has: its layout, damage, permissions
 * and locks. The usual path is write, reopen, read, so that an answer comes from the database and
 * not from something the old store object remembered. Failures are provoked from outside the
 * store, by a trigger inside SQLite, by bytes written over the file, by changed permissions or by
 * a second connection that holds it. What the store reports is read from the log's last line,
 * which is shared by the whole process, so a test must look at it before anything else logs.
 */
#include "engine/store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <optional>
#include <random>
#include <cctype>
#include <thread>
#include <vector>

#include "engine/log.hpp"
#include "engine/store_sqlite.hpp"
#include "tests/engine/store_test_support.hpp"

namespace {

// Writes to this key fail inside SQLite itself once `refuseKey` has armed the trigger.
constexpr const char* kRefusedKey = "refused";

// Makes one key fail on purpose. A TEMP trigger belongs to the connection and not to the file, so
// it has to be armed on the store under test and is gone after that store is closed and opened
// again. ABORT undoes only the failing statement and leaves a surrounding transaction open, so
// undoing the rest is up to the store.
void refuseKey(KeyValueStore& store) {
  // The cast is to a reference, so a store of another class throws here and does not go on without
  // a trigger.
  auto& sqlite = dynamic_cast<SqliteStore&>(store);
  // The key is spelled out in the SQL and has to stay equal to `kRefusedKey`. The condition looks
  // at the key alone, so a write of whatever type is refused.
  ASSERT_TRUE(sqlite.execForTest("CREATE TEMP TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'refused' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
}

/// Silences standard error for tests that provoke failures on purpose, and marks the log so a
/// test can tell whether anything was written since.
class QuietLog {
public:
  QuietLog() {
    Log::setQuiet(true);
    // The mark has to become the last line even while quiet, since `untouched()` compares against
    // exactly this text. Construct the object before the call being watched.
    Log::info("TEST", "mark");
  }
  // Turns quiet off without restoring an earlier state, so when two of these overlap, the first to
  // end makes the log loud again for the other.
  ~QuietLog() { Log::setQuiet(false); }
  static bool untouched() { return Log::lastLine() == "TEST: mark"; }
};

enum class Backend { Memory, File };
// googletest finds this by its name and argument type, and prints a readable parameter in failure
// messages.
void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::Memory ? "memory" : "file"); }

/// Every behaviour of the store, run on an in-memory database and on a file.
class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
  void SetUp() override {
    // A fatal failure here leaves `store_` null; googletest then skips the test's body, so no test
    // runs without a store.
    ASSERT_TRUE(dir_.ok());
    store_ = open();
  }
  std::unique_ptr<KeyValueStore> open() {
    return GetParam() == Backend::Memory ? KeyValueStore::openMemory() : KeyValueStore::openFile(path());
  }
  /// Closes and opens the file again; an in-memory store keeps its single connection.
  void reopen() {
    // An in-memory database ends with its connection, so reopening would lose the very values to
    // be checked. With this backend the tests read from the live store instead.
    if (GetParam() == Backend::Memory) return;
    // The old store is closed before the new one is opened. Assigning directly would open the
    // second connection while the first still existed.
    store_.reset();
    store_ = open();
  }
  std::string path() const { return dir_.file("store.sqlite3"); }

  // Declared before `store_` so that it is destroyed after it: the connection is closed while the
  // directory object still exists.
  StoreTestDir dir_;
  std::unique_ptr<KeyValueStore> store_;
};

// Each test runs once per backend, and the lambda gives the two runs a name in place of an index.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Memory, Backend::File),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "File"; });

// Each value is read through all three getters, and only the one of its own type may return it.
// For "text.numeric", `getString` gives "42" while `getInt` gives the default -7, although
// `hasKey` is true.
TEST_P(StoreTest, ValuesReadBackOnlyAsTheirOwnType) {
  store_->setInt("int", 42);
  store_->setInt("int.min", INT_MIN);
  store_->setInt("int.max", INT_MAX);
  store_->setFloat("float", -2.5f);
  // 0.1 has no exact binary form, but a float widened to SQLite's 8-byte real and narrowed again
  // is the same float, so the comparison below can be exact.
  store_->setFloat("float.fraction", 0.1f);
  store_->setFloat("float.whole", 3.0f);  // must stay a float, not become the integer 3
  store_->setString("text", "hello");
  store_->setString("text.numeric", "42");  // must stay a text, not become the integer 42
  store_->setString("text.empty", "");
  reopen();

  // The defaults differ from every stored value, so a default that comes back can't be mistaken
  // for a successful read.
  constexpr int kIntDefault = -7;
  constexpr float kFloatDefault = -7.5f;
  const std::string kTextDefault = "<default>";
  // An empty optional means that this getter must fall back to its default.
  struct Case {
    const char* key;
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asText;
  };
  const Case cases[] = {
      {"int", 42, {}, {}},
      {"int.min", INT_MIN, {}, {}},
      {"int.max", INT_MAX, {}, {}},
      {"float", {}, -2.5f, {}},
      {"float.fraction", {}, 0.1f, {}},
      {"float.whole", {}, 3.0f, {}},
      {"text", {}, {}, "hello"},
      {"text.numeric", {}, {}, "42"},
      {"text.empty", {}, {}, ""},
      {"missing", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store_->getInt(c.key, kIntDefault), c.asInt.value_or(kIntDefault));
    EXPECT_EQ(store_->getFloat(c.key, kFloatDefault), c.asFloat.value_or(kFloatDefault));
    EXPECT_EQ(store_->getString(c.key, kTextDefault), c.asText.value_or(kTextDefault));
    // A key exists if one of its three expectations is filled in; for "missing" none is, so
    // `hasKey` must be false.
    EXPECT_EQ(store_->hasKey(c.key), c.asInt || c.asFloat || c.asText);
  }
}

TEST_P(StoreTest, AnIntegerBeyondTheIntRangeReadsAsTheDefault) {
  // A hand-written store may hold any 64-bit integer; only one that fits an int reads as a number.
  auto& sqlite = dynamic_cast<SqliteStore&>(*store_);
  // Written by SQL because `setInt` takes an int and could not pass these values. The last two lie
  // just one past each end of the range.
  ASSERT_TRUE(sqlite.execForTest("INSERT INTO kv(key, value) VALUES ('2^40', 1099511627776), "
                                 "('-2^40', -1099511627776), ('INT_MAX + 1', 2147483648), ('INT_MIN - 1', -2147483649)"));
  reopen();
  for (const char* key : {"2^40", "-2^40", "INT_MAX + 1", "INT_MIN - 1"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store_->hasKey(key));
    // The value must be refused, not cut to 32 bits: 2^40 has only zeros in its low 32 bits and
    // would read as 0, not as -7.
    EXPECT_EQ(store_->getInt(key, -7), -7);
  }
}

TEST_P(StoreTest, TextsRoundTripAsKeysAndValues) {
  const std::vector<std::string> texts = {
      "a/b/c",
      "|a||b|",
      "\"double\" 'single' `back`",
      "'); DROP TABLE kv; --",
      "Gr\u00fc\u00dfe, \u6728, \u03a9, \U0001F332",
      "tab\tnew\nline",
      std::string(100000, 'x') + "end",
  };
  // Each text serves as key and as value, so both ways into the database meet the quotes, the SQL
  // fragment, the line breaks and the long text.
  for (const std::string& text : texts) store_->setString(text, text);
  reopen();
  for (const std::string& text : texts) {
    // Cut to 40 bytes because the longest text, of 100003, would flood a failure message.
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_EQ(store_->getString(text, "<default>"), text);
  }
}

TEST_P(StoreTest, DeleteKeyRemovesOnlyThatKey) {
  store_->setInt("a", 1);
  store_->setString("b", "two");
  store_->setFloat("c", 3.0f);
  store_->deleteKey("b");
  {
    QuietLog log;
    // Deleting an absent key is no error: the mark set by `log` must still be the last line.
    store_->deleteKey("never-set");
    EXPECT_TRUE(QuietLog::untouched()) << Log::lastLine();
  }
  reopen();
  EXPECT_FALSE(store_->hasKey("b"));
  EXPECT_EQ(store_->getString("b", "gone"), "gone");
  EXPECT_EQ(store_->getInt("a"), 1);
  EXPECT_EQ(store_->getFloat("c"), 3.0f);
}

TEST_P(StoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  for (int i = 0; i < 20; ++i) store_->setInt("key" + std::to_string(i), i);
  store_->deleteAll();
  reopen();
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(store_->hasKey("key" + std::to_string(i))) << i;
  // An emptied store must still take writes, so the table itself has to outlive `deleteAll`.
  store_->setInt("after", 5);
  reopen();
  EXPECT_EQ(store_->getInt("after"), 5);
}

// One key is rewritten without being deleted in between, going from integer to text to float and
// back to integer. After "text one" the integer getter must give -1 and not the 1 of the step
// before.
TEST_P(StoreTest, OverwriteReplacesValueAndType) {
  struct Step {
    const char* write;
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asText;
  };
  const Step steps[] = {
      {"int 1", 1, {}, {}},
      {"text one", {}, {}, "one"},
      {"float 1.5", {}, 1.5f, {}},
      {"int 2", 2, {}, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.write);
    if (step.asInt) store_->setInt("x", *step.asInt);
    if (step.asFloat) store_->setFloat("x", *step.asFloat);
    if (step.asText) store_->setString("x", *step.asText);
    reopen();
    EXPECT_EQ(store_->getInt("x", -1), step.asInt.value_or(-1));
    EXPECT_EQ(store_->getFloat("x", -1.0f), step.asFloat.value_or(-1.0f));
    EXPECT_EQ(store_->getString("x", "-"), step.asText.value_or("-"));
  }
}

TEST_P(StoreTest, TransactionLandsWholeAndSeesItsOwnWrites) {
  store_->setInt("old", 1);
  const bool committed = store_->transaction([&] {
    store_->setInt("a", 1);
    store_->setString("b", "two");
    store_->deleteKey("old");
    // Read inside the transaction, before it is committed: the store has to answer with its own
    // pending writes and deletions.
    EXPECT_EQ(store_->getInt("a"), 1);
    EXPECT_FALSE(store_->hasKey("old"));
  });
  EXPECT_TRUE(committed);
  reopen();
  EXPECT_EQ(store_->getInt("a"), 1);
  EXPECT_EQ(store_->getString("b"), "two");
  EXPECT_FALSE(store_->hasKey("old"));
}

// The failing write sits in the middle, so the test covers both what came before it and what comes
// after. The callback isn't stopped by the failure; the store has to remember it until the
// callback returns.
TEST_P(StoreTest, FailedWriteRollsBackTheWholeTransaction) {
  refuseKey(*store_);
  store_->setInt("kept", 1);
  QuietLog log;
  const bool committed = store_->transaction([&] {
    store_->setInt("a", 1);
    store_->setString(kRefusedKey, "x");
    // This write and the deletion below run after the failure. Had the transaction been ended at
    // once, they could land on their own, leaving "b" set and "kept" gone.
    store_->setInt("b", 2);
    store_->deleteKey("kept");
  });
  EXPECT_FALSE(committed);
  EXPECT_NE(Log::lastLine().find("rolled back"), std::string::npos) << Log::lastLine();
  EXPECT_FALSE(store_->hasKey("a"));
  EXPECT_FALSE(store_->hasKey("b"));
  EXPECT_EQ(store_->getInt("kept"), 1);

  // The next transaction starts clean and lands.
  EXPECT_TRUE(store_->transaction([&] { store_->setInt("c", 3); }));
  reopen();
  EXPECT_EQ(store_->getInt("c"), 3);
  EXPECT_FALSE(store_->hasKey("a"));
}

// Without a transaction a refused write has no result to return, so the log line naming the key is
// its only report. The writes and the transaction that follow show that the connection was left
// usable.
TEST_P(StoreTest, FailedWriteOutsideTransactionIsLoggedAndHarmless) {
  refuseKey(*store_);
  store_->setInt("before", 1);
  {
    QuietLog log;
    store_->setString(kRefusedKey, "x");
    EXPECT_NE(Log::lastLine().find(kRefusedKey), std::string::npos) << Log::lastLine();
  }
  store_->setInt("after", 2);
  EXPECT_FALSE(store_->hasKey(kRefusedKey));
  // SQLite refuses to begin a transaction inside another, so this also shows that the failed write
  // left none open.
  EXPECT_TRUE(store_->transaction([&] { store_->setInt("inside", 3); }));
  reopen();
  EXPECT_EQ(store_->getInt("before"), 1);
  EXPECT_EQ(store_->getInt("after"), 2);
  EXPECT_EQ(store_->getInt("inside"), 3);
}

// SQLite has no nested BEGIN, so the inner call has to run inside the outer transaction, and the
// writes before, within and after it land together.
TEST_P(StoreTest, NestedTransactionJoinsTheOuterOne) {
  bool innerResult = false;
  const bool outerResult = store_->transaction([&] {
    store_->setInt("outer.before", 1);
    innerResult = store_->transaction([&] { store_->setInt("inner", 2); });
    store_->setInt("outer.after", 3);
  });
  EXPECT_TRUE(innerResult);
  EXPECT_TRUE(outerResult);
  reopen();
  EXPECT_EQ(store_->getInt("outer.before"), 1);
  EXPECT_EQ(store_->getInt("inner"), 2);
  EXPECT_EQ(store_->getInt("outer.after"), 3);
}

TEST_P(StoreTest, NestedTransactionRollsBackWithTheOuterOne) {
  refuseKey(*store_);
  QuietLog log;
  struct Case {
    const char* name;
    bool failInner;
    bool expectInnerResult;
  };
  // Failing after the inner call catches an inner call that committed on its own.
  for (const Case& c : {Case{"failure after inner", false, true}, Case{"failure inside inner", true, false}}) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of what is expected, so the check below can't pass if the inner call
    // is never made.
    bool innerResult = !c.expectInnerResult;
    const bool outerResult = store_->transaction([&] {
      store_->setInt("outer", 1);
      // The inner result tells only whether something has failed so far. In the case "failure
      // after inner" it is true, and yet "inner" is gone once the outer call rolls back.
      innerResult = store_->transaction([&] {
        store_->setInt("inner", 2);
        if (c.failInner) store_->setInt(kRefusedKey, 0);
      });
      if (!c.failInner) store_->setInt(kRefusedKey, 0);
    });
    EXPECT_EQ(innerResult, c.expectInnerResult);
    EXPECT_FALSE(outerResult);
    EXPECT_FALSE(store_->hasKey("outer"));
    EXPECT_FALSE(store_->hasKey("inner"));
  }
}

// ---- the file on disk ----

class StoreFileTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string path() const { return dir_.file("store.sqlite3"); }

  /// The names of the files moved aside from `path()`, main files only (no -wal/-shm).
  std::vector<std::string> asideFiles() const {
    const std::string prefix = "store.sqlite3.damaged-";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      // "<prefix><unix time>" or "<prefix><unix time>-<n>"; companions end in "-wal" or "-shm".
      if (name.rfind(prefix, 0) != 0) continue;
      const std::string rest = name.substr(prefix.size());
      // Tells main files from their companions. What follows the prefix must start with a digit
      // and hold only digits and dashes, so "1700000000-1" counts and "1700000000-wal" does not.
      const bool stamp = !rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0])) &&
                         rest.find_first_not_of("0123456789-") == std::string::npos;
      if (stamp) names.push_back(entry.path().string());
    }
    // A directory is listed in no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }

  /// The bytes of a healthy store file holding `rows` long texts, closed and checkpointed.
  std::string healthyDatabaseBytes(int rows) {
    const std::string source = dir_.file("source.sqlite3");
    {
      // The store lives in a scope of its own so that it is closed before the bytes are read.
      // Until then, rows may still be in the write-ahead log and missing from the main file.
      auto store = KeyValueStore::openFile(source);
      store->transaction([&] {
        // Texts of 200 bytes make the size predictable: 3000 rows hold 600000 bytes of text, well
        // over the 100 pages of 4096 that the damage test asks for.
        for (int i = 0; i < rows; ++i) store->setString("row" + std::to_string(i), std::string(200, 'a' + i % 26));
      });
    }
    std::string bytes = readBytes(source);
    std::filesystem::remove(source);
    return bytes;
  }

  StoreTestDir dir_;
};

TEST_F(StoreFileTest, FileHoldsOneTypedRowPerKey) {
  {
    auto store = KeyValueStore::openFile(path());
    store->setInt("i", 1);
    store->setFloat("f", 2.0f);
    store->setString("s", "3");
  }
  // Read with bare SQLite: other tools read this file directly.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  // `typeof` gives the type SQLite really stored, which the store's own getters could hide: 2.0
  // has to be a real and "3" a text.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value) FROM kv ORDER BY key", -1, &rows, nullptr), SQLITE_OK);
  std::string seen;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    // The pointer is valid only until the next step, so the text is copied into `seen` at once.
    seen += reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    seen += "=";
    seen += reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    seen += " ";
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  EXPECT_EQ(seen, "f=real i=integer s=text ");
}

TEST_F(StoreFileTest, UsesWriteAheadLogWithFullSync) {
  {
    auto store = KeyValueStore::openFile(path());
    store->setInt("a", 1);
    // The sync level belongs to a connection and isn't saved in the file, so it has to be asked
    // through the store's own connection while it is open. The journal mode is saved, and is
    // checked in the header below.
    EXPECT_EQ(dynamic_cast<SqliteStore&>(*store).queryTextForTest("PRAGMA synchronous"), "2");  // FULL
  }
  // Bytes 18 and 19 of the header, the file format versions, are 2 for a WAL database.
  const std::string header = readBytes(path());
  // The header of an SQLite file is 100 bytes long; anything shorter would make the two reads
  // below meaningless.
  ASSERT_GE(header.size(), 100u);
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);
  EXPECT_FALSE(std::filesystem::exists(path() + "-wal")) << "the WAL is checkpointed away on close";
}

// Each case puts other bytes at the store's path and opens it. The unusable file must move aside
// unchanged, the log must name both paths, and a new store must work at the original one.
TEST_F(StoreFileTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
  // The fixed seed gives the same damaged bytes on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string randomBytes(3 * 4096, '\0');
  for (char& c : randomBytes) c = static_cast<char>(rng());

  const std::string healthy = healthyDatabaseBytes(3000);
  ASSERT_GT(healthy.size(), 100u * 4096);
  std::string overwritten = healthy;
  // Only the middle third is overwritten. The header stays intact, so the damage can't be found by
  // looking at the start of the file alone.
  for (size_t i = overwritten.size() / 3; i < 2 * overwritten.size() / 3; ++i) overwritten[i] = static_cast<char>(rng());
  std::string zeroedPages = healthy;
  // Zeroes the bytes from 40960 up to 81920, again leaving the header alone.
  std::fill(zeroedPages.begin() + 4096 * 10, zeroedPages.begin() + 4096 * 20, '\0');
  const std::string truncated = healthy.substr(0, healthy.size() / 2);

  std::string foreignBytes;
  {
    sqlite3* db = nullptr;
    const std::string foreign = dir_.file("foreign.sqlite3");
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    // A sound SQLite file whose `kv` table has other columns. No integrity check finds fault with
    // it, so the store has to look at the table's shape.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(a, b, c); INSERT INTO kv VALUES(1, 2, 3)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    foreignBytes = readBytes(foreign);
    std::filesystem::remove(foreign);
  }

  struct Case {
    const char* name;
    std::string bytes;
    bool withWal;  // a leftover WAL beside it, which must move aside with it
  };
  const Case cases[] = {
      {"random bytes", randomBytes, true},
      {"text file", "volume=7\nname=steve\n", false},
      {"middle pages overwritten", overwritten, true},
      {"pages zeroed", zeroedPages, false},
      {"truncated to half", truncated, false},
      {"kv table of another shape", foreignBytes, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, so that the count of files moved aside starts from zero.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove(entry);
    writeBytes(path(), c.bytes);
    const std::string junkWal = "a write-ahead log left by a crash";
    if (c.withWal) writeBytes(path() + "-wal", junkWal);

    QuietLog log;
    auto store = KeyValueStore::openFile(path());
    // Taken right after opening, before a later call can log something else.
    const std::string line = Log::lastLine();

    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u) << line;
    // Compared inside EXPECT_TRUE so that a failure doesn't print both files, which can be
    // hundreds of kilobytes.
    EXPECT_TRUE(readBytes(aside[0]) == c.bytes) << "the damaged file is kept as it was";
    if (c.withWal) {
      EXPECT_EQ(readBytes(aside[0] + "-wal"), junkWal) << "its WAL moves with it";
    }
    EXPECT_NE(line.find(path()), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0]), std::string::npos) << line;

    // The healthy file held "row1", so finding it here would mean that the damaged file was still
    // in use.
    EXPECT_FALSE(store->hasKey("row1"));
    store->setInt("fresh", 1);
    store.reset();
    store = KeyValueStore::openFile(path());
    EXPECT_EQ(store->getInt("fresh"), 1) << "the fresh store is a real file at the original path";
    // The second opening must find a good file and move nothing more.
    EXPECT_EQ(asideFiles().size(), 1u);
  }
}

TEST_F(StoreFileTest, EveryDamagedFileIsKeptEvenWithinOneSecond) {
  QuietLog log;
  for (const char* bytes : {"first damaged file", "second damaged file"}) {
    writeBytes(path(), bytes);
    // The returned store is a temporary and closes at the end of this statement, before the next
    // round writes over the path.
    KeyValueStore::openFile(path());
  }
  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_NE(readBytes(aside[0]), readBytes(aside[1]));
}

/// Runs `check` in a child process as a user who does not own the test's files (as root, it gives root
/// up: root may write any file). Returns the child's exit status, or -1.
int asAnotherUser(const std::function<int()>& check) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group goes first: once the user is no longer root, the process may not change it. An
    // ordinary user skips this and is held back by the missing write permission alone.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
    // `_exit` ends the child without running the parent's exit handlers or the rest of the test.
    // Expectations failing in the child would not reach the parent, so `check` reports through its
    // return value.
    _exit(check());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A store file that can be read but not written: a read-only folder (a read-only mount), or another
// user's file in a folder that can be written. It used to start from empty values, the stored coins
// shown as 0; now its values are read and this session's writes are kept in memory.
TEST_F(StoreFileTest, AReadOnlyFileIsReadAndWritesStayInMemory) {
  for (bool folderWritable : {false, true}) {
    SCOPED_TRACE(folderWritable ? "another user's file" : "a read-only folder");
    {
      auto store = KeyValueStore::openFile(path());
      store->setInt("globalCoins", 1234);
      store->setString("save1", "world");
      store->setFloat("volume", 0.5f);
    }
    const std::string before = readBytes(path());
    namespace fs = std::filesystem;
    fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder stays searchable in both rounds, so the file can be reached. Without write
    // permission, SQLite can't create its companion files there either.
    fs::permissions(dir_.path(), folderWritable ? fs::perms::all : fs::perms::owner_read | fs::perms::owner_exec |
                                                                       fs::perms::group_read | fs::perms::group_exec |
                                                                       fs::perms::others_read | fs::perms::others_exec);
    int status = asAnotherUser([this] {
      Log::setQuiet(true);
      auto store = KeyValueStore::openFile(path());
      // Each failed check sets a bit of its own, so one exit status can report several: 5 would
      // mean the coins and the write.
      int failed = 0;
      if (store->getInt("globalCoins") != 1234) failed |= 1;
      if (store->getString("save1") != "world" || store->getFloat("volume") != 0.5f) failed |= 2;
      store->setInt("globalCoins", 1300);
      // The value must come from memory here, as the file still holds 1234.
      if (store->getInt("globalCoins") != 1300) failed |= 4;
      if (Log::lastLine().find("can't be written") == std::string::npos) failed |= 8;
      return failed;
    });
    // Restored before the expectations, folder first, so that the files in it can be removed again
    // and the next round can create its own.
    fs::permissions(dir_.path(), fs::perms::owner_all);
    fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(status, 0) << "1: coins, 2: other values, 4: a write, 8: the log line";
    EXPECT_EQ(readBytes(path()), before) << "the file is left as it was";
    EXPECT_TRUE(asideFiles().empty());
    // Removing a file that isn't there is no error, so it doesn't matter which companions this
    // round left.
    for (const char* companion : {"-wal", "-shm"}) fs::remove(path() + companion);
    fs::remove(path());
  }
}

// Another program holding the file past the busy wait used to lose a write made outside a
// transaction: the menu's "loadGame" of CONTINUE, so that a new world started and its save wrote
// over the old one. The write is kept in memory, read back, and lands once the file is free.
TEST_F(StoreFileTest, AWriteThatFindsTheFileHeldIsKeptAndLandsOnceItIsFree) {
  // `land` is what happens to the store after the other program lets go; each case must bring the
  // held write into the file.
  const struct {
    const char* name;
    std::function<void(KeyValueStore&)> land;
  } cases[] = {
      {"the next write", [](KeyValueStore& kv) { kv.setInt("n", 2); }},
      {"the next transaction", [](KeyValueStore& kv) { EXPECT_TRUE(kv.transaction([&] { kv.setInt("n", 2); })); }},
      {"closing the store", [](KeyValueStore&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuietLog log;
    std::filesystem::remove(path());
    auto store = KeyValueStore::openFile(path());
    store->setString("save1", "world");
    // The file starts with 0, so if the later write of 1 were lost, the last read would show it.
    store->setInt("loadGame", 0);
    HeldStore other(path(), HeldStore::Hold::Writing);
    ASSERT_TRUE(other.held());
    store->setInt("loadGame", 1);
    store->deleteKey("gone");
    EXPECT_EQ(store->getInt("loadGame"), 1) << "the game reads what it wrote";
    EXPECT_EQ(store->getString("save1"), "world") << "reading goes on while another program writes";
    other.release();
    c.land(*store);
    // Closing can't be done by `land`, which gets only a reference, so that case does nothing
    // there and the store is destroyed here.
    if (std::string(c.name) == "closing the store") store.reset();
    // A second connection sees only what is committed to the file, not what the first store may
    // still keep in memory.
    auto again = KeyValueStore::openFile(path());
    EXPECT_EQ(again->getInt("loadGame"), 1);
    EXPECT_EQ(again->getString("save1"), "world");
    EXPECT_FALSE(again->hasKey("heldBy")) << "the other program's own write rolled back";
  }
}

// A file held at opening used to leave the whole run with an empty in-memory store: no CONTINUE, and
// nothing of it saved. It is waited for; one held longer is read, and the store stands in for it.
TEST_F(StoreFileTest, AFileHeldAtOpeningIsWaitedForAndReadWhenItStaysHeld) {
  {
    auto store = KeyValueStore::openFile(path());
    store->setString("save1", "world");
    EXPECT_FALSE(store->standsInForItsFile());
  }
  QuietLog log;
  {
    HeldStore other(path(), HeldStore::Hold::Everything);
    ASSERT_TRUE(other.held());
    const std::string before = readBytes(path());
    auto store = KeyValueStore::openFile(path());
    EXPECT_EQ(store->getString("save1"), "world");
    EXPECT_TRUE(store->standsInForItsFile());
    store->setInt("loadGame", 1);
    EXPECT_EQ(store->getInt("loadGame"), 1);
    store.reset();
    EXPECT_EQ(readBytes(path()), before) << "the file is left as it was";
  }
  {
    auto other = std::make_unique<HeldStore>(path(), HeldStore::Hold::Everything);
    ASSERT_TRUE(other->held());
    std::thread releaser([&other] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      other->release();
    });
    auto store = KeyValueStore::openFile(path());
    // The thread uses `other` by reference, so it has to be finished before that object goes away.
    releaser.join();
    EXPECT_FALSE(store->standsInForItsFile()) << "opened once the other program let go";
    store->setInt("loadGame", 1);
    // Read over a connection of its own, which proves that the write reached the file.
    EXPECT_EQ(KeyValueStore::openFile(path())->getInt("loadGame"), 1);
  }
}

TEST_F(StoreFileTest, AReadThatFindsTheFileHeldIsCounted) {
  QuietLog log;
  auto store = KeyValueStore::openFile(path());
  store->setString("save1", "world");
  // A file left in rollback-journal mode (where its file system refuses the write-ahead log) can't be
  // read while another program writes it.
  ASSERT_TRUE(dynamic_cast<SqliteStore&>(*store).execForTest("PRAGMA journal_mode=DELETE"));
  EXPECT_EQ(store->failedReads(), 0);
  HeldStore other(path(), HeldStore::Hold::Everything);
  ASSERT_TRUE(other.held());
  // The default alone can't tell a missing key from a failed read; the counter tells them apart.
  EXPECT_EQ(store->getString("save1", "none"), "none");
  EXPECT_EQ(store->failedReads(), 1);
  other.release();
  EXPECT_EQ(store->getString("save1"), "world");
  // A read that succeeds neither raises the count nor resets it.
  EXPECT_EQ(store->failedReads(), 1);
}

// The coins written at nightfall go without waiting for the disk, yet whole and committed, and the
// writes after them are synced again.
TEST_F(StoreFileTest, AnUnsyncedTransactionCommitsWholeAndLeavesSyncingOn) {
  QuietLog log;
  auto store = KeyValueStore::openFile(path());
  auto& sqlite = dynamic_cast<SqliteStore&>(*store);
  EXPECT_TRUE(store->transactionWithoutSync([&] {
    store->setInt("globalCoins", 170);
    store->setInt("n", 1);
  }));
  // The sync level is a setting of the connection, so if it were left lowered, every later write
  // would go unsynced too.
  EXPECT_EQ(sqlite.queryTextForTest("PRAGMA synchronous"), "2") << "FULL again";
  refuseKey(*store);
  // The way out through a failure has to restore the level as well, and the 250 written before the
  // refused key must not stay.
  EXPECT_FALSE(store->transactionWithoutSync([&] {
    store->setInt("globalCoins", 250);
    store->setInt(kRefusedKey, 1);
  }));
  EXPECT_EQ(sqlite.queryTextForTest("PRAGMA synchronous"), "2");
  // A second connection sees what was committed, and nothing of the failed transaction.
  auto other = KeyValueStore::openFile(path());
  EXPECT_EQ(other->getInt("globalCoins"), 170);
  EXPECT_EQ(other->getInt("n"), 1);
}

// A path that can't be opened still yields a working store, which takes writes and transactions in
// memory.
TEST_F(StoreFileTest, UnopenablePathFallsBackToMemory) {
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"missing folder", dir_.file("no/such/folder/store.sqlite3")},
      {"a folder", dir_.path().string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuietLog log;
    auto store = KeyValueStore::openFile(c.path);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(Log::lastLine().find(c.path), std::string::npos) << Log::lastLine();
    store->setString("still", "works");
    EXPECT_EQ(store->getString("still"), "works");
    EXPECT_TRUE(store->transaction([&] { store->setInt("n", 1); }));
    EXPECT_EQ(store->getInt("n"), 1);
    // A folder at the path isn't a damaged database, so nothing may be moved aside.
    EXPECT_TRUE(asideFiles().empty());
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path()));
}

TEST_F(StoreFileTest, AKeptCopyHoldsWhatTheStoreHeldAndOutlivesItsClearing) {
  auto store = KeyValueStore::openFile(path());
  store->setString("save1", "x|y");
  store->setInt("dayCount1", 4);
  std::string first, second;
  {
    QuietLog log;
    first = store->keepCopy("unreadable-save");
    second = store->keepCopy("unreadable-save");  // within the same second: a name of its own
  }
  ASSERT_NE(first, "");
  EXPECT_NE(first.find("store.sqlite3.unreadable-save-"), std::string::npos) << first;
  EXPECT_NE(second, first);
  // The original is cleared, given another value and closed before the copy is opened, so the old
  // values can come only from the copy.
  store->deleteAll();
  store->setString("save1", "0|0|0");
  store.reset();
  // The copy is a complete store file and opens like any other.
  auto copy = KeyValueStore::openFile(first);
  EXPECT_EQ(copy->getString("save1"), "x|y");
  EXPECT_EQ(copy->getInt("dayCount1"), 4);
  EXPECT_TRUE(asideFiles().empty()) << "the copy is no damaged file";

  QuietLog log;
  EXPECT_EQ(KeyValueStore::openMemory()->keepCopy("unreadable-save"), "") << "nothing to copy beside in memory";
  EXPECT_NE(Log::lastLine().find("no file"), std::string::npos) << Log::lastLine();
}

}  // namespace
