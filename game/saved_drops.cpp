// The drop text of the saved game: the items lying in the world, one record "index|count|x|y" each.
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/log.hpp"
#include "engine/math.hpp"
#include "game/catalogue.hpp"
#include "game/grid.hpp"
#include "game/saved_game.hpp"
#include "game/saved_text.hpp"

namespace saved_game {
namespace {
using namespace saved_text;

constexpr int kLoggedSkips = 5;  // details logged for the first few skipped records, then a count

/// Why a drop record can't be restored, or "" when it can.
std::string readDrop(std::string_view record, DropRecord& out) {
  std::vector<std::string_view> f = split(record, kFieldSeparator);
  if (f.size() < 4) return "fewer than four fields";
  if (!parseWhole(f[0], out.itemIndex) || !parseWhole(f[1], out.count)) return "an index or count that does not read";
  if (!parseNumber(f[2], out.at.x) || !parseNumber(f[3], out.at.y)) return "a position that does not read";
  const catalogue::Entry* entry = catalogue::entry(out.itemIndex);
  if (!entry || !entry->isItem()) return "no item " + std::to_string(out.itemIndex);
  if (out.count < 1) return "a count under 1";
  if (!grid::overTheWorld(out.at, grid::kLowestSavedRow)) return "a position outside the world";
  return "";
}

/// One pile: the drops of one item kind in one cell.
uint64_t pileKey(const DropRecord& drop) {
  auto column = uint32_t(roundHalfEven(drop.at.x / grid::kCell));
  auto row = uint32_t(roundHalfEven(drop.at.y / grid::kCell));
  return (uint64_t(column & 0xFFFFFu) << 40) | (uint64_t(row & 0xFFFFFu) << 20) | uint64_t(uint32_t(drop.itemIndex));
}
}  // namespace

std::string encodeDrops(const std::vector<DropRecord>& drops) {
  std::string out;
  out.reserve(drops.size() * 16);
  for (const DropRecord& drop : drops) {
    if (!out.empty()) out += kRecordSeparator;
    appendWhole(out, drop.itemIndex);
    out += kFieldSeparator;
    appendWhole(out, drop.count);
    out += kFieldSeparator;
    appendNumber(out, drop.at.x);
    out += kFieldSeparator;
    appendNumber(out, drop.at.y);
  }
  return out;
}

std::vector<DropRecord> decodeDrops(std::string_view text, int* unread) {
  std::vector<DropRecord> drops;
  std::unordered_map<uint64_t, size_t> piles;
  int skipped = 0, overflow = 0;
  for (std::string_view record : split(text, kRecordSeparator)) {
    DropRecord drop;
    if (std::string why = readDrop(record, drop); !why.empty()) {
      if (++skipped <= kLoggedSkips) Log::warn("SAVE", "drop record \"" + std::string(record) + "\" skipped: " + why);
      continue;
    }
    auto [pile, isNew] = piles.try_emplace(pileKey(drop), drops.size());
    if (!isNew) {
      // A spilled chest leaves a few drops of each stack on one spot: they come back as one.
      int& count = drops[pile->second].count;
      count = drop.count > INT_MAX - count ? INT_MAX : count + drop.count;
      continue;
    }
    if (drops.size() >= size_t(kMaxSavedDrops)) {
      piles.erase(pile);
      ++overflow;
      continue;
    }
    drops.push_back(drop);
  }
  if (skipped > kLoggedSkips) Log::warn("SAVE", std::to_string(skipped) + " drop records skipped in all");
  if (overflow)
    Log::warn("SAVE", "the saved game holds more than " + std::to_string(kMaxSavedDrops) + " piles of drops: " +
                          std::to_string(overflow) + " more are skipped");
  if (unread) *unread += skipped + overflow;
  return drops;
}

}  // namespace saved_game
