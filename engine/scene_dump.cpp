/*
 * Turns the objects of a scene into JSON text and can write that text to disk. dumpScene resolves
 * the scene's object ids one by one, has objectOf build a JSON value for each and prints it on its
 * own line; writeSceneDump takes the finished text and writes it in one call. The JSON type keeps
 * keys in insertion order, so the order of assignments in objectOf is the order in the output.
 */
#include "engine/scene_dump.hpp"

#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"

using Json = nlohmann::ordered_json;

namespace {
// The key of the n-th component of a class on one object: "BoxCollider", "BoxCollider#2", ...
std::string componentKey(const Object& o, size_t index) {
  const auto& list = o.components();
  const std::string name = list[index]->className();
  int seen = 1;
  // Only earlier components count: in a list of A, B, A, index 0 gives "A" and index 2 gives
  // "A#2".
  for (size_t i = 0; i < index; ++i)
    if (name == list[i]->className()) ++seen;
  return seen == 1 ? name : name + "#" + std::to_string(seen);
}

Json objectOf(const Object& o) {
  Json out = Json::object();
  out["id"] = o.id().index;
  out["name"] = o.name;
  out["tag"] = o.tag;
  out["shown"] = o.shown();
  out["shownSelf"] = o.shownSelf();
  Vec3 p = o.position();
  Vec2 s = o.worldScale();
  out["x"] = Fields::number(p.x);
  out["y"] = Fields::number(p.y);
  out["z"] = Fields::number(p.z);
  out["sx"] = Fields::number(s.x);
  out["sy"] = Fields::number(s.y);
  Object* parent = o.parent();
  out["parent"] = parent ? Json(parent->id().index) : Json(nullptr);
  Json& children = out["children"] = Json::array();
  for (ObjectId c : o.childIds())
    if (resolveObject(c)) children.push_back(c.index);
  Json& components = out["components"] = Json::object();
  const auto& list = o.components();
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f;
    list[i]->fields(f);
    components[componentKey(o, i)] = f.value();
  }
  return out;
}
}  // namespace

std::string dumpScene(Scene& scene, long frame) {
  // Written as the frame of one object per line, so that a dump reads well in a diff.
  std::string out;
  out.reserve(256 + scene.objectCount() * 320);
  out += "{\"scene\": " + Fields::text(scene.name()) + ", \"frame\": " + std::to_string(frame) + ", \"objects\": [";
  bool first = true;
  for (ObjectId id : scene.objects()) {
    const Object* o = resolveObject(id);
    if (!o) continue;
    // The separator goes before an object, so ids that don't resolve leave no stray comma.
    out += first ? "\n" : ",\n";
    first = false;
    out += Fields::text(objectOf(*o));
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
  // Closing flushes what is still buffered, so a write error may only show here. It stands left of
  // && so that the file is closed even after a short write.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) Log::error("DUMP", "writing the scene dump to " + path + " failed");
  return ok;
}
