/*
 * Owns the process's store in a function-local static; replacing it destroys the old one,
 * invalidating references already handed out.
 */
#include "engine/store.hpp"

namespace {
std::unique_ptr<KeyValueStore>& instance() {
  static std::unique_ptr<KeyValueStore> s;
  return s;
}
}  // namespace

KeyValueStore& store() {
  auto& s = instance();
  if (!s) s = KeyValueStore::openMemory();
  return *s;
}

void setStore(std::unique_ptr<KeyValueStore> s) { instance() = std::move(s); }
