#pragma once
#include <array>
#include <optional>
#include <string>

/// One promoted game: the store link a touch opens and the address of its picture.
struct PromotedGame {
  std::string storeLink, picture;
};

/// A promotion list as the five-slot panel reads it: five games and their weights in percent.
struct PromotionList {
  std::array<PromotedGame, 5> games;
  std::array<int, 5> weights{};
};

/// The list text: every value stands between its opening and closing marker ("POCETAK!!!" and
/// "KRAJ!!!" round game 1's store link, "START1!!!" and "END1!!!" round its weight, ...). A value is the
/// text between the first occurrence of each, taken verbatim (links keep their spaces and line breaks);
/// a weight is a decimal whole number, white space round it allowed.
///
/// Reads all fifteen values. Empty, with the reason in `why`, when a marker is missing, a closing
/// marker comes before its opening one, a value contains a marker, or a weight is not a whole number
/// from 0 up (or the weights add up beyond what an int holds).
std::optional<PromotionList> readPromotionList(const std::string& text, std::string& why);

/// Reads only the first two games (the two-slot panel); the weights and games 3 to 5 are ignored.
std::optional<std::array<PromotedGame, 2>> readFirstTwoGames(const std::string& text, std::string& why);

/// The slot (0 to 4) that a draw from 0 to 99 falls in: slot 0 covers draws below the first weight,
/// slot 1 the next ones, and so on. -1 when the draw lies beyond the sum of the weights.
int slotForDraw(const std::array<int, 5>& weights, int draw);

/// The slot to show instead when `slot` promotes this game itself (`ownLink`): slot 0 gives way to
/// slot 1, every other slot to slot 0; the replacement is not checked again. An empty own link is no game.
int avoidOwnGame(const PromotionList& list, int slot, const std::string& ownLink);

/// Whether a store link may be opened: http, https, or a phone store's own form ("market://",
/// "itms-apps://"), with no white space or control characters.
bool isOpenableLink(const std::string& link);
