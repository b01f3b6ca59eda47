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
// Holds one reference that the fixture sets and one that is never set, so a dump shows both an id
// and a null.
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

// Added twice to the same object, with different numbers, to see how the dump keeps two components
// of one class apart.
class Marker : public Component {
public:
  int n = 0;
  explicit Marker(int n_) : n(n_) {}
  const char* className() const override { return "Marker"; }
  void fields(Fields& f) const override { f.add("n", n); }
};

// The text is parsed back and compared by value, so most tests don't depend on its spacing or
// number format.
Json parsedDump(Scene& s, long frame) { return parseJson(dumpScene(s, frame)); }

// Every object entry has the keys of the form with their types, and parents and children agree.
void expectWellFormed(Json& dump) {
  ASSERT_TRUE(dump.is_object());
  EXPECT_TRUE(dump["scene"].is_string());
  EXPECT_TRUE(dump["frame"].is_number());
  ASSERT_TRUE(dump["objects"].is_array());
  // The pointers lead into the dump itself, so the dump must not be changed while this map is in
  // use.
  std::map<long, Json*> byId;
  for (Json& o : dump["objects"]) {
    ASSERT_TRUE(o.is_object());
    for (const char* key : {"id", "x", "y", "z", "sx", "sy"}) EXPECT_TRUE(o[key].is_number()) << key;
    for (const char* key : {"name", "tag"}) EXPECT_TRUE(o[key].is_string()) << key;
    for (const char* key : {"shown", "shownSelf"}) EXPECT_TRUE(o[key].is_boolean()) << key;
    EXPECT_TRUE(o["parent"].is_number() || o["parent"].is_null());
    ASSERT_TRUE(o["children"].is_array());
    ASSERT_TRUE(o["components"].is_object());
    for (auto& [name, fields] : o["components"].items()) EXPECT_TRUE(fields.is_object()) << name;
    // emplace reports false when the id is already a key, which is how a duplicate is caught.
    EXPECT_TRUE(byId.emplace(long(o["id"].get<double>()), &o).second) << "ids are unique";
  }
  // A second pass is needed because an entry may name a child that comes later in the list; every
  // id has to be known first.
  for (auto& [id, o] : byId) {
    if ((*o)["parent"].is_number()) {
      auto parent = byId.find(long((*o)["parent"].get<double>()));
      ASSERT_NE(parent, byId.end()) << "the parent is in the dump";
      bool listed = false;
      // The |= keeps an earlier match when later children differ.
      for (Json& c : (*parent->second)["children"]) listed |= long(c.get<double>()) == id;
      EXPECT_TRUE(listed) << "the parent lists object " << id;
    }
    // The loop goes the other way, from parent to child. With the check above it rules out a link
    // that only one side knows of.
    for (Json& c : (*o)["children"]) {
      auto child = byId.find(long(c.get<double>()));
      ASSERT_NE(child, byId.end());
      EXPECT_EQ((*child->second)["parent"].get<double>(), double(id));
    }
  }
}

// Gives the first entry of that name in dump order, or nullptr when there is none. The pointer is
// good only as long as the dump lives.
Json* entryNamed(Json& dump, const std::string& name) {
  for (Json& o : dump["objects"])
    if (o["name"].get<std::string>() == name) return &o;
  return nullptr;
}

// Builds one small scene that covers the cases the tests need: a scaled parent with a mirrored
// child, a hidden parent, a text, and references between objects.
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
      // In the world this child stands at x = 1 + 2 * 1 = 3 and y = 2, with scales of 2 * -1 = -2
      // and 2 * 1 = 2.
      child.setLocalPosition({1, 0, 0.5f});
      child.setLocalScale({-1, 1});
      Object& hidden = s.create("Hidden");
      s.create("Inside", &hidden);
      // Only the parent is hidden. "Inside" keeps its own flag, so its two flags differ in the
      // dump.
      hidden.hide();
      // The canvas comes into being when it is first asked for, which is why the expected order
      // has "Canvas" right before "Label".
      Object& label = s.create("Label", &s.canvas());
      label.add<UiRect>();
      // The quotes and the line break would spoil the JSON if the dump did not escape them.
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
  EXPECT_EQ(dump["scene"].get<std::string>(), "Test");
  EXPECT_EQ(dump["frame"].get<double>(), 60);
  // The keys of the scene and of an entry come in the documented order.
  std::vector<std::string> top;
  // The parsed object keeps its keys in the order of the text, so their order can be checked as
  // well as their names.
  for (auto& [k, v] : dump.items()) top.push_back(k);
  EXPECT_EQ(top, (std::vector<std::string>{"scene", "frame", "objects"}));
  std::vector<std::string> keys;
  for (auto& [k, v] : dump["objects"][0].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "tag", "shown", "shownSelf", "x", "y", "z", "sx", "sy",
                                            "parent", "children", "components"}));

  const auto& order = scene->objects();
  ASSERT_EQ(dump["objects"].size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    // The id in the dump is the object's index in the scene, the same number that parents,
    // children and references use.
    EXPECT_EQ(dump["objects"][i]["id"].get<double>(), double(order[i].index));
    EXPECT_EQ(dump["objects"][i]["name"].get<std::string>(), resolveObject(order[i])->name);
  }
  std::vector<std::string> names;
  for (Json& o : dump["objects"]) names.push_back(o["name"].get<std::string>());
  EXPECT_EQ(names, (std::vector<std::string>{"Root", "Child", "Hidden", "Inside", "Canvas", "Label", "Pointer"}));
}

