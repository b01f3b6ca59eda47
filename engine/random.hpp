#pragma once
#include <cstdint>

/// The shared random generator. Unseeded (from the clock) in play; `--seed` and tests seed it.
namespace Random {
void seed(uint64_t value);
/// A whole number from a to b, both ends included, each equally likely (a > b swaps them).
int wholeNumber(int a, int b);
/// A real number uniform on the closed range [a, b].
float realNumber(float a, float b);
}  // namespace Random
