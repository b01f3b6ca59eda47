// What every store can do with the operations of the interface alone.
#include <cmath>

#include "engine/log.hpp"
#include "engine/store.hpp"

namespace {
/// A stored value together with the type it was stored with.
struct KeptValue {
  enum class Kind { Int, Float, Text } kind = Kind::Int;
  std::string key;
  int whole = 0;
  float real = 0;
  std::string text;
};

/// Reads `key` with its stored type. A read of another type answers with the fallback, so a type is
/// the stored one when two different fallbacks give the same answer.
bool readKept(const KeyValueStore& kv, const std::string& key, KeptValue& out) {
  out.key = key;
  if (kv.getInt(key, 0) == kv.getInt(key, 1)) {
    out.kind = KeptValue::Kind::Int;
    out.whole = kv.getInt(key, 0);
    return true;
  }
  float a = kv.getFloat(key, 0), b = kv.getFloat(key, 1);
  if (a == b || (std::isnan(a) && std::isnan(b))) {
    out.kind = KeptValue::Kind::Float;
    out.real = a;
    return true;
  }
  if (kv.getString(key, "") == kv.getString(key, "-")) {
    out.kind = KeptValue::Kind::Text;
    out.text = kv.getString(key, "");
    return true;
  }
  return false;
}

void writeKept(KeyValueStore& kv, const KeptValue& v) {
  switch (v.kind) {
    case KeptValue::Kind::Int: kv.setInt(v.key, v.whole); break;
    case KeptValue::Kind::Float: kv.setFloat(v.key, v.real); break;
    case KeptValue::Kind::Text: kv.setString(v.key, v.text); break;
  }
}
}  // namespace

void KeyValueStore::deleteAllExcept(const std::vector<std::string>& kept) {
  std::vector<KeptValue> values;
  for (const std::string& key : kept) {
    if (!hasKey(key)) continue;
    KeptValue v;
    if (readKept(*this, key, v))
      values.push_back(v);
    else
      Log::warn("STORE", "stored '" + key + "' is of no known type; it is not kept");
  }
  deleteAll();
  for (const KeptValue& v : values) writeKept(*this, v);
}

std::string KeyValueStore::keepCopy(const std::string& why) {
  Log::warn("STORE", "this store has no file beside which a copy (" + why + ") could be kept");
  return "";
}
