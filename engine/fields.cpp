#include "engine/fields.hpp"

#include <cmath>
#include <cstdio>

#include "engine/object.hpp"

void Fields::key(const char* name) {
  if (!first_) out_ += ",";
  first_ = false;
  out_ += quote(name);
  out_ += ":";
}

std::string Fields::quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);
        }
    }
  }
  return out + "\"";
}

std::string Fields::formatNumber(double v) {
  if (!std::isfinite(v)) return "null";
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

void Fields::add(const char* name, Vec2 v) {
  key(name);
  out_ += "[" + formatNumber(v.x) + "," + formatNumber(v.y) + "]";
}
void Fields::add(const char* name, Vec3 v) {
  key(name);
  out_ += "[" + formatNumber(v.x) + "," + formatNumber(v.y) + "," + formatNumber(v.z) + "]";
}
void Fields::add(const char* name, Color v) {
  key(name);
  out_ += "[" + formatNumber(v.r) + "," + formatNumber(v.g) + "," + formatNumber(v.b) + "," + formatNumber(v.a) + "]";
}
void Fields::add(const char* name, ObjectId v) {
  key(name);
  out_ += resolveObject(v) ? std::to_string(v.index) : "null";
}
void Fields::add(const char* name, const Object* v) { add(name, v ? v->id() : ObjectId{}); }
void Fields::add(const char* name, Sprite v) {
  key(name);
  if (v.valid() && v.id < SpriteSheet::global().count())
    string(SpriteSheet::global().info(v).name);
  else
    out_ += "null";
}
void Fields::add(const char* name, Sound v) {
  key(name);
  std::string n = v.valid() ? "sound" + std::to_string(v.id) : "";
  if (n.empty()) out_ += "null";
  else string(n);
}
void Fields::add(const char* name, const std::vector<bool>& list) {
  key(name);
  out_ += "[";
  for (size_t i = 0; i < list.size(); ++i) out_ += (i ? "," : "") + std::string(list[i] ? "true" : "false");
  out_ += "]";
}
void Fields::record(const char* name, const std::function<void(Fields&)>& fn) {
  Fields inner;
  fn(inner);
  key(name);
  out_ += inner.json();
}
