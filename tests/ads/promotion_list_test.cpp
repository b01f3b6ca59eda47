// The promotion list format, the weighted draw and the replacement of this game's own slot.
#include <gtest/gtest.h>

#include <string>

#include "ads/promotion_list.hpp"
#include "tests/ads/promotion_lists.hpp"

// Slot n has its link between the markers numbered 2n-1 and its picture between those numbered 2n,
// so slot 3 uses 5 and 6. The very first pair carries no number.
TEST(PromotionList, ReadsAWholeListWrittenInAnyOrder) {
  // Weights first, games backwards, text round the markers: only what stands between them counts.
  std::string text = "Promotion list, edited by hand\n"
                     "START3!!! 20 END3!!!START1!!!40END1!!! START2!!!\t30\nEND2!!!START5!!!0END5!!!START4!!!10END4!!!\n"
                     "POCETAK10!!!http://x/5.pngKRAJ10!!!POCETAK9!!!market://details?id=five KRAJ9!!!\n"
                     "POCETAK8!!!http://x/4.pngKRAJ8!!!POCETAK7!!!market://details?id=fourKRAJ7!!!\n"
                     "POCETAK6!!!http://x/3.pngKRAJ6!!!POCETAK5!!!market://details?id=threeKRAJ5!!!\n"
                     "POCETAK4!!!http://x/2.pngKRAJ4!!!POCETAK3!!!market://details?id=twoKRAJ3!!!\n"
                     "POCETAK2!!!http://x/1.pngKRAJ2!!!POCETAK!!!market://details?id=oneKRAJ!!! the end";
  std::string why;
  auto list = readPromotionList(text, why);
  ASSERT_TRUE(list) << why;
  // The weights come out in slot order although slot 3's was written first, and the spaces, tab
  // and line break around the numbers are dropped.
  EXPECT_EQ(list->weights, (std::array<int, 5>{40, 30, 20, 10, 0}));
  EXPECT_EQ(list->games[0].storeLink, "market://details?id=one");
  EXPECT_EQ(list->games[0].picture, "http://x/1.png");
  EXPECT_EQ(list->games[2].storeLink, "market://details?id=three");
  EXPECT_EQ(list->games[4].storeLink, "market://details?id=five ") << "links are taken verbatim, spaces kept";
  EXPECT_EQ(list->games[4].picture, "http://x/5.png");
}

TEST(PromotionList, KeepsALineBreakBetweenAMarkerAndALink) {
  std::string text = promotionList({{"\nmarket://details?id=one", "http://x/1.png"}});
  std::string why;
  auto list = readPromotionList(text, why);
  ASSERT_TRUE(list) << why;
  EXPECT_EQ(list->games[0].storeLink, "\nmarket://details?id=one");
  // Reading and opening are separate checks: the reader keeps the line break and accepts the list,
  // and isOpenableLink then refuses the link.
  EXPECT_FALSE(isOpenableLink(list->games[0].storeLink)) << "a link that does not begin with its scheme is not opened";
}

// Lists that are rejected whole, by the five-slot reader and (where the fault lies in its four values)
// by the two-slot one.
struct RejectedList {
  const char* name;
  std::string text;
  bool twoSlotReads;  ///< the two-slot panel reads only the first two games
};
// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const RejectedList& c, std::ostream* os) { *os << c.name; }

// Removes the first occurrence only, and returns the text unchanged if the marker is not in it. A
// marker without a number is not found inside a numbered one, because the digits stand before the
// exclamation marks.
std::string without(std::string text, const std::string& marker) {
  size_t at = text.find(marker);
  return at == std::string::npos ? text : text.erase(at, marker.size());
}
// Replaces what stands between the weight markers of a slot counted from 1; withWeight(2, "30%")
// yields START2!!!30%END2!!!. Both markers must be in the default list, as the search results are
// used unchecked.
std::string withWeight(int slot, const std::string& value) {
  std::string text = promotionList();
  std::string open = "START" + std::to_string(slot) + "!!!", close = "END" + std::to_string(slot) + "!!!";
  size_t b = text.find(open) + open.size(), e = text.find(close);
  return text.replace(b, e - b, value);
}

