// Contact and trigger events: delivered after the step to both objects, with the right handler, and
// safe against handlers that remove objects or switch colliders while events are being delivered.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/physics_test_support.hpp"

namespace {
std::vector<std::string>* journal = nullptr;

// Writes "<object><label>.<handler>:<other object>" for every contact handler call, checks the Contact
// it was given, and may react.
class ContactProbe : public Component {
public:
  std::string label;
  std::function<void(const std::string& handler, const Contact&)> react;

  const char* className() const override { return "ContactProbe"; }
  void onContactBegin(const Contact& c) override { note("contactBegin", c); }
  void onContactEnd(const Contact& c) override { note("contactEnd", c); }
  void onTriggerBegin(const Contact& c) override { note("triggerBegin", c); }
  void onTriggerStay(const Contact& c) override { note("triggerStay", c); }
  void onTriggerEnd(const Contact& c) override { note("triggerEnd", c); }

private:
  void note(const std::string& handler, const Contact& c) {
    if (!journal) return;  // the scene is being torn down after the test
    journal->push_back(object().name + label + "." + handler + ":" + c.other->name);
    EXPECT_EQ(&c.collider->object(), &object()) << "own collider";
    EXPECT_EQ(&c.otherCollider->object(), c.other) << "the other's collider";
    if (react) react(handler, c);
  }
};

struct PhysicsContacts : PhysicsFixture {
  std::vector<std::string> log;
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }

  static ContactProbe& probe(Object& o) { return o.add<ContactProbe>(); }
  /// Entries [from, to) sorted: the two objects of one event hear it in Box2D's order of the pair.
  Names sorted(size_t from, size_t to) const {
    Names part(log.begin() + long(from), log.begin() + long(std::min(to, log.size())));
    std::sort(part.begin(), part.end());
    return part;
  }
  int count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }
  int countWith(const std::string& part) const {
    auto has = [&](const std::string& e) { return e.find(part) != std::string::npos; };
    return int(std::count_if(log.begin(), log.end(), has));
  }
  /// Steps until `entry` shows up (at most `limit` steps); true when it did.
  bool stepUntil(const std::string& entry, int limit = 60) {
    for (int i = 0; i < limit; ++i) {
      scene.runFixedStep();
      if (count(entry) > 0) return true;
    }
    return false;
  }
  /// A static trigger zone with a weightless box inside it, both probed, overlapping after one step.
  std::pair<Object*, Object*> boxInZone() {
    Object& zone = block("zone", {0, 0}, {4, 4}, true);
    Object& b = box("box", {0, 0}, {1, 1}, 0);
    probe(zone);
    probe(b);
    steps(1);
    log.clear();
    return {&zone, &b};
  }
};

TEST_F(PhysicsContacts, SolidContactBeginsForBothAfterTheStepAndEndsWhenApart) {
  Object& ground = block("ground", {0, 0});
  Object& b = box("box", {0, 1.5f});
  probe(ground);
  probe(b).react = [&](const std::string& handler, const Contact&) {
    if (handler == "contactBegin") {
      EXPECT_LT(b.position().y, 1.5f) << "delivered after the step's positions";
    }
  };
  ASSERT_TRUE(stepUntil("box.contactBegin:ground"));
  EXPECT_EQ(sorted(0, 2), (Names{"box.contactBegin:ground", "ground.contactBegin:box"}));
  steps(10);
  EXPECT_EQ(log.size(), 2u) << "resting brings no more events";
  b.setPosition(Vec2{20, 20});
  steps(1);
  EXPECT_EQ(count("box.contactEnd:ground"), 1);
  EXPECT_EQ(count("ground.contactEnd:box"), 1);
  EXPECT_EQ(countWith("trigger"), 0);
}

TEST_F(PhysicsContacts, TriggerOverlapBeginsStaysEveryStepAndEnds) {
  Object& zone = block("zone", {0, 0}, {4, 4}, true);
  Object& b = box("box", {0, 0}, {1, 1}, 0);
  probe(zone);
  probe(b);
  steps(1);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(sorted(0, 2), (Names{"box.triggerBegin:zone", "zone.triggerBegin:box"}));
  EXPECT_EQ(sorted(2, 4), (Names{"box.triggerStay:zone", "zone.triggerStay:box"}));
  steps(4);
  EXPECT_EQ(count("zone.triggerStay:box"), 5);
  EXPECT_EQ(count("box.triggerStay:zone"), 5);
  b.get<RigidBody>()->setVelocity({100, 0});
  ASSERT_TRUE(stepUntil("box.triggerEnd:zone", 5));
  EXPECT_EQ(count("zone.triggerEnd:box"), 1);
  int stays = countWith("Stay");
  steps(2);
  EXPECT_EQ(countWith("Stay"), stays) << "no Stay once it ended";
  EXPECT_EQ(countWith("contact"), 0);
}

