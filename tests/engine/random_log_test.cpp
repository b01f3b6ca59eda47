#include <gtest/gtest.h>

#include <set>

#include "engine/log.hpp"
#include "engine/random.hpp"

TEST(Random, WholeNumbersIncludeBothEndsAndNothingOutside) {
  Random::seed(3);
  struct Case {
    int a, b;
  } cases[] = {{0, 9}, {6, 7}, {-149, 150}, {5, 5}, {70, 89}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
      int v = Random::wholeNumber(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LE(v, c.b);
      seen.insert(v);
    }
    EXPECT_EQ(int(seen.size()), c.b - c.a + 1) << c.a << ".." << c.b;
  }
}

TEST(Random, RealNumbersStayOnTheClosedRangeAndTheSameSeedRepeats) {
  Random::seed(9);
  float lo = 10, hi = -10;
  for (int i = 0; i < 100000; ++i) {
    float v = Random::realNumber(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 1.001f);
  EXPECT_GT(hi, 2.999f);
  EXPECT_EQ(Random::realNumber(2, 2), 2);

  Random::seed(77);
  int a = Random::wholeNumber(0, 1000000);
  Random::seed(77);
  EXPECT_EQ(Random::wholeNumber(0, 1000000), a);
}

TEST(Log, WritesTaggedLinesToTheFile) {
  std::string path = ::testing::TempDir() + "/blockstrip-log-test.log";
  std::remove(path.c_str());
  Log::setQuiet(true);
  Log::setFile(path);
  Log::warn("STORE", "store.sqlite3 is damaged");
  Log::setFile("");
  Log::setQuiet(false);
  EXPECT_EQ(Log::lastLine(), "STORE: store.sqlite3 is damaged");
  FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[256] = {};
  ASSERT_NE(std::fgets(buf, sizeof buf, f), nullptr);
  std::fclose(f);
  EXPECT_STREQ(buf, "[warn] STORE: store.sqlite3 is damaged\n");
}
