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
  sqlite3_commit_hook(db, &committed, nullptr);
  blockstrip_store_committed();
}
}  // namespace StoreSync
