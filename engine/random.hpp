#pragma once
#include <cstdint>

/// The shared random generator. Unseeded (from the clock) in play; `--seed` and tests seed it.
namespace Random {
/// Where the draws come from. The seeded generator serves unless a test installs a source of its own
/// (a script of the draws it needs); callers always go through `wholeNumber` and `realNumber` below.
class Source {
public:
  virtual ~Source() = default;
  /// A whole number from a to b, both ends included (a <= b).
  virtual int wholeNumber(int a, int b) = 0;
  /// A real number on the closed range [a, b] (a <= b).
  virtual float realNumber(float a, float b) = 0;
};

/// The seeded generator, the source of every draw unless another is installed.
Source& generator();
/// Sends every following draw to `source` (nullptr: back to the generator); returns the one it replaces.
Source* setSource(Source* source);

/// Seeds the generator (an installed source is left as it is).
void seed(uint64_t value);
/// A whole number from a to b, both ends included, each equally likely (a > b swaps them).
int wholeNumber(int a, int b);
/// A real number uniform on the closed range [a, b].
float realNumber(float a, float b);
}  // namespace Random
