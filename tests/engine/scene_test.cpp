// The object, template, hierarchy, removal and scene-switching rules of the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_loop.hpp"
#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "tests/support/harness.hpp"

namespace {
// Points at the running test's log. It is null outside a test, and note() then drops the entry.
std::vector<std::string>* journal = nullptr;

// Writes every handler call into the journal as "<tag>.<handler>".
class Probe : public Component {
public:
  std::string tag;
  int preset = 0;
  // Copy of `preset` taken in created(); it stays -1 until creation has run, which tells "not
  // created" from "created with preset 0".
  int seenAtCreation = -1;
  explicit Probe(std::string t = "p") : tag(std::move(t)) {}
  const char* className() const override { return "Probe"; }
  void note(const char* what) {
    if (journal) journal->push_back(tag + "." + what);
  }
  void created() override {
    seenAtCreation = preset;
    note("created");
  }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixed"); }
  void lateUpdate() override { note("late"); }
};

// Members are destroyed in reverse order, so the harness and its objects outlive `log`. TearDown
// therefore unhooks the journal before either goes.
struct SceneTest : ::testing::Test {
  Harness h;
  std::vector<std::string> log;
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  bool contains(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
  // Position of the first matching entry, or -1 when there is none.
  int indexOf(const std::string& entry) const {
    auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : int(it - log.begin());
  }
};

// The build callback gives the instance a Probe tagged "clone", so its journal entries read
// "clone.created" and so on.
Template probeTemplate() {
  Template t;
  t.name = "thing";
  t.tag = "block";
  t.build = [](Object& o) { o.add<Probe>("clone"); };
  return t;
}
}  // namespace

TEST_F(SceneTest, InstantiateCreatesHiddenCloneThatIsCreatedOnFirstShowSeeingPresetFields) {
  Scene& s = h.build([](Scene&) {});
  Template t = probeTemplate();
  Object& o = s.instantiate(t, Vec3(1.6f, -3.2f, 0));
  EXPECT_EQ(o.name, "thing(Clone)");
  EXPECT_EQ(o.tag, "block");
  EXPECT_FALSE(o.shown());
  EXPECT_EQ(o.parent(), nullptr);
  EXPECT_FLOAT_EQ(o.localRotation(), 0);
  EXPECT_FALSE(contains("clone.created"));

  // The clone is still hidden, so created() has not run and will pick up this value at the first
  // show().
  o.get<Probe>()->preset = 42;
  o.show();
  EXPECT_TRUE(contains("clone.created"));
  EXPECT_EQ(o.get<Probe>()->seenAtCreation, 42);

  // Hiding and showing again does not create twice.
  o.hide();
  o.show();
  EXPECT_EQ(std::count(log.begin(), log.end(), "clone.created"), 1);
}

TEST_F(SceneTest, SceneObjectsAreCreatedInBuildOrderAfterTheBuilderAndStartBeforeTheirFirstFrame) {
  h.build([](Scene& s) {
    Object& a = s.create("a");
    a.add<Probe>("a");
    Object& b = s.create("b");
    b.add<Probe>("b");
    a.get<Probe>()->preset = 7;  // set after b was built: still seen by a's creation
    Object& hidden = s.create("hidden");
    hidden.add<Probe>("hidden");
    hidden.hide();
  });
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "a.created");
  EXPECT_EQ(log[1], "b.created");
  EXPECT_EQ(h.get("a").get<Probe>()->seenAtCreation, 7);
  EXPECT_FALSE(contains("hidden.created"));
  EXPECT_FALSE(contains("a.start"));

  h.frames(1);
  EXPECT_LT(indexOf("a.start"), indexOf("a.update"));
  // b starts before a updates, although a comes first in build order: all starts of a frame are
  // done before its updates begin.
  EXPECT_LT(indexOf("b.start"), indexOf("a.update"));
  EXPECT_FALSE(contains("hidden.start"));
}

TEST_F(SceneTest, FrameOrderIsFixedStepsThenStartThenUpdateThenLateUpdate) {
  h.build([](Scene& s) { s.create("a").add<Probe>("a"); });
  h.frames(1, 0.02f);
  std::vector<std::string> expected = {"a.created", "a.start", "a.update", "a.late"};
  // A first frame of 0.02 s runs one fixed step before start: the component has not started yet, so
  // its fixedUpdate waits for the next frame.
  EXPECT_EQ(log, expected);
  log.clear();
  h.frames(1, 0.02f);
  // The step skipped in the first frame is not made up for: this frame has one fixed step, and
  // start does not run again.
  EXPECT_EQ(log, (std::vector<std::string>{"a.fixed", "a.update", "a.late"}));
}

