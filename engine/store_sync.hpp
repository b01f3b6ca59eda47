#pragma once
// Private to the SQLite store: what makes a committed transaction last.
struct sqlite3;

/// On the desktop SQLite's own writes reach the disk, and nothing more is needed. In the browser the
/// store's folder lives in the page's memory: after every commit the page copies it whole into its
/// persistent storage (IndexedDB), once the frame has returned to the browser, so a committed save
/// survives a reload, a closed tab and a killed browser.
namespace StoreSync {
/// From now on every commit on the store file `db` is carried to lasting storage (and so is the
/// folder as it is now: a damaged file moved aside, a new file).
void follow(sqlite3* db);
}  // namespace StoreSync
