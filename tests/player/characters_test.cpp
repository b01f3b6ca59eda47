// The three character objects as the content builds them, and their animations.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "tests/player/player_fixture.hpp"

using namespace player_test;

namespace {

/// Remembers the animation events its object receives.
class EventProbe : public Component {
public:
  // Kept in order of arrival, so a test can check both how many events came and which.
  std::vector<std::string> events;
  const char* className() const override { return "EventProbe"; }
  void onAnimationEvent(const std::string& text) override { events.push_back(text); }
};

// Collider sizes are in the object's own units, so characters of different scale can only be
// compared after scaling. A 0.9 wide body is about 1.64 local units at scale 0.55 and 0.82 at 1.1.
// The absolute value keeps a mirrored character's size positive.
Vec2 worldSize(const BoxCollider& c) {
  Vec2 s = c.object().worldScale();
  return {c.size().x * std::fabs(s.x), c.size().y * std::fabs(s.y)};
}

struct CharacterCase {
  int index;
  const char* name;
  float scale;
};
void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.name; }

class CharacterBuild : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterBuild, BuiltAsTheGameExpects) {
  const CharacterCase& c = GetParam();
  World w;
  // The chosen character is the one in play, so another is picked: index 0 chooses 1, and indices
  // 1 and 2 choose 0.
  w.chosen = c.index == 0 ? 1 : 0;  // look at one that stays hidden
  w.build();
  Object& o = *w.characters.at(size_t(c.index));
  EXPECT_EQ(o.name, c.name);
  EXPECT_FALSE(o.shownSelf());
  EXPECT_EQ(o.parent(), nullptr);
  EXPECT_FLOAT_EQ(o.position().x, 0);
  EXPECT_FLOAT_EQ(o.localScale().x, c.scale);
  // facingScale works from the name alone, so its magnitudes have to be kept in step with the
  // scales the content is built with.
  EXPECT_FLOAT_EQ(std::fabs(o.localScale().x), stick::facingScale(c.name));

  stick* s = o.get<stick>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->joy);
  EXPECT_TRUE(s->healthBar);
  for (int i = 0; i < 21; ++i) EXPECT_TRUE(s->inventory.empty(i));

  RigidBody* rb = o.get<RigidBody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FALSE(rb->kinematic);
  EXPECT_FLOAT_EQ(rb->mass, 1);
  EXPECT_TRUE(rb->fixedRotation);

  auto boxes = o.getAll<BoxCollider>();
  // The checks below rely on component order: the solid body comes first, the feet trigger second.
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_FALSE(boxes[0]->isTrigger());
  EXPECT_NEAR(worldSize(*boxes[0]).x, 0.9f, 1e-4f);
  EXPECT_NEAR(worldSize(*boxes[0]).y, 2.9f, 1e-4f);
  EXPECT_TRUE(boxes[1]->isTrigger());
  EXPECT_NEAR(worldSize(*boxes[1]).x, 0.8f, 1e-4f);
  EXPECT_NEAR(worldSize(*boxes[1]).y, 0.2f, 1e-4f);
  // 1.45 is half the body's height of 2.9. The offset is local and is scaled to world units first.
  EXPECT_NEAR(boxes[1]->offset().y * o.worldScale().y, -1.45f, 1e-4f) << "at the feet";

  EXPECT_GE(o.getAll<AudioSource>().size(), 2u);
  // The sword is looked up by position as child 14, so at least 15 children must exist, and
  // inserting one before it would break the lookup.
  ASSERT_GE(o.childCount(), 15);
  Object* sword = o.child(14);
  EXPECT_NE(sword->get<SpriteRenderer>(), nullptr);
  EXPECT_FALSE(sword->shownSelf());
}

