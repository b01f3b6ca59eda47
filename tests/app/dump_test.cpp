// The scene dump: its JSON form, every object in creation order, hierarchy, fields and references.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "engine/scene_dump.hpp"
#include "engine/ui.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/json.hpp"

namespace {
class Pointer : public Component {
public:
  ObjectRef target;
  ObjectRef nothing;
  const char* className() const override { return "Pointer"; }
  void fields(Fields& f) const override {
    f.add("target", target);
    f.add("nothing", nothing);
  }
};

class Marker : public Component {
public:
  int n = 0;
  explicit Marker(int n_) : n(n_) {}
  const char* className() const override { return "Marker"; }
  void fields(Fields& f) const override { f.add("n", n); }
};

Json parsedDump(Scene& s, long frame) {
  std::string text = dumpScene(s, frame);
  std::string error;
  std::optional<Json> json = Json::parse(text, &error);
  EXPECT_TRUE(json) << error;
  return json ? *json : Json{};
}

// Every object entry has the keys of the form with their types, and parents and children agree.
void expectWellFormed(const Json& dump) {
  ASSERT_TRUE(dump.isObject());
  EXPECT_TRUE(dump["scene"].isString());
  EXPECT_TRUE(dump["frame"].isNumber());
  ASSERT_TRUE(dump["objects"].isArray());
  std::map<long, const Json*> byId;
  for (const Json& o : dump["objects"].items) {
    ASSERT_TRUE(o.isObject());
    for (const char* key : {"id", "x", "y", "z", "sx", "sy"}) EXPECT_TRUE(o[key].isNumber()) << key;
    for (const char* key : {"name", "tag"}) EXPECT_TRUE(o[key].isString()) << key;
    for (const char* key : {"shown", "shownSelf"}) EXPECT_TRUE(o[key].isBool()) << key;
    EXPECT_TRUE(o["parent"].isNumber() || o["parent"].isNull());
    ASSERT_TRUE(o["children"].isArray());
    ASSERT_TRUE(o["components"].isObject());
    for (auto& [name, fields] : o["components"].members) EXPECT_TRUE(fields.isObject()) << name;
    EXPECT_TRUE(byId.emplace(long(o["id"].number), &o).second) << "ids are unique";
  }
  for (auto& [id, o] : byId) {
    if ((*o)["parent"].isNumber()) {
      auto parent = byId.find(long((*o)["parent"].number));
      ASSERT_NE(parent, byId.end()) << "the parent is in the dump";
      bool listed = false;
      for (const Json& c : (*parent->second)["children"].items) listed |= long(c.number) == id;
      EXPECT_TRUE(listed) << "the parent lists object " << id;
    }
    for (const Json& c : (*o)["children"].items) {
      auto child = byId.find(long(c.number));
      ASSERT_NE(child, byId.end());
      EXPECT_EQ((*child->second)["parent"].number, double(id));
    }
  }
}

const Json* entryNamed(const Json& dump, const std::string& name) {
  for (const Json& o : dump["objects"].items)
    if (o["name"].string == name) return &o;
  return nullptr;
}

struct SceneDump : ::testing::Test {
  Harness h;
  Pointer* pointer = nullptr;
  Scene* scene = nullptr;
  void SetUp() override {
    scene = &h.build([this](Scene& s) {
      Object& root = s.create("Root");
      root.tag = "block";
      root.setLocalPosition({1, 2, 0});
      root.setLocalScale({2, 2});
      Object& child = s.create("Child", &root);
      child.setLocalPosition({1, 0, 0.5f});
      child.setLocalScale({-1, 1});
      Object& hidden = s.create("Hidden");
      s.create("Inside", &hidden);
      hidden.hide();
      Object& label = s.create("Label", &s.canvas());
      label.add<UiRect>();
      label.add<Text>("Say \"hi\"\nnow");
      Object& p = s.create("Pointer");
      pointer = &p.add<Pointer>();
      pointer->target = child;
      p.add<Marker>(1);
      p.add<Marker>(2);
    });
  }
};
}  // namespace

TEST_F(SceneDump, ListsEveryObjectInCreationOrderWithTheWholeForm) {
  Json dump = parsedDump(*scene, 60);
  expectWellFormed(dump);
  EXPECT_EQ(dump["scene"].string, "Test");
  EXPECT_EQ(dump["frame"].number, 60);
  // The keys of the scene and of an entry come in the documented order.
  std::vector<std::string> top;
  for (auto& [k, v] : dump.members) top.push_back(k);
  EXPECT_EQ(top, (std::vector<std::string>{"scene", "frame", "objects"}));
  std::vector<std::string> keys;
  for (auto& [k, v] : dump["objects"][0].members) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "tag", "shown", "shownSelf", "x", "y", "z", "sx", "sy",
                                            "parent", "children", "components"}));

  const auto& order = scene->objects();
  ASSERT_EQ(dump["objects"].size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(dump["objects"][i]["id"].number, double(order[i].index));
    EXPECT_EQ(dump["objects"][i]["name"].string, resolveObject(order[i])->name);
  }
  std::vector<std::string> names;
  for (const Json& o : dump["objects"].items) names.push_back(o["name"].string);
  EXPECT_EQ(names, (std::vector<std::string>{"Root", "Child", "Hidden", "Inside", "Canvas", "Label", "Pointer"}));
}