// The three ways an overlap is cut besides moving apart, for solid contacts and trigger overlaps. A
// hidden or removed object hears nothing itself; the other object always hears the end.
TEST_F(PhysicsContacts, EndComesWhenAColliderIsSwitchedOffOrItsObjectHiddenOrRemoved) {
  struct Case {
    const char* what;
    bool trigger;
    std::function<void(Scene&, Object& below, Object& box)> cut;
    Names expected;
  };
  auto off = [](Scene&, Object& below, Object&) { below.get<Collider>()->setEnabled(false); };
  auto hide = [](Scene&, Object&, Object& b) { b.hide(); };
  auto remove = [](Scene& s, Object&, Object& b) {
    s.remove(b);
    s.flushRemovals();  // the end is delivered during the removal, the box still readable
  };
  const Case cases[] = {
      {"solid, switched off", false, off, {"below.contactEnd:box", "box.contactEnd:below"}},
      {"solid, hidden", false, hide, {"below.contactEnd:box"}},
      {"solid, removed", false, remove, {"below.contactEnd:box"}},
      {"trigger, switched off", true, off, {"below.triggerEnd:box", "box.triggerEnd:below"}},
      {"trigger, hidden", true, hide, {"below.triggerEnd:box"}},
      {"trigger, removed", true, remove, {"below.triggerEnd:box"}},
  };
  for (const Case& c : cases) {
    auto s = std::make_unique<Scene>("cut", 0);
    Object& below = s->create("below");
    below.add<BoxCollider>(Vec2{4, 1.6f}, Vec2{0, 0}, c.trigger);
    probe(below);
    Object& b = s->create("box");
    b.setPosition(Vec2{0, c.trigger ? 0.0f : 1.32f});
    b.add<BoxCollider>(Vec2{1, 1});
    b.add<RigidBody>().gravityScale = c.trigger ? 0.0f : 1.0f;
    probe(b);
    for (int i = 0; i < 5; ++i) s->runFixedStep();
    ASSERT_EQ(countWith(c.trigger ? "triggerBegin" : "contactBegin"), 2) << c.what;
    log.clear();
    c.cut(*s, below, b);
    s->runFixedStep();
    std::erase_if(log, [](const std::string& e) { return e.find("Stay") != std::string::npos; });
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, c.expected) << c.what;
    log.clear();
    journal = nullptr;  // the scene's teardown is not under test here
    s.reset();
    journal = &log;
  }
}

TEST_F(PhysicsContacts, EndsRecordedBeforeARemovalReachTheOtherObject) {
  auto [zone, b] = boxInZone();
  b->hide();
  physics().overlapPoint({0, 0});  // the query brings the world up to date: the end is recorded
  scene.remove(*b);
  scene.flushRemovals();
  EXPECT_EQ(count("zone.triggerEnd:box"), 1);
  steps(2);
  EXPECT_EQ(count("zone.triggerEnd:box"), 1);
  EXPECT_EQ(countWith("box."), 0);
}

TEST_F(PhysicsContacts, HandlerRemovingTheOtherObjectDuringDelivery) {
  Object& ground = block("ground", {0, 0});
  probe(ground).react = [&](const std::string& handler, const Contact& c) {
    if (handler == "contactBegin") scene.remove(*c.other);  // a pickup
  };
  Object& drop = box("drop", {0, 1.5f});
  probe(drop);
  ASSERT_TRUE(stepUntil("ground.contactBegin:drop"));
  EXPECT_EQ(count("drop.contactBegin:ground"), 1) << "the removal waits: the drop still hears its begin";
  scene.flushRemovals();
  EXPECT_EQ(log.back(), "ground.contactEnd:drop");
  size_t n = log.size();
  steps(5);
  EXPECT_EQ(log.size(), n);
  EXPECT_TRUE(physics().overlapPoint({0, 1.3f}).empty());
}

TEST_F(PhysicsContacts, ColliderSwitchedOffByAHandlerEndsInTheSameDelivery) {
  Object& zone = block("zone", {0, 0}, {4, 4}, true);
  probe(zone).react = [](const std::string& handler, const Contact& c) {
    if (handler == "triggerBegin") c.collider->setEnabled(false);  // like a sensor switched off
  };
  Object& b = box("box", {0, 0}, {1, 1}, 0);
  probe(b);
  steps(1);
  EXPECT_EQ(sorted(0, 2), (Names{"box.triggerBegin:zone", "zone.triggerBegin:box"}));
  EXPECT_EQ(sorted(2, 4), (Names{"box.triggerEnd:zone", "zone.triggerEnd:box"}));
  EXPECT_EQ(log.size(), 4u);
  steps(3);
  EXPECT_EQ(log.size(), 4u) << "no Stay for the ended overlap, no second end";
}

TEST_F(PhysicsContacts, SolidTurnedTriggerByAHandlerEndsTheContactAndBeginsAnOverlap) {
  // The door: the character touches it, the door's collider becomes a trigger, the character walks in.
  Object& door = block("door", {0, 0});
  probe(door);
  Object& b = box("box", {0, 1.5f});
  probe(b).react = [](const std::string& handler, const Contact& c) {
    if (handler == "contactBegin") c.otherCollider->setTrigger(true);
  };
  ASSERT_TRUE(stepUntil("box.contactBegin:door"));
  EXPECT_EQ(sorted(0, 2), (Names{"box.contactBegin:door", "door.contactBegin:box"}));
  EXPECT_EQ(sorted(2, 4), (Names{"box.contactEnd:door", "door.contactEnd:box"}));
  EXPECT_EQ(log.size(), 4u);
  log.clear();
  steps(1);
  EXPECT_EQ(count("box.triggerBegin:door"), 1);
  EXPECT_EQ(count("door.triggerBegin:box"), 1);
}

