/*
 * Keeps the shared balance within its limits on loading and on each change; the label and the
 * store follow only when `show` or a write is called.
 */
#include "game/coin_balance.hpp"

#include <algorithm>
#include <string>

#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"

namespace coin_balance {

void readStored() { display::globalCoins = std::clamp(store().getInt(kKey, 0), 0, display::kMaxCoins); }

void add(int amount) {
  // Summed as `long long`, so a large amount cannot overflow before the clamp; 30 coins less 50
  // gives 0.
  display::globalCoins = int(std::clamp<long long>((long long)display::globalCoins + amount, 0, display::kMaxCoins));
}

void show(display& d) {
  if (Text* t = d.coinText.get()) t->text = std::to_string(display::globalCoins);
}

void write(KeyValueStore& kv) { kv.setInt(kKey, display::globalCoins); }

void storeWithoutWaiting() {
  KeyValueStore& kv = store();
  kv.transactionWithoutSync([&kv] { write(kv); });
}

}  // namespace coin_balance