TEST_F(SceneDump, PositionsAndScalesAreWorldValues) {
  Json dump = parsedDump(*scene, 0);
  const Json* root = entryNamed(dump, "Root");
  const Json* child = entryNamed(dump, "Child");
  ASSERT_TRUE(root && child);
  EXPECT_EQ((*root)["tag"].string, "block");
  EXPECT_EQ((*child)["tag"].string, "Untagged");
  EXPECT_EQ((*root)["parent"].type, Json::Type::Null);
  EXPECT_EQ((*child)["parent"].number, (*root)["id"].number);
  ASSERT_EQ((*root)["children"].size(), 1u);
  EXPECT_EQ((*root)["children"][0].number, (*child)["id"].number);

  Object& c = h.get("Child");
  EXPECT_NEAR((*child)["x"].number, c.position().x, 1e-5);
  EXPECT_NEAR((*child)["y"].number, c.position().y, 1e-5);
  EXPECT_NEAR((*child)["z"].number, 0.5, 1e-6);
  EXPECT_NEAR((*child)["x"].number, 3, 1e-5) << "the parent's scale and offset apply";
  EXPECT_NEAR((*child)["sx"].number, -2, 1e-6) << "a mirrored child of a scaled parent";
  EXPECT_NEAR((*child)["sy"].number, 2, 1e-6);
}

TEST_F(SceneDump, HiddenObjectsAreIncludedWithBothShownFlags) {
  Json dump = parsedDump(*scene, 0);
  const Json* hidden = entryNamed(dump, "Hidden");
  const Json* inside = entryNamed(dump, "Inside");
  ASSERT_TRUE(hidden && inside);
  EXPECT_FALSE((*hidden)["shown"].boolean);
  EXPECT_FALSE((*hidden)["shownSelf"].boolean);
  EXPECT_FALSE((*inside)["shown"].boolean) << "hidden through its parent";
  EXPECT_TRUE((*inside)["shownSelf"].boolean);
  EXPECT_TRUE((*entryNamed(dump, "Root"))["shown"].boolean);
}

TEST_F(SceneDump, ComponentsShowTheirFieldsTextAndReferences) {
  Json dump = parsedDump(*scene, 0);
  const Json& label = (*entryNamed(dump, "Label"))["components"];
  EXPECT_EQ(label["Text"]["text"].string, "Say \"hi\"\nnow");
  EXPECT_TRUE(label["UiRect"]["size"].isArray());

  const Json& p = (*entryNamed(dump, "Pointer"))["components"];
  std::vector<std::string> keys;
  for (auto& [k, v] : p.members) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"Pointer", "Marker", "Marker#2"}));
  EXPECT_EQ(p["Marker"]["n"].number, 1);
  EXPECT_EQ(p["Marker#2"]["n"].number, 2);
  EXPECT_EQ(p["Pointer"]["target"].number, (*entryNamed(dump, "Child"))["id"].number);
  EXPECT_TRUE(p["Pointer"]["nothing"].isNull());

  // Once its target is gone, the reference reads null and the object leaves the dump.
  scene->remove(h.get("Child"));
  h.frames(1);
  Json after = parsedDump(*scene, 1);
  expectWellFormed(after);
  EXPECT_EQ(entryNamed(after, "Child"), nullptr);
  EXPECT_TRUE((*entryNamed(after, "Pointer"))["components"]["Pointer"]["target"].isNull());
  EXPECT_EQ((*entryNamed(after, "Root"))["children"].size(), 0u);
}

TEST_F(SceneDump, WritesTheDumpToAFileAndReportsAFailedWrite) {
  std::string path = ::testing::TempDir() + "dump_test.json";
  ASSERT_TRUE(writeSceneDump(*scene, 7, path));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  EXPECT_EQ(text, dumpScene(*scene, 7));
  std::remove(path.c_str());
  Log::setQuiet(true);
  EXPECT_FALSE(writeSceneDump(*scene, 7, "/nonexistent/dir/d.json"));
  Log::setQuiet(false);
  EXPECT_NE(Log::lastLine().find("/nonexistent/dir/d.json"), std::string::npos);
}

TEST(SceneDumpLarge, AWorldSizedSceneDumpsWhole) {
  Harness h;
  constexpr int kBlocks = 7500;
  Scene& s = h.build([](Scene& s) {
    Object& world = s.create("World");
    for (int i = 0; i < kBlocks; ++i) {
      Object& b = s.create("wood(Clone)", &world);
      b.tag = "block";
      b.setLocalPosition({1.6f * float(i % 100), -1.6f * float(i / 100), 0});
    }
  });
  Json dump = parsedDump(s, 0);
  expectWellFormed(dump);
  EXPECT_EQ(dump["objects"].size(), size_t(kBlocks) + 1);
  EXPECT_EQ(dump["objects"][0]["children"].size(), size_t(kBlocks));
  EXPECT_NEAR(dump["objects"][kBlocks]["x"].number, 1.6 * 99, 1e-3);
}
