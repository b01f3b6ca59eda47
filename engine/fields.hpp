#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
  Fields();
  ~Fields();
  Fields(Fields&&) noexcept;
  Fields& operator=(Fields&&) noexcept;

  void add(const char* name, bool v);
  void add(const char* name, int v);
  void add(const char* name, long v);
  void add(const char* name, float v) { add(name, double(v)); }
  void add(const char* name, double v);
  void add(const char* name, const std::string& v);
  void add(const char* name, const char* v) { add(name, std::string(v)); }
  void add(const char* name, Vec2 v);
  void add(const char* name, Vec3 v);
  void add(const char* name, Color v);
  void add(const char* name, ObjectId v);
  void add(const char* name, const Object* v);
  template <class T>
  void add(const char* name, const Ref<T>& v) { add(name, v.id().valid() && v.get() ? v.id() : ObjectId{}); }
  void add(const char* name, Sprite v);
  void add(const char* name, Sound v);
  void add(const char* name, const Template* v);

  template <class T>
  void add(const char* name, const std::vector<T>& list) { array(name, list.begin(), list.end()); }
  template <class T, size_t N>
  void add(const char* name, const std::array<T, N>& list) { array(name, list.begin(), list.end()); }
  void add(const char* name, const std::vector<bool>& list);

  /// A nested record written by `fn`.
  void record(const char* name, const std::function<void(Fields&)>& fn);

  /// The fields written so far, in the order written.
  const nlohmann::ordered_json& value() const { return *value_; }
  /// The same as compact JSON text ("{...}"); text that is not UTF-8 is replaced, never thrown on.
  std::string json() const;

  /// A number as the dump keeps it: whole numbers as integers, others to 6 significant digits, and
  /// anything not finite as null.
  static nlohmann::ordered_json number(double v);
  /// `value` as compact JSON text, replacing text that is not UTF-8.
  static std::string text(const nlohmann::ordered_json& value);

private:
  nlohmann::ordered_json& slot(const char* name);
  void beginArray(const char* name);
  void appendTo(const char* name, Fields& element);
  template <class It>
  void array(const char* name, It begin, It end) {
    beginArray(name);
    for (It it = begin; it != end; ++it) {
      Fields element;
      element.add("", *it);
      appendTo(name, element);
    }
  }

  std::unique_ptr<nlohmann::ordered_json> value_;
};