TEST_F(PhysicsContacts, HandlerHidingItsOwnObjectStopsTheRestOfItsComponents) {
  Object& zone = block("zone", {0, 0}, {4, 4}, true);
  probe(zone).react = [&](const std::string& handler, const Contact&) {
    if (handler == "triggerBegin") zone.hide();
  };
  probe(zone).label = "2";
  Object& b = box("box", {0, 0}, {1, 1}, 0);
  probe(b);
  steps(1);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(sorted(0, 2), (Names{"box.triggerBegin:zone", "zone.triggerBegin:box"})) << "not zone2";
  EXPECT_EQ(log[2], "box.triggerEnd:zone") << "the hidden zone hears nothing";
}

TEST_F(PhysicsContacts, BothObjectsRemovedInOneFlushNeverHearFromTheDestroyedOne) {
  auto [zone, b] = boxInZone();
  scene.remove(*zone);
  scene.remove(*b);
  scene.flushRemovals();  // the zone goes first: only the box, still there, hears the end
  EXPECT_EQ(log, Names{"box.triggerEnd:zone"});
  steps(2);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(PhysicsContacts, TriggerSensorOfAMovingBodyMeetsStaticBlocks) {
  // The character: a solid body and a trigger sensor at its feet.
  Object& ground = block("ground", {0, 0});
  probe(ground);
  Object& player = scene.create("player");
  player.setPosition(Vec2{0, 2.5f});
  player.add<BoxCollider>(Vec2{0.9f, 2.9f});
  Collider& feet = player.add<BoxCollider>(Vec2{0.8f, 0.2f}, Vec2{0, -1.45f}, true);
  player.add<RigidBody>();
  probe(player).react = [&](const std::string& handler, const Contact& c) {
    if (handler == "triggerBegin") {
      EXPECT_EQ(c.collider, &feet);
    }
    if (handler == "contactBegin") {
      EXPECT_FALSE(c.collider->isTrigger());
    }
  };
  ASSERT_TRUE(stepUntil("player.contactBegin:ground"));
  EXPECT_EQ(count("player.triggerBegin:ground"), 1);
  EXPECT_EQ(count("ground.triggerBegin:player"), 1);
  EXPECT_EQ(count("ground.contactBegin:player"), 1);
}

TEST_F(PhysicsContacts, TriggerPlacedOverASleepingBodyIsFelt) {
  block("ground", {0, 0});
  Object& b = box("box", {0, 1.31f});
  probe(b);
  steps(80);  // asleep by now
  log.clear();
  Object& water = block("water", {0, 1.6f}, {1.6f, 1.6f}, true);
  probe(water);
  steps(1);
  EXPECT_EQ(count("box.triggerBegin:water"), 1);
  EXPECT_EQ(count("water.triggerBegin:box"), 1);
}

TEST_F(PhysicsContacts, ATornDownSceneCallsNoHandler) {
  auto s = std::make_unique<Scene>("gone", 0);
  Object& zone = s->create("zone");
  zone.add<BoxCollider>(Vec2{4, 4}, Vec2{0, 0}, true);
  probe(zone);
  Object& b = s->create("box");
  b.add<BoxCollider>(Vec2{1, 1});
  b.add<RigidBody>().gravityScale = 0;
  probe(b);
  s->runFixedStep();
  log.clear();
  s.reset();
  EXPECT_EQ(log, Names{});
}

// Taking a world's fixtures out one by one made Box2D rescan its list of new shapes for each, so a
// scene left before its first step took long to go. Torn down, the world keeps its bodies and
// fixtures until it goes itself, all at once (the leak checker sees that nothing stays behind).
TEST_F(PhysicsContacts, ATornDownSceneLeavesItsBodiesToTheWorldToFreeAtOnce) {
  Scene s("gone", 0);
  for (int i = 0; i < 16; ++i) {
    Object& b = s.create("block");
    b.setPosition(Vec2{float(i) * 1.6f, 0});
    b.add<BoxCollider>(Vec2{1.6f, 1.6f});
  }
  Object& box = s.create("box");
  box.setPosition(Vec2{0, 3});
  box.add<BoxCollider>(Vec2{1, 1});
  box.add<RigidBody>();
  s.physics().overlapPoint({0, 0});  // brings the fixtures into the world without a step
  int bodies = s.physics().bodyCount();
  ASSERT_EQ(bodies, 2) << "one chunk of columns and the moving box";

  s.physics().stopEvents();
  s.remove(box);
  s.flushRemovals();
  EXPECT_EQ(s.physics().bodyCount(), bodies) << "the world frees it with everything else";
}
}  // namespace
