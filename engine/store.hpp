#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The persistent key-value store of integers, floats and texts.
/// On desktop one SQLite file (table kv(key TEXT PRIMARY KEY, value)), each value kept with its own
/// SQLite type. A read of a missing key, or of a key stored with another type, gives the default.
/// Writes outside a transaction land at once; inside `transaction()` they land whole or not at all.
/// A write outside a transaction that finds the file held by another program past the wait is kept
/// in memory (reads see it) and lands with the next write or transaction that finds the file free.
class KeyValueStore {
public:
  virtual ~KeyValueStore() = default;

  /// Opens (creating when missing) the store file. A file that is not a database or is damaged is
  /// renamed aside (kept, never deleted) with a log line, and an empty store starts in its place. A
  /// file that another program holds is waited for a few seconds. One that still can't be opened for
  /// writing (held, a full disk, read-only) is read into an in-memory store that stands in for it;
  /// when even that fails, an empty in-memory one does, with a log line: the game still runs.
  static std::unique_ptr<KeyValueStore> openFile(const std::string& path);
  /// The same code on an in-memory database, for tests.
  static std::unique_ptr<KeyValueStore> openMemory();

  virtual int getInt(const std::string& key, int fallback = 0) const = 0;
  virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual bool hasKey(const std::string& key) const = 0;

  virtual void setInt(const std::string& key, int value) = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual void deleteAll() = 0;
  /// Deletes every key except those in `kept`, which keep their values and types. The SQLite store
  /// does it in one statement; the fallback reads the kept values, deletes all and writes them back,
  /// so call it inside `transaction()`.
  virtual void deleteAllExcept(const std::vector<std::string>& kept);

  /// Runs `writes` inside one transaction: every set and delete it makes lands together, or none
  /// does when the process dies or a write fails. Nested calls join the outer transaction.
  /// Returns false (with a log line) when the transaction could not be committed.
  virtual bool transaction(const std::function<void()>& writes) = 0;
  /// The same, without waiting for the disk: the writes land whole and survive the game's crash at
  /// once, and the machine's crash once a later transaction or the closing of the store has reached
  /// the disk. For the writes made during play (the coins at nightfall): a frame never waits for the
  /// disk. Nested in an ordinary transaction it joins it. The default is an ordinary transaction.
  virtual bool transactionWithoutSync(const std::function<void()>& writes) { return transaction(writes); }

  /// True for a store that stands in memory for a file it could not open for writing (a full disk,
  /// another program holding it past the wait, a read-only file): it holds what the file held, and
  /// what is written to it is gone when the game ends. The game tells the player so.
  virtual bool standsInForItsFile() const { return false; }
  /// How many reads so far found the store unreadable (another program held it past the wait, a
  /// failing disk) and answered with the default: a value may lie there that was not seen.
  virtual int failedReads() const { return 0; }

  /// Writes a copy of everything the store holds now into a new file beside its own, named after
  /// `why` ("<file>.<why>-<unix time>"), so that what the game can't use is kept before it could be
  /// overwritten. Returns the copy's name, or "" (with a log line) when there is no file to copy
  /// beside, as for an in-memory store, or the copy failed.
  virtual std::string keepCopy(const std::string& why);
};

/// The process's store (the desktop file store, or an in-memory one until the program opens it).
KeyValueStore& store();
void setStore(std::unique_ptr<KeyValueStore> s);
