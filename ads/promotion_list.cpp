/*
 * Turns downloaded text into games and weights and holds the rules for picking and opening one.
 * Both readers go through gameAt() and valueAt(), which cut out one value by its marker pair; the
 * first failure ends the reading with its reason in why, so a caller never gets a half-filled
 * list. The slot functions then work on the parsed result: slotForDraw() first, avoidOwnGame() on
 * its answer.
 */
#include "ads/promotion_list.hpp"

#include <climits>
#include <cstdint>
#include <string_view>

#include "engine/web.hpp"

namespace {
struct Markers {
  const char* open;
  const char* close;
};

// The fifteen values in the order of the list's fields: store link and picture of games 1 to 5, then
// the five weights.
constexpr std::array<Markers, 15> kMarkers = {{
    {"POCETAK!!!", "KRAJ!!!"},     {"POCETAK2!!!", "KRAJ2!!!"},   {"POCETAK3!!!", "KRAJ3!!!"},
    {"POCETAK4!!!", "KRAJ4!!!"},   {"POCETAK5!!!", "KRAJ5!!!"},   {"POCETAK6!!!", "KRAJ6!!!"},
    {"POCETAK7!!!", "KRAJ7!!!"},   {"POCETAK8!!!", "KRAJ8!!!"},   {"POCETAK9!!!", "KRAJ9!!!"},
    {"POCETAK10!!!", "KRAJ10!!!"}, {"START1!!!", "END1!!!"},      {"START2!!!", "END2!!!"},
    {"START3!!!", "END3!!!"},      {"START4!!!", "END4!!!"},      {"START5!!!", "END5!!!"},
}};
// Entries 0 to 9 are links and pictures in turn, so weight w sits at 10 + w: w = 2 reads
// START3!!!.
constexpr size_t kFirstWeight = 10;

bool containsMarker(const std::string& value) {
  for (const Markers& m : kMarkers)
    if (value.find(m.open) != std::string::npos || value.find(m.close) != std::string::npos) return true;
  return false;
}

// Value number `i` of the list, or empty with the reason.
std::optional<std::string> valueAt(const std::string& text, size_t i, std::string& why) {
  const Markers& m = kMarkers[i];
  size_t open = text.find(m.open);
  size_t close = text.find(m.close);
  if (open == std::string::npos || close == std::string::npos) {
    why = std::string("the marker ") + (open == std::string::npos ? m.open : m.close) + " is missing";
    return std::nullopt;
  }
  // For "POCETAK!!!abcKRAJ!!!" open is 0, begin 10 and close 13, which gives "abc".
  size_t begin = open + std::string_view(m.open).size();
  // Without this test close - begin would wrap round as an unsigned number and substr would take
  // the rest of the text. Equal positions pass and give an empty value.
  if (close < begin) {
    why = std::string("the marker ") + m.close + " comes before " + m.open;
    return std::nullopt;
  }
  std::string value = text.substr(begin, close - begin);
  // Catches a span that runs over a neighbouring field, as when KRAJ!!! stands after POCETAK2!!!.
  if (containsMarker(value)) {
    why = std::string("the value after ") + m.open + " holds a marker";
    return std::nullopt;
  }
  return value;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A weight: decimal digits with white space round them and an optional "+"; nothing negative.
std::optional<int> readWeight(const std::string& value) {
  size_t b = 0, e = value.size();
  while (b < e && isSpace(value[b])) ++b;
  while (e > b && isSpace(value[e - 1])) --e;
  if (b < e && value[b] == '+') ++b;
  if (b == e) return std::nullopt;
  long long n = 0;
  for (size_t i = b; i < e; ++i) {
    if (value[i] < '0' || value[i] > '9') return std::nullopt;
    n = n * 10 + (value[i] - '0');
    // Checked after each digit, so n is at most INT_MAX before the next multiplication and a long
    // row of digits cannot overflow it.
    if (n > INT_MAX) return std::nullopt;
  }
  return int(n);
}

std::optional<PromotedGame> gameAt(const std::string& text, size_t game, std::string& why) {
  auto link = valueAt(text, 2 * game, why);
  if (!link) return std::nullopt;
  auto picture = valueAt(text, 2 * game + 1, why);
  if (!picture) return std::nullopt;
  return PromotedGame{*link, *picture};
}
}  // namespace

std::optional<PromotionList> readPromotionList(const std::string& text, std::string& why) {
  PromotionList list;
  for (size_t g = 0; g < list.games.size(); ++g) {
    auto game = gameAt(text, g, why);
    if (!game) return std::nullopt;
    list.games[g] = std::move(*game);
  }
  // Wider than int, because five weights may each be as large as INT_MAX.
  long long sum = 0;
  for (size_t w = 0; w < list.weights.size(); ++w) {
    auto value = valueAt(text, kFirstWeight + w, why);
    if (!value) return std::nullopt;
    auto weight = readWeight(*value);
    if (!weight) {
      why = "the weight of game " + std::to_string(w + 1) + " is not a whole number from 0 up";
      return std::nullopt;
    }
    list.weights[w] = *weight;
    sum += *weight;
  }
  if (sum > INT_MAX) {
    why = "the weights add up beyond " + std::to_string(INT_MAX);
    return std::nullopt;
  }
  return list;
}

std::optional<std::array<PromotedGame, 2>> readFirstTwoGames(const std::string& text, std::string& why) {
  std::array<PromotedGame, 2> games;
  for (size_t g = 0; g < games.size(); ++g) {
    auto game = gameAt(text, g, why);
    if (!game) return std::nullopt;
    games[g] = std::move(*game);
  }
  return games;
}

// Adds up the weights until the sum passes the draw. With 30, 20, 0, 25, 25 and a draw of 50 the
// sums run 30, 50, 50, 75, giving slot 3; slot 2, with weight 0, covers no draw.
int slotForDraw(const std::array<int, 5>& weights, int draw) {
  long long below = 0;
  for (size_t s = 0; s < weights.size(); ++s) {
    below += weights[s];
    if (draw < below) return int(s);
  }
  return -1;
}

int avoidOwnGame(const PromotionList& list, int slot, const std::string& ownLink) {
  if (slot < 0 || size_t(slot) >= list.games.size() || ownLink.empty()) return slot;
  if (list.games[size_t(slot)].storeLink != ownLink) return slot;
  return slot == 0 ? 1 : 0;
}

bool isOpenableLink(const std::string& link) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
  // control characters.
  for (char c : link)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  if (isWebAddress(link)) return true;
  // A bare scheme with nothing after it is refused, and the match is case-sensitive.
  for (std::string_view scheme : {"market://", "itms-apps://"})
    if (link.size() > scheme.size() && link.compare(0, scheme.size(), scheme) == 0) return true;
  return false;
}
