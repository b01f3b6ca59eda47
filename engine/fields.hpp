#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "engine/template.hpp"

/// Writes a component's public fields as one JSON object, for the scene dump:
///   void fields(Fields& f) const override { f.add("health", health); f.add("player", player); }
/// References to objects become ids (or null), sprites, sounds and templates their names, arrays arrays,
/// and a plain record an object of its own fields (`f.record("inventory", [&](Fields& g) { ... })`).
class Fields {
public:
  void add(const char* name, bool v) { key(name), out_ += v ? "true" : "false"; }
  void add(const char* name, int v) { key(name), out_ += std::to_string(v); }
  void add(const char* name, long v) { key(name), out_ += std::to_string(v); }
  void add(const char* name, float v) { key(name), number(v); }
  void add(const char* name, double v) { key(name), number(v); }
  void add(const char* name, const std::string& v) { key(name), string(v); }
  void add(const char* name, const char* v) { key(name), string(v); }
  void add(const char* name, Vec2 v);
  void add(const char* name, Vec3 v);
  void add(const char* name, Color v);
  void add(const char* name, ObjectId v);
  void add(const char* name, const Object* v);
  template <class T>
  void add(const char* name, const Ref<T>& v) { add(name, v.id().valid() && v.get() ? v.id() : ObjectId{}); }
  void add(const char* name, Sprite v);
  void add(const char* name, Sound v);
  void add(const char* name, const Template* v) { key(name), v ? string(v->name) : void(out_ += "null"); }

  template <class T>
  void add(const char* name, const std::vector<T>& list) { array(name, list.begin(), list.end()); }
  template <class T, size_t N>
  void add(const char* name, const std::array<T, N>& list) { array(name, list.begin(), list.end()); }
  void add(const char* name, const std::vector<bool>& list);

  /// A nested record written by `fn`.
  void record(const char* name, const std::function<void(Fields&)>& fn);

  /// The JSON text written so far, as an object ("{...}").
  std::string json() const { return "{" + out_ + "}"; }

  static std::string quote(const std::string& s);
  static std::string formatNumber(double v);

private:
  void key(const char* name);
  void number(double v) { out_ += formatNumber(v); }
  void string(const std::string& s) { out_ += quote(s); }
  template <class It>
  void array(const char* name, It begin, It end) {
    key(name);
    out_ += "[";
    bool first = true;
    for (It it = begin; it != end; ++it) {
      if (!first) out_ += ",";
      first = false;
      Fields element;
      element.add("", *it);
      out_ += element.out_.substr(3);  // drop the empty key `"":`
    }
    out_ += "]";
  }

  std::string out_;
  bool first_ = true;
};
