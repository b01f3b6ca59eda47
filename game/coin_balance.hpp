#pragma once
// The coin balance `display::globalCoins`, shared by every controller and kept across scenes: read
// from the store as a scene is built, earned at nightfall and from a rewarded advert, spent on
// characters, shown on the menu's coin count. Called from game/ (the controller, nightfall), menus/
// (buying a character) and ads/ (the rewarded advert).
class display;
class KeyValueStore;

namespace coin_balance {

/// The store key of the balance.
inline constexpr const char* kKey = "globalCoins";

/// Reads the stored balance; a hand-written or damaged store may hold any number, which is kept within
/// 0..`display::kMaxCoins`.
void readStored();
/// Adds `amount` (negative to spend), keeping the balance within 0..`display::kMaxCoins`.
void add(int amount);
/// Writes the balance into the controller's `coinText` (the menu's coin count), where there is one.
void show(display& d);
/// Writes the balance into `kv` (inside the caller's transaction, when it has one).
void write(KeyValueStore& kv);
/// Writes the balance at once, but without waiting for the disk: a synced commit could stall the
/// frame for tens of milliseconds.
void storeWithoutWaiting();

}  // namespace coin_balance
