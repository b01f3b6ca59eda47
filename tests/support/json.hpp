#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// A small JSON reader for tests that check the scene dump: values keep their members in file order.
struct Json {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<Json> items;                             ///< an array's elements
  std::vector<std::pair<std::string, Json>> members;   ///< an object's members, in order

  /// The whole text as one value; nullopt (and `error`, with the byte offset) when it is not JSON.
  static std::optional<Json> parse(const std::string& text, std::string* error = nullptr);

  bool isNull() const { return type == Type::Null; }
  bool isBool() const { return type == Type::Bool; }
  bool isNumber() const { return type == Type::Number; }
  bool isString() const { return type == Type::String; }
  bool isArray() const { return type == Type::Array; }
  bool isObject() const { return type == Type::Object; }

  /// The member `key` of an object, or nullptr.
  const Json* find(const std::string& key) const;
  bool has(const std::string& key) const { return find(key) != nullptr; }
  /// The member `key`, or a null value when missing.
  const Json& operator[](const std::string& key) const;
  /// The i-th element of an array, or a null value out of range.
  const Json& operator[](size_t i) const;
  size_t size() const { return isArray() ? items.size() : members.size(); }
};
