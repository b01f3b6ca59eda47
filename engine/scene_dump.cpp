#include "engine/scene_dump.hpp"

#include <cstdio>
#include <vector>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"

namespace {
void appendKey(std::string& out, const char* key) {
  out += '"';
  out += key;
  out += "\": ";
}

void appendNumber(std::string& out, const char* key, double v) {
  appendKey(out, key);
  out += Fields::formatNumber(v);
  out += ", ";
}

// The key of the n-th component of a class on one object: "BoxCollider", "BoxCollider#2", ...
std::string componentKey(const Object& o, size_t index) {
  const auto& list = o.components();
  const std::string name = list[index]->className();
  int seen = 1;
  for (size_t i = 0; i < index; ++i)
    if (name == list[i]->className()) ++seen;
  return seen == 1 ? name : name + "#" + std::to_string(seen);
}

void appendObject(std::string& out, const Object& o) {
  out += "{";
  appendKey(out, "id");
  out += std::to_string(o.id().index);
  out += ", ";
  appendKey(out, "name");
  out += Fields::quote(o.name);
  out += ", ";
  appendKey(out, "tag");
  out += Fields::quote(o.tag);
  out += ", ";
  appendKey(out, "shown");
  out += o.shown() ? "true, " : "false, ";
  appendKey(out, "shownSelf");
  out += o.shownSelf() ? "true, " : "false, ";
  Vec3 p = o.position();
  Vec2 s = o.worldScale();
  appendNumber(out, "x", p.x);
  appendNumber(out, "y", p.y);
  appendNumber(out, "z", p.z);
  appendNumber(out, "sx", s.x);
  appendNumber(out, "sy", s.y);
  appendKey(out, "parent");
  Object* parent = o.parent();
  out += parent ? std::to_string(parent->id().index) : "null";
  out += ", ";
  appendKey(out, "children");
  out += "[";
  bool first = true;
  for (ObjectId c : o.childIds()) {
    if (!resolveObject(c)) continue;
    if (!first) out += ", ";
    first = false;
    out += std::to_string(c.index);
  }
  out += "], ";
  appendKey(out, "components");
  out += "{";
  const auto& components = o.components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (i) out += ", ";
    out += Fields::quote(componentKey(o, i));
    out += ": ";
    Fields f;
    components[i]->fields(f);
    out += f.json();
  }
  out += "}}";
}
}  // namespace

std::string dumpScene(Scene& scene, long frame) {
  std::string out;
  out.reserve(256 + scene.objectCount() * 320);
  out += "{";
  appendKey(out, "scene");
  out += Fields::quote(scene.name());
  out += ", ";
  appendKey(out, "frame");
  out += std::to_string(frame);
  out += ", ";
  appendKey(out, "objects");
  out += "[";
  bool first = true;
  for (ObjectId id : scene.objects()) {
    const Object* o = resolveObject(id);
    if (!o) continue;
    out += first ? "\n" : ",\n";
    first = false;
    appendObject(out, *o);
  }
  out += "]}\n";
  return out;
}

bool writeSceneDump(Scene& scene, long frame, const std::string& path) {
  std::string text = dumpScene(scene, frame);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    Log::error("DUMP", "can't write the scene dump to " + path);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) Log::error("DUMP", "writing the scene dump to " + path + " failed");
  return ok;
}
