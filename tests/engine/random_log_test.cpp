/*
 * Exercises the shared random generator, the hook that hands its draws to an installed source, the
 * scripted source built on that hook, and the log's file output. The seed and the installed source
 * are process-wide, so the tests that compare draws seed again right before the draws they
 * compare. A source lives on the stack and has to be uninstalled before it goes out of scope. The
 * functions that break a script run inside EXPECT_NONFATAL_FAILURE, which catches the complaint
 * and matches its text.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "tests/support/scripted_random.hpp"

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
    // Equality needs every value to turn up: -149..150 holds 150 + 149 + 1 = 300 values, and 20000
    // draws give each about 66 chances.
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
  // The outer 0.001 at each end is 1/2000 of the range, so about 50 of the 100000 draws should
  // land in it.
  EXPECT_LT(lo, 1.001f);
  EXPECT_GT(hi, 2.999f);
  EXPECT_EQ(Random::realNumber(2, 2), 2);

  Random::seed(77);
  int a = Random::wholeNumber(0, 1000000);
  Random::seed(77);
  EXPECT_EQ(Random::wholeNumber(0, 1000000), a);
}

namespace {
/// Records the ranges it is asked for and answers with their low ends.
struct RecordingSource : Random::Source {
  // Whole-number ends are stored as floats too, so both kinds of draw share one list in call
  // order.
  std::vector<std::pair<float, float>> asked;
  int wholeNumber(int a, int b) override {
    asked.emplace_back(float(a), float(b));
    return a;
  }
  float realNumber(float a, float b) override {
    asked.emplace_back(a, b);
    return a;
  }
};
}  // namespace

TEST(Random, AnInstalledSourceGetsEveryDrawWithItsEndsInOrderUntilRemoved) {
  Random::seed(5);
  // The generator's first draw after seed 5, compared again at the end: it comes out the same only
  // if the two draws in between took nothing from the generator.
  int fromGenerator = Random::wholeNumber(0, 1000000);
  RecordingSource source;
  EXPECT_EQ(Random::setSource(&source), nullptr);
  Random::seed(5);  // seeding leaves the installed source in place
  EXPECT_EQ(Random::wholeNumber(9, 3), 3);
  EXPECT_EQ(Random::realNumber(2.5f, -1), -1);
  // Both calls passed their larger end first; the source saw them sorted, (9, 3) as {3, 9}.
  EXPECT_EQ(source.asked, (std::vector<std::pair<float, float>>{{3, 9}, {-1, 2.5f}}));
  EXPECT_EQ(Random::setSource(nullptr), &source);
  EXPECT_EQ(Random::wholeNumber(0, 1000000), fromGenerator) << "the generator was not drawn from meanwhile";
}

TEST(ScriptedRandom, GivesItsDrawsInOrderThenTheSeededGenerators) {
  Random::seed(8);
  int first = Random::wholeNumber(0, 1000000);
  Random::seed(8);
  {
    test_draws::ScriptedRandom script{{test_draws::whole(0, 6, 4), test_draws::real(-30, 30, 12.5f)}};
    // The reversed ends match the scripted whole(0, 6, 4), because they are put in order before
    // the source is asked.
    EXPECT_EQ(Random::wholeNumber(6, 0), 4);
    EXPECT_EQ(Random::realNumber(-30, 30), 12.5f);
    EXPECT_EQ(script.made(), 2u);
    // With the script used up, draws fall through to the generator, which still stands at its
    // first draw after seed 8.
    EXPECT_EQ(Random::wholeNumber(0, 1000000), first);
  }
  Random::seed(8);
  EXPECT_EQ(Random::wholeNumber(0, 1000000), first) << "the script is gone with its scope";
}

namespace {
void drawOutOfStep() {
  // EXPECT_NONFATAL_FAILURE accepts exactly one failure, so a second complaint, at the next draw
  // or at the end of the scope, would fail the test.
  test_draws::ScriptedRandom script{{test_draws::whole(0, 6, 0), test_draws::whole(18, 19, 19)}};
  Random::wholeNumber(0, 10);
  Random::wholeNumber(18, 19);  // out of step already: no second complaint
}
void drawOfTheWrongKind() {
  test_draws::ScriptedRandom script{{test_draws::whole(1, 3, 2)}};
  Random::realNumber(1, 3);
}
void leaveDrawsUnmade() {
  // The complaint comes when the script goes out of scope, so the script has to be local to this
  // function.
  test_draws::ScriptedRandom script{{test_draws::whole(0, 1, 1), test_draws::whole(0, 9, 1)}};
  Random::wholeNumber(0, 1);
}
void drawPastTheEnd() {
  // NoMoreDraws turns the usual fall-through to the generator into a failure.
  test_draws::ScriptedRandom script{{test_draws::whole(0, 1, 1)}, test_draws::After::NoMoreDraws};
  Random::wholeNumber(0, 1);
  Random::realNumber(-30, 30);
}
void scriptAnImpossibleValue() {
  test_draws::ScriptedRandom script{{test_draws::whole(0, 2, 3)}};
  Random::wholeNumber(0, 2);
}
}  // namespace

TEST(ScriptedRandom, FailsTheTestWhenTheCodeDrawsOtherwiseThanScripted) {
  EXPECT_NONFATAL_FAILURE(drawOutOfStep(),
                          "draw 1: the code asks for wholeNumber(0, 10), the script has wholeNumber(0, 6)");
  EXPECT_NONFATAL_FAILURE(drawOfTheWrongKind(), "asks for realNumber(1, 3)");
  EXPECT_NONFATAL_FAILURE(leaveDrawsUnmade(), "made 1 of the 2 scripted draws; the next was wholeNumber(0, 9)");
  EXPECT_NONFATAL_FAILURE(drawPastTheEnd(), "asks for realNumber(-30, 30) past the end of the script (1 draws)");
  EXPECT_NONFATAL_FAILURE(scriptAnImpossibleValue(), "wholeNumber(0, 2) cannot give 3");
  EXPECT_EQ(Random::setSource(nullptr), nullptr) << "each script took itself away";
}

TEST(Log, WritesTaggedLinesToTheFile) {
  std::string path = ::testing::TempDir() + "/blockstrip-log-test.log";
  // Only the first line is read back below, so a file left by an earlier run has to go first.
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
  // The file's line carries the level and a newline; lastLine() has neither.
  EXPECT_STREQ(buf, "[warn] STORE: store.sqlite3 is damaged\n");
}
