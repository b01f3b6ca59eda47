// Fitting a text into a box: a sign's board takes any typed (or restored) text without it spilling out.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "engine/text_fit.hpp"

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// A proportional font that is easy to reckon with: 'W' and 'M' one em wide, a space half an em, every
/// other character (a UTF-8 character counted once) 0.6 em; lines 1.2 em high and apart.
struct RuleOfThumbFont : TextMetrics {
  float width(std::string_view line, int pixels) const override {
    float em = 0;
    for (char c : line) {
      if (continuationByte(c)) continue;
      em += c == 'W' || c == 'M' ? 1.0f : c == ' ' ? 0.5f : 0.6f;
    }
    return em * float(pixels);
  }
  float lineHeight(int pixels) const override { return 1.2f * float(pixels); }
  float lineSkip(int pixels) const override { return 1.2f * float(pixels); }
};

std::string withoutSpaces(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\n') out += c;
  return out;
}

// A board of 54 x 36 pixels (a sign at the 1280 x 720 reference), text drawn at most 30 pixels, whole
// words kept down to 10.
constexpr float kBoxW = 54, kBoxH = 36;
constexpr int kMax = 30, kReadable = 10;

struct FitCase {
  const char* name;
  std::string text;
  int pixels;                      ///< the size it should come out at
  std::vector<std::string> lines;  ///< empty: not checked line by line
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitsTheBoard : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitsTheBoard, InsideTheBoxAsLargeAsItFitsNothingLost) {
  const FitCase& c = GetParam();
  RuleOfThumbFont font;
  FittedText f = fitText(c.text, kBoxW, kBoxH, kMax, kReadable, font);

  ASSERT_TRUE(f.fits);
  EXPECT_EQ(f.pixels, c.pixels);
  if (!c.lines.empty()) {
    EXPECT_EQ(f.lines, c.lines);
  }
  for (const std::string& line : f.lines) {
    EXPECT_LE(font.width(line, f.pixels), kBoxW) << "\"" << line << "\" runs past the board's side";
    ASSERT_FALSE(line.empty() || continuationByte(line.front()) || line.front() == ' ' || line.back() == ' ')
        << "\"" << line << "\" starts inside a character or carries spaces at an end";
  }
  float height = f.lines.empty() ? 0 : font.lineSkip(f.pixels) * float(f.lines.size() - 1) + font.lineHeight(f.pixels);
  EXPECT_LE(height, kBoxH) << "the lines run past the board's bottom";
  EXPECT_NEAR(f.height, height, 1e-3);
  EXPECT_TRUE(f.pixels >= kReadable || f.lines.size() > 1) << "shrunk below readable without being wrapped";
  std::string shown = std::accumulate(f.lines.begin(), f.lines.end(), std::string());
  std::string expected = withoutSpaces(c.text);
  if (c.text.size() > kMaxFittedBytes) expected = withoutSpaces(c.text.substr(0, kMaxFittedBytes)) + "\xE2\x80\xA6";
  EXPECT_EQ(withoutSpaces(shown), expected) << "every character shown once, in order";
}

INSTANTIATE_TEST_SUITE_P(
    TextFit, FitsTheBoard,
    ::testing::Values(
        FitCase{"ShortWordFillsTheBoard", "Home", 22, {"Home"}},
        FitCase{"SentenceWrapsAtSpacesKeepingWords", "Welcome to my farm!", 10, {"Welcome", "to my", "farm!"}},
        // Broken into three even pieces rather than 9 + 9 + a lone pair of letters.
        FitCase{"OneVeryLongWordIsBrokenEvenly", "abcdefghijklmnopqrst", 10, {"abcdefg", "hijklmn", "opqrst"}},
        FitCase{"TwentyWidestLettersStayInside", std::string(20, 'W'), 7, {"WWWWWWW", "WWWWWWW", "WWWWWW"}},
        FitCase{"EmptyShowsNothing", "", kMax, {}},
        FitCase{"OnlySpacesShowNothing", "    ", kMax, {}},
        FitCase{"SavedGameSeparatorsAreCharactersLikeAny", "  a/b|c  ", 18, {"a/b|c"}},
        FitCase{"ALineBreakStartsANewLine", "one\ntwo", 15, {"one", "two"}},
        FitCase{"RunsOfSpacesCountOnce", "to   my", 18, {"to my"}},
        FitCase{"AccentsAreNeverCutInHalf", "\xC4\x8C\xC4\x87\xC5\xBE\xC5\xA1\xC4\x91\xC4\x8C\xC4\x87\xC5\xBE\xC5\xA1"
                                            "\xC4\x91\xC4\x8C\xC4\x87\xC5\xBE\xC5\xA1\xC4\x91",
                11, {}},
        // A damaged save can hold any length: the beginning shows, ending in an ellipsis.
        FitCase{"ATextFromADamagedSaveIsShortened", std::string(300, 'x'), 3, {}}));

TEST(TextFit, ABoxTooSmallForOneCharacterSaysSoInsteadOfLooping) {
  RuleOfThumbFont font;
  FittedText f = fitText("Hi", 0.5f, 36, kMax, kReadable, font);
  EXPECT_FALSE(f.fits) << "the caller clips it";
  EXPECT_EQ(f.pixels, 1);
  EXPECT_EQ(f.lines, (std::vector<std::string>{"H", "i"}));
}

TEST(TextFit, WholeWordsWinWhileReadableAndBreakingWinsBelow) {
  RuleOfThumbFont font;
  // "Wonderful" alone is 5.8 em: whole it fits a 54 px line at 9 px, below readable; broken, larger.
  FittedText broken = fitText("Wonderful", kBoxW, kBoxH, kMax, kReadable, font);
  EXPECT_GT(broken.pixels, 9);
  EXPECT_GT(broken.lines.size(), 1u);
  // With readable set at 9, the whole word is kept.
  FittedText whole = fitText("Wonderful", kBoxW, kBoxH, kMax, 9, font);
  EXPECT_EQ(whole.pixels, 9);
  EXPECT_EQ(whole.lines, (std::vector<std::string>{"Wonderful"}));
}

}  // namespace
