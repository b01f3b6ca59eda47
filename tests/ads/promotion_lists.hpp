#pragma once
// Promotion list texts for tests, written the way the maker's server holds them.
#include <array>
#include <string>
#include <vector>

#include "ads/promotion_list.hpp"

/// The first games given replace the defaults ("market://details?id=gameN", "http://x/N.png").
inline std::array<PromotedGame, 5> promotedGames(const std::vector<PromotedGame>& first = {}) {
  std::array<PromotedGame, 5> games;
  for (size_t i = 0; i < games.size(); ++i)
    games[i] = i < first.size() ? first[i]
                                : PromotedGame{"market://details?id=game" + std::to_string(i + 1),
                                               "http://x/" + std::to_string(i + 1) + ".png"};
  return games;
}

/// The games' markers only (what the two-slot panel needs).
inline std::string promotionListWithoutWeights(const std::vector<PromotedGame>& first = {}) {
  std::array<PromotedGame, 5> games = promotedGames(first);
  std::string text;
  for (size_t i = 0; i < games.size(); ++i) {
    std::string link = i == 0 ? "" : std::to_string(2 * i + 1), picture = std::to_string(2 * i + 2);
    text += "POCETAK" + link + "!!!" + games[i].storeLink + "KRAJ" + link + "!!!\n";
    text += "POCETAK" + picture + "!!!" + games[i].picture + "KRAJ" + picture + "!!!\n";
  }
  return text;
}

/// A whole list: the games and their weights (40, 30, 20, 10, 0 unless given).
inline std::string promotionList(const std::vector<PromotedGame>& first = {},
                                 std::array<int, 5> weights = {40, 30, 20, 10, 0}) {
  std::string text = promotionListWithoutWeights(first);
  for (size_t i = 0; i < weights.size(); ++i) {
    std::string n = std::to_string(i + 1);
    text += "START" + n + "!!!" + std::to_string(weights[i]) + "END" + n + "!!!\n";
  }
  return text;
}
