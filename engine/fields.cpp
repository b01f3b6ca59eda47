/*
 * Builds a JSON object in memory, one named value at a time, turning engine types into plain JSON
 * on the way. The add overloads write through slot(), with doubles, vectors and colours passing
 * through number() as well. Records and the elements of templated lists are written into a
 * temporary Fields, whose content is then moved into the outer one.
 */
#include "engine/fields.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/object.hpp"

using Json = nlohmann::ordered_json;

Fields::Fields() : value_(std::make_unique<Json>(Json::object())) {}
// Defined here because the header only forward-declares the JSON type, and unique_ptr needs it
// complete to delete it.
Fields::~Fields() = default;
Fields::Fields(Fields&&) noexcept = default;
Fields& Fields::operator=(Fields&&) noexcept = default;

// Adding a name twice overwrites the first value. The reference is good only until the next new
// name, since ordered_json keeps members in a vector that may move them.
Json& Fields::slot(const char* name) { return (*value_)[name]; }

// 0.1f widened to double is about 0.10000000149 and comes out as 0.1; 3.0 becomes the integer 3.
// The 1e15 limit keeps the cast within long long.
Json Fields::number(double v) {
  if (!std::isfinite(v)) return nullptr;
  if (v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<long long>(v);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return std::strtod(buf, nullptr);
}

std::string Fields::text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
std::string Fields::json() const { return text(*value_); }

void Fields::add(const char* name, bool v) { slot(name) = v; }
void Fields::add(const char* name, int v) { slot(name) = v; }
void Fields::add(const char* name, long v) { slot(name) = v; }
void Fields::add(const char* name, double v) { slot(name) = number(v); }
void Fields::add(const char* name, const std::string& v) { slot(name) = v; }
void Fields::add(const char* name, Vec2 v) { slot(name) = Json::array({number(v.x), number(v.y)}); }
void Fields::add(const char* name, Vec3 v) { slot(name) = Json::array({number(v.x), number(v.y), number(v.z)}); }
void Fields::add(const char* name, Color v) {
  slot(name) = Json::array({number(v.r), number(v.g), number(v.b), number(v.a)});
}
void Fields::add(const char* name, ObjectId v) {
  slot(name) = resolveObject(v) ? Json(v.index) : Json(nullptr);
}
void Fields::add(const char* name, const Object* v) { add(name, v ? v->id() : ObjectId{}); }
void Fields::add(const char* name, Sprite v) {
  if (v.valid() && v.id < SpriteSheet::global().count())
    slot(name) = SpriteSheet::global().info(v).name;
  else
    slot(name) = nullptr;
}
void Fields::add(const char* name, Sound v) {
  slot(name) = v.valid() ? Json("sound" + std::to_string(v.id)) : Json(nullptr);
}
void Fields::add(const char* name, const Template* v) { slot(name) = v ? Json(v->name) : Json(nullptr); }
void Fields::add(const char* name, const std::vector<bool>& list) {
  Json& a = slot(name) = Json::array();
  for (bool b : list) a.push_back(b);
}
void Fields::record(const char* name, const std::function<void(Fields&)>& fn) {
  Fields inner;
  fn(inner);
  slot(name) = std::move(*inner.value_);
}

void Fields::beginArray(const char* name) { slot(name) = Json::array(); }
// array() wrote the element under the empty name, so the value is taken from there and its wrapper
// object dropped.
void Fields::appendTo(const char* name, Fields& element) { slot(name).push_back(std::move((*element.value_)[""])); }