struct PromotionListRejects : ::testing::TestWithParam<RejectedList> {};

TEST_P(PromotionListRejects, TheWholeList) {
  const RejectedList& c = GetParam();
  std::string why;
  EXPECT_FALSE(readPromotionList(c.text, why));
  EXPECT_FALSE(why.empty());
  // Cleared so that a message from the first reader cannot be taken for one from the second.
  why.clear();
  EXPECT_EQ(bool(readFirstTwoGames(c.text, why)), c.twoSlotReads) << why;
}

// The two-slot reader uses markers up to number 4 and no weights, so it accepts a list whose fault
// lies in a weight or in marker 10. A marker inside slot 1's picture fails both readers.
// 2147483648 is one more than a 32-bit int holds; 2147483647 fits by itself, but adding the other
// weights goes past the limit.
INSTANTIATE_TEST_SUITE_P(
    Ads, PromotionListRejects,
    ::testing::Values(
        RejectedList{"missing_opening_marker", without(promotionList(), "POCETAK3!!!"), false},
        RejectedList{"missing_closing_marker", without(promotionList(), "KRAJ2!!!"), false},
        RejectedList{"missing_last_picture_marker", without(promotionList(), "KRAJ10!!!"), true},
        RejectedList{"missing_weight_marker", without(promotionList(), "END4!!!"), true},
        RejectedList{"no_weights_at_all", promotionListWithoutWeights(), true},
        RejectedList{"closing_before_opening", "KRAJ!!!" + without(promotionList(), "KRAJ!!!"), false},
        RejectedList{"value_holding_a_marker", promotionList({{"market://a", "http://x/POCETAK5!!!.png"}}), false},
        RejectedList{"weight_with_letters", withWeight(2, "30%"), true},
        RejectedList{"weight_with_a_fraction", withWeight(1, "40.5"), true},
        RejectedList{"empty_weight", withWeight(3, "  "), true},
        RejectedList{"negative_weight", withWeight(1, "-10"), true},
        RejectedList{"weight_beyond_an_int", withWeight(5, "2147483648"), true},
        RejectedList{"weights_adding_up_beyond_an_int", withWeight(1, "2147483647"), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PromotionList, TheTwoSlotPanelReadsOnlyTheFirstTwoGames) {
  // Slot 2 is written before slot 1, so the result must follow the marker numbers and not the
  // position in the text.
  std::string text = "POCETAK3!!!market://twoKRAJ3!!!POCETAK4!!!http://x/2.pngKRAJ4!!!"
                     "POCETAK!!!market://oneKRAJ!!!POCETAK2!!!http://x/1.pngKRAJ2!!!";
  std::string why;
  auto games = readFirstTwoGames(text, why);
  ASSERT_TRUE(games) << why;
  EXPECT_EQ((*games)[0].storeLink, "market://one");
  EXPECT_EQ((*games)[1].picture, "http://x/2.png");
  // The same text fails the five-slot reader, since slots 3 to 5 and all the weights are absent.
  EXPECT_FALSE(readPromotionList(text, why));
}

TEST(PromotionList, AcceptsWeightsWithWhiteSpaceAndAPlus) {
  for (const char* w : {" 7 ", "\n7\r\n", "+7", "007"}) {
    SCOPED_TRACE(w);
    std::string why;
    auto list = readPromotionList(withWeight(4, w), why);
    ASSERT_TRUE(list) << why;
    // The helper counts slots from 1 and the array from 0, so slot 4 is read back at index 3.
    EXPECT_EQ(list->weights[3], 7);
  }
}

// Each draw 0..99 against a set of weights: the slot it shows (-1: nothing).
struct DrawCase {
  const char* name;
  std::array<int, 5> weights;
  int draw;
  int slot;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name << " draw " << c.draw; }

struct PromotionDraw : ::testing::TestWithParam<DrawCase> {};

TEST_P(PromotionDraw, FallsInItsSlot) {
  const DrawCase& c = GetParam();
  // A draw goes to the first slot whose running total of weights is above it. With 40, 30, 20, 10,
  // 0 the totals are 40, 70, 90, 100, 100, so 69 falls in index 1 and 70 in index 2.
  EXPECT_EQ(slotForDraw(c.weights, c.draw), c.slot);
}

constexpr std::array<int, 5> k4030201000{40, 30, 20, 10, 0};
// The weights add up to 60, so draws 60 to 99 fall past the last slot and show nothing.
constexpr std::array<int, 5> kSixty{20, 10, 10, 10, 10};
// The totals are 70, 120 and 150, but draws end at 99. Index 1 therefore gets 30 draws in place of
// 50, and index 2 gets none.
constexpr std::array<int, 5> kOver100{70, 50, 30, 0, 0};

// The draws sit on both sides of each boundary, such as 39 and 40, where an off-by-one comparison
// would show. Several cases share a name, so the draw is added to keep the test names unique.
INSTANTIATE_TEST_SUITE_P(
    Ads, PromotionDraw,
    ::testing::Values(DrawCase{"w40_30_20_10_0", k4030201000, 0, 0}, DrawCase{"w40_30_20_10_0", k4030201000, 39, 0},
                      DrawCase{"w40_30_20_10_0", k4030201000, 40, 1}, DrawCase{"w40_30_20_10_0", k4030201000, 69, 1},
                      DrawCase{"w40_30_20_10_0", k4030201000, 70, 2}, DrawCase{"w40_30_20_10_0", k4030201000, 89, 2},
                      DrawCase{"w40_30_20_10_0", k4030201000, 90, 3}, DrawCase{"w40_30_20_10_0", k4030201000, 99, 3},
                      DrawCase{"sum60", kSixty, 59, 4}, DrawCase{"sum60", kSixty, 60, -1}, DrawCase{"sum60", kSixty, 99, -1},
                      DrawCase{"sum150", kOver100, 99, 1}, DrawCase{"sum150", kOver100, 69, 0}),
    [](const auto& info) { return std::string(info.param.name) + "_draw" + std::to_string(info.param.draw); });

TEST(PromotionDraw, SlotFiveIsNeverDrawnWithNoWeightAndSixtyLeavesFourDrawsInTenEmpty) {
  int empty = 0, fifth = 0;
  // Covers every draw once, so the sums are exact counts and not estimates; each comparison adds 1
  // when it holds.
  for (int d = 0; d < 100; ++d) {
    fifth += slotForDraw(k4030201000, d) == 4;
    empty += slotForDraw(kSixty, d) == -1;
  }
  EXPECT_EQ(fifth, 0);
  EXPECT_EQ(empty, 40);
}

// Slots are indices from 0 here. The replacement is not checked again: index 2 moves to index 0
// although that slot also holds this game's link.
TEST(PromotionDraw, ThisGamesOwnSlotGivesWay) {
  PromotionList list;
  list.games = {{{"own", "1"}, {"own", "2"}, {"own", "3"}, {"b", "4"}, {"c", "5"}}};
  EXPECT_EQ(avoidOwnGame(list, 2, "own"), 0) << "slot 3 gives way to slot 1";
  EXPECT_EQ(avoidOwnGame(list, 0, "own"), 1) << "slot 1 gives way to slot 2, even if that is this game too";
  EXPECT_EQ(avoidOwnGame(list, 3, "own"), 3);
  EXPECT_EQ(avoidOwnGame(list, 4, "own"), 4);
  // The slot's link now equals the empty own link, so a plain comparison would take the slot for
  // this game and move away from it.
  list.games[1].storeLink = "";
  EXPECT_EQ(avoidOwnGame(list, 1, ""), 1) << "with no own link known, no slot is this game";
}

TEST(PromotionLinks, OnlyWebAndStoreLinksOpen) {
  for (const char* ok : {"https://example.org/game", "http://example.org", "market://details?id=a.b",
                         "itms-apps://itunes.apple.com/app/id1"})
    EXPECT_TRUE(isOpenableLink(ok)) << ok;
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "intent://x#Intent;end", "market://",
                          "https://a b", "https://a\tb", "/usr/bin/xterm", "--help"})
    EXPECT_FALSE(isOpenableLink(bad)) << bad;
}
