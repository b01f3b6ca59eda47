// The saved game's keys, the settings that outlive it, and the slot texts of chests and the inventory.
#include "game/saved_game.hpp"

#include "engine/log.hpp"
#include "engine/store.hpp"
#include "game/catalogue.hpp"
#include "game/saved_text.hpp"

namespace saved_game {
using namespace saved_text;

bool exists(const KeyValueStore& kv) { return !kv.getString(kWorld).empty(); }

// The flag is tested first, so the world text is fetched and examined only when loading was asked
// for.
bool continuing(const KeyValueStore& kv) { return kv.getInt(kLoadGame, 0) == 1 && holdsAWorld(kv.getString(kWorld)); }

const std::vector<std::string>& keptSettings() {
  static const std::vector<std::string> keys = {"globalSelected", kCoins,        "unlocked2", "unlocked3",
                                                "stickColor",     "globalSound", kLeftHanded, kKeepWorld};
  return keys;
}

bool keepsWorldAtDeath(const KeyValueStore& kv) { return kv.getInt(kKeepWorld, 0) == 1; }

// The balance is set after the deletion: kCoins is among the kept keys, so the old value survives
// until coins replaces it.
void clearKeepingSettings(KeyValueStore& kv, int coins) {
  kv.deleteAllExcept(keptSettings());
  kv.setInt(kCoins, coins);
}

std::string keepACopy(KeyValueStore& kv, const std::string& why) {
  std::string copy = kv.keepCopy(why);
  return copy.empty() ? " (no copy of it could be kept)" : "; the store is kept as it was in '" + copy + "'";
}

std::string encodeSlots(const SlotsView& slots) {
  std::string out;
  out.reserve(size_t(slots.size()) * 12);
  for (int i = 0; i < slots.size(); ++i) {
    if (i) out += kRecordSeparator;
    const std::string& name = slots.names[size_t(i)];
    out += name.empty() ? kEmptySlot : std::string_view(name);
    out += kFieldSeparator;
    // An empty slot gets its count and index too, because decodeSlots parses both numbers before
    // it looks at the name.
    appendWhole(out, slots.values[size_t(i)]);
    out += kFieldSeparator;
    appendWhole(out, slots.indices[size_t(i)]);
  }
  return out;
}

int decodeSlots(std::string_view text, const SlotsView& slots, const std::string& what,
                const std::function<void(int)>& filled, int* unread) {
  std::vector<std::string_view> records = split(text, kRecordSeparator);
  // Surplus records are counted up front as the loop never reaches them: 23 records for 21 slots
  // start skipped at 2.
  int skipped = records.size() > size_t(slots.size()) ? int(records.size()) - slots.size() : 0;
  if (skipped)
    Log::warn("SAVE", what + " holds " + std::to_string(records.size()) + " slots, more than " +
                          std::to_string(slots.size()) + ": the ones beyond are skipped");
  int read = 0;
  for (size_t i = 0; i < records.size() && i < size_t(slots.size()); ++i) {
    std::vector<std::string_view> f = split(records[i], kFieldSeparator);
    int count = 0, index = 0;
    if (f.size() < 3 || !parseWhole(f[1], count) || !parseWhole(f[2], index)) {
      Log::warn("SAVE", what + " slot " + std::to_string(i) + " \"" + std::string(records[i]) + "\" does not read; skipped");
      ++skipped;
      continue;
    }
    ++read;
    // An empty record counts as read but writes nothing, so the slot keeps whatever it held before
    // the call.
    if (f[0] == kEmptySlot) continue;
    if (f[0].empty() || !catalogue::entry(index)) {
      Log::warn("SAVE", what + " slot " + std::to_string(i) + " holds no known item; skipped");
      ++skipped;
      continue;
    }
    slots.names[i] = std::string(f[0]);
    slots.values[i] = count;
    slots.indices[i] = index;
    // Called after all three arrays are written, so the callback sees the finished slot;
    // GameLoad::finish redraws it there.
    if (filled) filled(int(i));
  }
  // A short text is only logged. Its absent records do not add to skipped, so 14 of 21 slots alone
  // would not make GameLoad::finish keep a copy.
  if (!text.empty() && records.size() < size_t(slots.size()))
    Log::warn("SAVE", what + " holds only " + std::to_string(records.size()) + " of " + std::to_string(slots.size()) +
                          " slots: the ones it holds are loaded");
  // Added, not assigned: GameLoad::finish carries one counter from the world through the drops and
  // the inventory.
  if (unread) *unread += skipped;
  return read;
}

}  // namespace saved_game
