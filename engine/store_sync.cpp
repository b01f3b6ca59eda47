// The desktop: the file system keeps what SQLite wrote (it syncs the file itself at each commit).
#include "engine/store_sync.hpp"

namespace StoreSync {
void follow(sqlite3*) {}
}  // namespace StoreSync
