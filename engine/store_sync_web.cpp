// The browser: each commit asks the page to copy the store's folder into IndexedDB (web/runtime.js).
// SQLite calls the hook just before the commit lands; the page copies after the running frame (or
// page event) has returned, when the commit is whole and no transaction is open.
#include <emscripten.h>
#include <sqlite3.h>

#include "engine/store_sync.hpp"

namespace {
EM_JS(void, blockstrip_store_committed, (), {
  if (Module.blockstripStore) Module.blockstripStore.committed();
});

int committed(void*) {
  blockstrip_store_committed();
  return 0;  // 0 lets the commit go ahead
}
}  // namespace

namespace StoreSync {
void follow(sqlite3* db) {
  // The page copies the whole folder after each commit: a write-ahead log would only grow that copy
  // (it is emptied only at a checkpoint), while a rollback journal is gone once a commit is whole. The
  // copy is taken between transactions only, so what lasts is always a committed store.
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  sqlite3_commit_hook(db, &committed, nullptr);
  blockstrip_store_committed();
}
}  // namespace StoreSync