INSTANTIATE_TEST_SUITE_P(Content, CharacterBuild,
                         ::testing::Values(CharacterCase{0, "stick", 0.55f}, CharacterCase{1, "stick2", 1.1f},
                                           CharacterCase{2, "stick3", 1.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterCreation, SetsHealthAndChannels) {
  World w;
  w.build();
  EXPECT_FLOAT_EQ(w.s->health, 100);
  EXPECT_FLOAT_EQ(w.s->healthMax, 100);
  EXPECT_TRUE(w.s->live);
  EXPECT_FALSE(w.s->attack || w.s->sleep || w.s->udaren);
  EXPECT_EQ(w.s->aSource.size(), 2u);
  EXPECT_EQ(w.s->anim.get(), w.character->get<Animator>());
}

Sprite figureSprite(World& w) { return w.character->child(0)->get<SpriteRenderer>()->sprite; }

/// Distinct pictures of the figure over `frames` frames at 60 per second.
size_t picturesOver(World& w, int frames) {
  // Pictures are sampled once per frame and repeats collapse in the set, so the result tells how
  // many different ones appeared, not how often they changed.
  std::set<int> seen;
  for (int i = 0; i < frames; ++i) {
    w.h.frames(1);
    seen.insert(figureSprite(w).id);
  }
  return seen.size();
}

TEST(CharacterAnimation, RunsBrisklyAndBreathesWhenStanding) {
  World w;
  w.build();
  EXPECT_EQ(picturesOver(w, 100), 2u) << "standing: breathing in and out";
  w.h.joystick({1, 0});
  // One frame lets the joystick switch the clip to "run" before sampling, so no standing picture
  // is counted.
  w.h.frames(1);
  EXPECT_EQ(w.character->get<Animator>()->current(), "run");
  // Six pictures in 30 frames leaves five frames each on average; a slower cycle would show fewer.
  EXPECT_EQ(picturesOver(w, 30), 6u) << "the whole run cycle within half a second";
}

TEST(CharacterAnimation, SwingShowsTheSwordThenSendsAttackEnd) {
  World w;
  w.build();
  // Sits on the character itself, the object that receives the clip's events.
  auto& probe = w.character->add<EventProbe>();
  Animator& anim = *w.character->get<Animator>();
  Object& sword = *w.character->child(14);
  // Triggers the clip directly, without the attack button.
  anim.setTrigger("fight1");
  w.h.frames(2);
  EXPECT_TRUE(sword.shownSelf());
  w.h.frames(15);  // the last swing frame: the blade comes down in front
  EXPECT_TRUE(sword.shownSelf());
  EXPECT_GT(sword.position().x, w.character->position().x) << "in the hand, in front when facing right";
  // 42 frames have run since the trigger, by which time the swing is over.
  w.h.frames(25);
  EXPECT_FALSE(sword.shownSelf()) << "put away at the end of the swing";
  // Exactly one event must have come; this also guards the access to entry 0.
  ASSERT_EQ(probe.events.size(), 1u);
  EXPECT_EQ(probe.events[0], "attackEnd");

  // The character is turned a frame before the trigger, so the whole swing plays facing left.
  w.h.joystick({-1, 0});
  w.h.frames(1);
  anim.setTrigger("fight1");
  // The same moment as the 2 + 15 frames of the first swing.
  w.h.frames(17);
  EXPECT_LT(sword.position().x, w.character->position().x) << "in front when facing left";
  // Cuts the swing short: leaving the clip early must hide the sword too, not just reaching its
  // end.
  anim.setTrigger("stay");
  w.h.frames(1);
  EXPECT_FALSE(sword.shownSelf());
}

// The lying picture is a band taller than the body: its edge rested where the feet were, so the body
// itself hovered above the ground or the bed.
TEST(CharacterAnimation, LyingPoseRestsWhereTheFeetWere) {
  World w;
  w.build();
  Object& fig = *w.character->child(0);
  w.h.frames(1);
  // Measured from the drawn figure while standing, as the reference for the lying pose.
  const float feet = lowestDrawnY(fig);
  EXPECT_NEAR(feet, w.character->position().y - 1.45f, 0.05f) << "standing, the feet end the body";
  w.character->get<Animator>()->setTrigger("stickSleep");
  w.h.frames(1);
  const SpriteInfo& info = SpriteSheet::global().info(fig.get<SpriteRenderer>()->sprite);
  // Makes sure the lying picture is really up; with the standing one still shown, the height check
  // below would pass without testing anything.
  EXPECT_GT(info.pixels.w, info.pixels.h) << "lying";
  EXPECT_NEAR(lowestDrawnY(fig), feet, 0.05f);
}

}  // namespace