TEST_F(SceneTest, HierarchyComposesTransformsAndNegativeScaleMirrors) {
  Scene& s = h.build([](Scene&) {});
  Object& parent = s.create("parent");
  parent.setLocalPosition({10, 5, 1});
  parent.setLocalScale({-2, 1});
  Object& child = s.create("child", &parent);
  child.setLocalPosition({1, 1, 2});
  // Parent position plus scale times local position: x = 10 + (-2)(1) = 8, y = 5 + (1)(1) = 6; z =
  // 1 + 2 = 3.
  Vec3 p = child.position();
  EXPECT_FLOAT_EQ(p.x, 8);  // mirrored: +1 local is 2 units to the left
  EXPECT_FLOAT_EQ(p.y, 6);
  EXPECT_FLOAT_EQ(p.z, 3);
  EXPECT_FLOAT_EQ(child.worldScale().x, -2);

  // Setting a world position solves for the local one: x = (4 - 10) / -2 = 3 and y = (7 - 5) / 1 =
  // 2.
  child.setPosition(Vec3(4, 7, 0));
  EXPECT_FLOAT_EQ(child.localPosition().x, 3);
  EXPECT_FLOAT_EQ(child.localPosition().y, 2);

  // Re-parenting keeps the world position.
  Object& other = s.create("other");
  other.setLocalPosition({-3, 0, 0});
  // The new parent sits at x = -3, so the local x has to become 7 to keep the world x at 4. The
  // conversion there and back is why the checks allow a small error.
  child.setParent(&other);
  EXPECT_NEAR(child.position().x, 4, 1e-5);
  EXPECT_NEAR(child.position().y, 7, 1e-5);
  EXPECT_EQ(parent.childCount(), 0);
  EXPECT_EQ(other.child(0), &child);
}

TEST_F(SceneTest, ChildrenAreShownOnlyWhenEveryAncestorIs) {
  Scene& s = h.build([](Scene&) {});
  Object& root = s.create("root");
  Object& mid = s.create("mid", &root);
  Object& leaf = s.create("leaf", &mid);
  root.hide();
  EXPECT_FALSE(leaf.shown());
  // shownSelf() reports the object's own flag, which hiding an ancestor leaves alone; shown()
  // takes the whole chain into account.
  EXPECT_TRUE(leaf.shownSelf());
  root.show();
  EXPECT_TRUE(leaf.shown());
  mid.hide();
  EXPECT_FALSE(leaf.shown());
  EXPECT_TRUE(root.shown());
}

TEST_F(SceneTest, RemovalIsDeferredTakesChildrenAndHandlesReadNullAfterwards) {
  Scene& s = h.build([](Scene&) {});
  Object& root = s.create("root");
  Object& child = s.create("child", &root);
  Probe& probe = child.add<Probe>("child");
  ObjectRef rootRef(root), childRef(child);
  Ref<Probe> probeRef(probe);

  // The mark reaches the whole subtree at once, while the objects stay alive and can still be
  // found until the frame below clears them away.
  s.remove(root);
  EXPECT_TRUE(root.removing());
  EXPECT_TRUE(child.removing());
  EXPECT_EQ(s.findAny("child"), &child);  // still answers until the end of the phase
  EXPECT_TRUE(childRef);

  h.frames(1);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(s.findAny("child"), nullptr);
  EXPECT_EQ(s.objectCount(), 0u);
}

TEST_F(SceneTest, AStaleHandleNeverResolvesToALaterObject) {
  Scene& s = h.build([](Scene&) {});
  std::vector<ObjectRef> old;
  for (int i = 0; i < 100; ++i) old.push_back(ObjectRef(s.create("x")));
  for (auto& r : old) s.remove(*r);
  h.frames(1);
  // So many new objects make it likely that freed storage is used again. A handle that remembered
  // only a place, and not which object held it, would then resolve to one of these.
  for (int i = 0; i < 10000; ++i) s.create("y");
  for (auto& r : old) EXPECT_FALSE(r);
}

namespace {
struct Counter : Component {
  static int survivors;  // class-wide: must survive scene changes
  const char* className() const override { return "Counter"; }
};
int Counter::survivors = 0;
}  // namespace

TEST_F(SceneTest, ScenesSwitchByNameAndNumberAtTheEndOfTheFrame) {
  auto& loop = GameLoop::get();
  loop.defineScene("One", 0, [](Scene& s) { s.create("inOne"); });
  loop.defineScene("Two", 1, [](Scene& s) { s.create("inTwo"); });
  // loadNow() switches at once, unlike SceneManager::load(), which waits for the end of the frame.
  ASSERT_TRUE(loop.loadNow("One"));
  // A handle into scene One; it must read null once that scene has been replaced.
  ObjectRef kept(loop.scene()->findAny("inOne"));
  Counter::survivors = 5;

  SceneManager::load(1);
  EXPECT_EQ(SceneManager::activeName(), "One");  // not before the frame ends
  h.frames(1);
  EXPECT_EQ(SceneManager::activeName(), "Two");
  EXPECT_NE(loop.scene()->findAny("inTwo"), nullptr);
  EXPECT_FALSE(kept);
  EXPECT_EQ(Counter::survivors, 5);

  SceneManager::load("One");
  h.frames(1);
  EXPECT_EQ(SceneManager::activeName(), "One");
  // An unknown name is refused with false.
  EXPECT_FALSE(loop.loadNow("Nowhere"));
}

