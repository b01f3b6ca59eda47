#pragma once
// A script of the shared generator's draws, for tests whose outcome hangs on what is drawn: the test
// states each draw the code makes (the range asked for and the value it gets) instead of hunting for a
// seed that happens to give them.
#include <gtest/gtest.h>

#include <cstddef>
#include <source_location>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.hpp"

namespace test_draws {

/// One draw the code under test is expected to make, and what it gets.
struct Draw {
  bool whole = true;
  float a = 0, b = 0;
  float value = 0;
};
inline Draw whole(int a, int b, int value) { return {true, float(a), float(b), float(value)}; }
inline Draw real(float a, float b, float value) { return {false, a, b, value}; }

/// What comes after the scripted draws: the seeded generator, or no draw at all (one fails the test).
enum class After { Generator, NoMoreDraws };

/// Installed as the source of every draw for its lifetime. The scripted draws come out in order, each
/// checked against the kind and range the code asks for; after the last one, draws come from the seeded
/// generator again, so the rest of a run goes on as usual (or, told so, any further draw fails). A draw
/// that does not match the script fails the test (and the rest of the script is dropped), and so does a
/// script not used up by the end.
class ScriptedRandom final : public Random::Source {
public:
  explicit ScriptedRandom(std::vector<Draw> script, After after = After::Generator,
                          std::source_location where = std::source_location::current())
      : script_(std::move(script)), after_(after), where_(where) {
    for (const Draw& d : script_)
      if (d.value < d.a || d.value > d.b) fail("scripted " + describe(d) + " cannot give " + number(d.value));
    previous_ = Random::setSource(this);
  }
  ~ScriptedRandom() override {
    Random::setSource(previous_);
    if (next_ < script_.size())
      fail("the code made " + std::to_string(next_) + " of the " + std::to_string(script_.size()) +
           " scripted draws; the next was " + describe(script_[next_]));
  }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  /// How many scripted draws the code has made so far.
  size_t made() const { return next_; }

  int wholeNumber(int a, int b) override {
    if (const Draw* d = take(whole(a, b, a))) return int(d->value);
    return Random::generator().wholeNumber(a, b);
  }
  float realNumber(float a, float b) override {
    if (const Draw* d = take(real(a, b, a))) return d->value;
    return Random::generator().realNumber(a, b);
  }

private:
  static std::string number(float v) {
    std::ostringstream os;
    os << v;
    return os.str();
  }
  static std::string describe(const Draw& d) {
    return std::string(d.whole ? "wholeNumber(" : "realNumber(") + number(d.a) + ", " + number(d.b) + ")";
  }
  /// Reported at the line that wrote the script.
  void fail(const std::string& message) const { ADD_FAILURE_AT(where_.file_name(), int(where_.line())) << message; }

  /// The scripted draw for what the code asks (`asked`: its kind and range), or nullptr for the generator.
  const Draw* take(const Draw& asked) {
    if (next_ >= script_.size()) {
      if (after_ == After::NoMoreDraws && !outOfStep_)
        fail("the code asks for " + describe(asked) + " past the end of the script (" + std::to_string(script_.size()) +
             " draws), and no more were expected");
      return nullptr;
    }
    const Draw& d = script_[next_];
    if (d.whole != asked.whole || d.a != asked.a || d.b != asked.b) {
      fail("draw " + std::to_string(next_ + 1) + ": the code asks for " + describe(asked) + ", the script has " +
           describe(d) + " -> " + number(d.value));
      next_ = script_.size();  // out of step: the rest of the script means nothing now
      outOfStep_ = true;
      return nullptr;
    }
    ++next_;
    return &d;
  }

  std::vector<Draw> script_;
  After after_;
  std::source_location where_;
  size_t next_ = 0;
  bool outOfStep_ = false;
  Random::Source* previous_ = nullptr;
};

}  // namespace test_draws
