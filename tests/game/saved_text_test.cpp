// The saved game's text layout: numbers that read back to the text they were written as, fields that
// parse only when whole, and sign texts that keep their separators.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "game/saved_text.hpp"

using namespace saved_text;

namespace {
// Checks the saved game's text helpers as plain calls from value to text and back. One table gives
// number a float and the exact text it must produce, and another gives parseNumber and parseWhole
// the same field, each with its own expected verdict. A seeded random loop then ties writing and
// reading together: whatever number writes, parseNumber must accept. The last tests cover split
// and the pair escapeField and unescapeField, which let a sign's text hold the separators. No
// state passes between the tests.
struct NumberCase {
  const char* name;
  float value;
  const char* text;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class WrittenNumber : public ::testing::TestWithParam<NumberCase> {};

// Rounding goes by significant digits, not decimals: 12345678 keeps seven and is filled up with a
// zero to 12345680, while 0.123456789 becomes 0.1234568. NaN and infinity are written as 0, since
// parseNumber refuses "nan" and "inf".
INSTANTIATE_TEST_SUITE_P(
    Numbers, WrittenNumber,
    ::testing::Values(NumberCase{"cell", 59.2f, "59.2"}, NumberCase{"negative", -3.2f, "-3.2"},
                      NumberCase{"whole", 16.0f, "16"}, NumberCase{"zero", 0.0f, "0"},
                      NumberCase{"negativeZero", -0.0f, "0"},
                      NumberCase{"gridProduct", -37 * 1.6f, "-59.2"},  // float error below the seventh digit
                      NumberCase{"eightDigits", 1234567.8f, "1234568"},
                      NumberCase{"small", 0.00001f, "0.00001"}, NumberCase{"roundsToSeven", 0.123456789f, "0.1234568"},
                      NumberCase{"large", 12345678.0f, "12345680"}, NumberCase{"huge", 1e30f, "1000000000000000000000000000000"},
                      NumberCase{"notANumber", std::numeric_limits<float>::quiet_NaN(), "0"},
                      NumberCase{"infinite", std::numeric_limits<float>::infinity(), "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(WrittenNumber, HasAtMostSevenDigitsAndNoExponent) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(number(c.value), c.text);
}

TEST(SavedNumber, EveryWrittenTextReadsBackToItself) {
  // Positions across the world and beyond, scales, clocks and health, at random.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> wide(-1e6f, 1e6f), narrow(-2, 2);
  for (int i = 0; i < 200000; ++i) {
    // Odd rounds draw from the wide range and even ones from the narrow, 100000 values each, so
    // small fractions are tried as often as large positions.
    float v = i % 2 ? wide(rng) : narrow(rng);
    std::string once = number(v);
    float back = 0;
    ASSERT_TRUE(parseNumber(once, back)) << once;
    // The texts are compared, not the floats: seven digits can't tell every float from its
    // neighbour, but a second save must not change the text.
    ASSERT_EQ(number(back), once) << "from " << v;
    ASSERT_LE(std::fabs(back - v), std::fabs(v) * 1e-6f + 1e-6f) << once << " from " << v;
    size_t digits = 0;
    bool leading = true;
    for (char ch : once)
      if (ch >= '0' && ch <= '9') {
        // Zeros ahead of the first other digit don't count, so 0.1234568 has seven digits, not
        // eight.
        if (ch != '0') leading = false;
        if (!leading) ++digits;
      }
    ASSERT_LE(digits, 7u) << once;
  }
}

struct FieldCase {
  const char* name;
  const char* field;
  bool number;  // reads as a decimal number
  bool whole;   // reads as a whole number
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class ReadField : public ::testing::TestWithParam<FieldCase> {};

// The two verdicts differ for "1e3" and "99999999999": both are numbers, but neither is accepted
// as a whole one.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReadField,
    ::testing::Values(FieldCase{"decimal", "-3.2", true, false}, FieldCase{"whole", "16", true, true},
                      FieldCase{"negativeWhole", "-1", true, true}, FieldCase{"plus", "+4", true, true},
                      FieldCase{"spaces", " 12 ", true, true}, FieldCase{"exponent", "1e3", true, false},
                      FieldCase{"empty", "", false, false}, FieldCase{"word", "abc", false, false},
                      FieldCase{"trailing", "12x", false, false}, FieldCase{"twoPoints", "1.2.3", false, false},
                      FieldCase{"comma", "1,5", false, false}, FieldCase{"infinity", "inf", false, false},
                      FieldCase{"nan", "nan", false, false}, FieldCase{"overInt", "99999999999", true, false},
                      FieldCase{"onlySign", "-", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ReadField, ParsesOnlyWholeFields) {
  const FieldCase& c = GetParam();
  float f = 0;
  int i = 0;
  EXPECT_EQ(parseNumber(c.field, f), c.number);
  EXPECT_EQ(parseWhole(c.field, i), c.whole);
}

TEST(SavedSplit, KeepsEmptyPiecesButAnEmptyTextHasNone) {
  EXPECT_TRUE(split("", '/').empty());
  // Three separators make four pieces, the last one empty.
  auto pieces = split("24|3.2|0|", '|');
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[3], "");
  EXPECT_EQ(split("a//b", '/').size(), 3u);
}

TEST(SignField, SeparatorsAndPercentSurviveAndPlainTextIsUnchanged) {
  // The percent sign needs a code too, or a sign reading "%2F" would come back as "/".
  EXPECT_EQ(escapeField("a/b|c%d"), "a%2Fb%7Cc%25d");
  EXPECT_EQ(unescapeField(escapeField("a/b|c%d")), "a/b|c%d");
  for (const char* plain : {"Hi", "", "home sweet home", "x-1"}) {
    EXPECT_EQ(escapeField(plain), plain);
    EXPECT_EQ(unescapeField(plain), plain);
  }
  // Texts written before escaping came in: a "%" that starts no code stays as it was.
  EXPECT_EQ(unescapeField("100%"), "100%");
  EXPECT_EQ(unescapeField("5%x"), "5%x");
  // Codes are written with capital letters but read in either case.
  EXPECT_EQ(unescapeField("%2f%7c"), "/|");
  std::string every;
  for (int c = 1; c < 128; ++c) every += char(c);
  std::string escaped = escapeField(every);
  EXPECT_EQ(escaped.find('/'), std::string::npos);
  EXPECT_EQ(escaped.find('|'), std::string::npos);
  EXPECT_EQ(unescapeField(escaped), every);
}
}  // namespace