TEST(FixedStepper, StepsOfTwoHundredthsUnderTheTimeScale) {
  struct Case {
    float frame;
    int frames;
    int expectedSteps;
  } cases[] = {
      {1.0f / 60, 60, 50},   // a second at 60 fps: 50 steps
      {0.05f, 20, 50},       // a second at 20 fps
      {0.02f, 3, 3},
      {0.0f, 100, 0},        // time scale 0: no steps
      {10.0f, 1, Time::maximumFixedSteps},  // capped
  };
  for (const Case& c : cases) {
    // A new stepper per case, so no leftover time passes from one case to the next.
    FixedStepper s;
    int total = 0;
    // A frame of 1/60 s is shorter than a step of 0.02 s, so reaching 50 steps in a second depends
    // on the stepper carrying the unused time over to the next frame.
    for (int i = 0; i < c.frames; ++i) total += s.steps(c.frame);
    // Summing float frame times can leave the total just under a step boundary, so one step either
    // way is accepted.
    EXPECT_NEAR(total, c.expectedSteps, 1) << "frame " << c.frame;
  }
}

TEST_F(SceneTest, TimeScaleZeroStopsFixedStepsAndGameTime) {
  h.build([](Scene& s) { s.create("a").add<Probe>("a"); });
  // The first frame gets the component started; fixed steps are held back from one that has not
  // started.
  h.frames(1);
  Time::setTimeScale(0);
  log.clear();
  double before = Time::time();
  h.frames(30);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.fixed"), 0);
  // Updates go on once per frame at time scale 0; only game time and the fixed steps stop.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.update"), 30);
  EXPECT_DOUBLE_EQ(Time::time(), before);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  Time::setTimeScale(0.5f);
  log.clear();
  // 50 frames of 0.02 s at half speed are 0.5 s of game time, and 0.5 / 0.02 = 25.
  h.frames(50, 0.02f);  // 0.5 s of game time: 25 steps
  EXPECT_NEAR(std::count(log.begin(), log.end(), "a.fixed"), 25, 1);
}

TEST_F(SceneTest, TheNthComponentOfAKindCountsOnlyThatKindInOrder) {
  Scene& s = h.build([](Scene&) {});
  Object& o = s.create("thing");
  Probe& first = o.add<Probe>("a");
  struct Other : Component {
    const char* className() const override { return "Other"; }
  };
  o.add<Other>();
  Probe& second = o.add<Probe>("b");
  EXPECT_EQ(o.getNth<Probe>(0), &first);
  EXPECT_EQ(o.getNth<Probe>(1), &second) << "another kind between them is not counted";
  EXPECT_EQ(o.getNth<Probe>(2), nullptr);
  EXPECT_EQ(o.getAll<Probe>(), (std::vector<Probe*>{o.getNth<Probe>(0), o.getNth<Probe>(1)}));
}

namespace {
// Has work only after the frame's update: it must never be asked for an update, fixed step or animation.
class LateOnly : public Component {
public:
  std::string tag;
  explicit LateOnly(std::string t) : tag(std::move(t)) {}
  const char* className() const override { return "LateOnly"; }
  void lateUpdate() override {
    if (journal) journal->push_back(tag + ".late");
  }
};
struct Idle : Component {
  const char* className() const override { return "Idle"; }
};
}  // namespace

// A frame walks only the components with work in each phase; an object that had none and gets a
// working component, or is shown again, takes its place in creation order, not at the end.
TEST_F(SceneTest, EachPhaseKeepsCreationOrderAsComponentsComeAndObjectsShow) {
  Scene& s = h.build([](Scene& s) {
    s.create("a").add<Probe>("a");
    s.create("idle").add<Idle>();
    s.create("late").add<LateOnly>("l");
    Object& hidden = s.create("hidden");
    hidden.add<Probe>("h");
    hidden.hide();
    s.create("c").add<Probe>("c");
  });
  h.frames(3, 0.02f);  // the idle components have been asked once and have left the phases
  log.clear();
  h.frames(1, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.fixed", "c.fixed", "a.update", "c.update", "a.late", "l.late", "c.late"}));

  s.findAny("idle")->add<Probe>("i");
  s.findAny("hidden")->show();
  h.frames(1, 0.02f);  // the new and the shown components start
  log.clear();
  h.frames(1, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.fixed", "i.fixed", "h.fixed", "c.fixed", "a.update", "i.update",
                                           "h.update", "c.update", "a.late", "i.late", "l.late", "h.late", "c.late"}));

  // Removed objects leave every phase; the rest keep their order.
  s.remove(*s.findAny("a"));
  s.remove(*s.findAny("late"));
  h.frames(1, 0.02f);
  log.clear();
  h.frames(1, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"i.fixed", "h.fixed", "c.fixed", "i.update", "h.update", "c.update",
                                           "i.late", "h.late", "c.late"}));
}
