#pragma once
// A bounded look-up in one of the controller's tables. Called from game/ (the template tables, the sound
// table).
#include <cstddef>
#include <vector>

/// Entry `k` of `table`, or nullptr outside it.
template <class T>
const T* tableEntry(const std::vector<T>& table, int k) {
  return k >= 0 && size_t(k) < table.size() ? &table[size_t(k)] : nullptr;
}