// The fixture sets local values, and the dump must give the values after the parent's offset and
// scale.
TEST_F(SceneDump, PositionsAndScalesAreWorldValues) {
  Json dump = parsedDump(*scene, 0);
  Json* root = entryNamed(dump, "Root");
  Json* child = entryNamed(dump, "Child");
  ASSERT_TRUE(root && child);
  EXPECT_EQ((*root)["tag"].get<std::string>(), "block");
  EXPECT_EQ((*child)["tag"].get<std::string>(), "Untagged");
  EXPECT_TRUE((*root)["parent"].is_null());
  EXPECT_EQ((*child)["parent"].get<double>(), (*root)["id"].get<double>());
  ASSERT_EQ((*root)["children"].size(), 1u);
  EXPECT_EQ((*root)["children"][0].get<double>(), (*child)["id"].get<double>());

  Object& c = h.get("Child");
  EXPECT_NEAR((*child)["x"].get<double>(), c.position().x, 1e-5);
  EXPECT_NEAR((*child)["y"].get<double>(), c.position().y, 1e-5);
  // The depth is the child's own 0.5, as the parent adds 0 and its scale has only x and y.
  EXPECT_NEAR((*child)["z"].get<double>(), 0.5, 1e-6);
  EXPECT_NEAR((*child)["x"].get<double>(), 3, 1e-5) << "the parent's scale and offset apply";
  EXPECT_NEAR((*child)["sx"].get<double>(), -2, 1e-6) << "a mirrored child of a scaled parent";
  EXPECT_NEAR((*child)["sy"].get<double>(), 2, 1e-6);
}

TEST_F(SceneDump, HiddenObjectsAreIncludedWithBothShownFlags) {
  Json dump = parsedDump(*scene, 0);
  Json* hidden = entryNamed(dump, "Hidden");
  Json* inside = entryNamed(dump, "Inside");
  ASSERT_TRUE(hidden && inside);
  EXPECT_FALSE((*hidden)["shown"].get<bool>());
  EXPECT_FALSE((*hidden)["shownSelf"].get<bool>());
  EXPECT_FALSE((*inside)["shown"].get<bool>()) << "hidden through its parent";
  // "shown" takes the parents into account, while "shownSelf" is the object's own flag and stays
  // true under a hidden parent.
  EXPECT_TRUE((*inside)["shownSelf"].get<bool>());
  EXPECT_TRUE((*entryNamed(dump, "Root"))["shown"].get<bool>());
}

TEST_F(SceneDump, ComponentsShowTheirFieldsTextAndReferences) {
  Json dump = parsedDump(*scene, 0);
  Json& label = (*entryNamed(dump, "Label"))["components"];
  EXPECT_EQ(label["Text"]["text"].get<std::string>(), "Say \"hi\"\nnow");
  EXPECT_TRUE(label["UiRect"]["size"].is_array());

  Json& p = (*entryNamed(dump, "Pointer"))["components"];
  std::vector<std::string> keys;
  for (auto& [k, v] : p.items()) keys.push_back(k);
  // The first component of a class takes the plain class name as its key and the second adds "#2";
  // with equal keys one would hide the other.
  EXPECT_EQ(keys, (std::vector<std::string>{"Pointer", "Marker", "Marker#2"}));
  EXPECT_EQ(p["Marker"]["n"].get<double>(), 1);
  EXPECT_EQ(p["Marker#2"]["n"].get<double>(), 2);
  EXPECT_EQ(p["Pointer"]["target"].get<double>(), (*entryNamed(dump, "Child"))["id"].get<double>());
  EXPECT_TRUE(p["Pointer"]["nothing"].is_null());

  // Once its target is gone, the reference reads null and the object leaves the dump.
  scene->remove(h.get("Child"));
  // One frame runs between the removal and the next dump, so the check says nothing about what a
  // dump within the same frame would hold.
  h.frames(1);
  Json after = parsedDump(*scene, 1);
  expectWellFormed(after);
  EXPECT_EQ(entryNamed(after, "Child"), nullptr);
  EXPECT_TRUE((*entryNamed(after, "Pointer"))["components"]["Pointer"]["target"].is_null());
  EXPECT_EQ((*entryNamed(after, "Root"))["children"].size(), 0u);
}

TEST_F(SceneDump, TextCutInsideALetterStillDumps) {
  // A text limit can cut a two-byte letter in half; the dump replaces the broken byte and stays JSON.
  h.get("Label").get<Text>()->text = "caf\xc3";
  Json dump = parsedDump(*scene, 0);
  EXPECT_EQ((*entryNamed(dump, "Label"))["components"]["Text"]["text"].get<std::string>(), "caf\xef\xbf\xbd");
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
  // The file must match the returned text byte for byte, which is why it is opened in binary mode.
  EXPECT_EQ(text, dumpScene(*scene, 7));
  std::remove(path.c_str());
  Log::setQuiet(true);
  // The folder doesn't exist, so the file can't be opened. The log is quiet for this call, yet the
  // last line can still be read from it afterwards.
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
      // The blocks form 75 rows of 100, each 1.6 apart.
      b.setLocalPosition({1.6f * float(i % 100), -1.6f * float(i / 100), 0});
    }
  });
  Json dump = parsedDump(s, 0);
  expectWellFormed(dump);
  // The one extra entry is "World". No canvas is added, since nothing asked for one.
  EXPECT_EQ(dump["objects"].size(), size_t(kBlocks) + 1);
  EXPECT_EQ(dump["objects"][0]["children"].size(), size_t(kBlocks));
  // "World" is entry 0, so entry 7500 is the block made with i = 7499, in column 99: 99 * 1.6 =
  // 158.4.
  EXPECT_NEAR(dump["objects"][kBlocks]["x"].get<double>(), 1.6 * 99, 1e-3);
}
