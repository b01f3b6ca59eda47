// The sounds of the actions, in the game scene, with the sound on and off: the feel's own sounds, and
// the sound-table entries that are played on the character's own channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Animator.hpp"
#include "engine/render.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "living/zombie.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace {
// One row of the sound table. act drives a freshly loaded scene, and clip must then be among the
// sounds recorded since act began. Other clips may sound as well.
struct Action {
  const char* name;
  std::function<void(Harness&, display&)> act;
  const char* clip;
};

// GoogleTest finds PrintTo through the argument's namespace, so a failing case shows its name
// instead of a dump of bytes.
void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

stick& hero(display& d) { return *d.player.get()->get<stick>(); }

/// The sprite name of the character's figure (child 0) now.
std::string pictureOf(display& d) {
  const Object& figure = *d.player.get()->child(0);
  return SpriteSheet::global().info(figure.get<SpriteRenderer>()->sprite).name;
}

// Gives up after 300 frames without failing, so a character that never lands shows up in the
// caller's own checks.
void waitForGround(Harness& h, display& d) {
  for (int i = 0; i < 300 && !hero(d).onGround(); ++i) h.frames(1);
}

const Action kActions[] = {
    {"tap", [](Harness& h, display&) { h.tap("throwButton"); }, "fx/tap"},
    {"slotSelect", [](Harness& h, display&) { h.tap("invButton3"); }, "fx/slotSelect"},
    {"panelOpenAndClose",
     [](Harness& h, display& d) {
       // Both halves belong to the act. The frame between them leaves the panel open for one
       // update, and the row looks only for the closing clip.
       d.pauseUI.get()->show();
       h.frames(1);
       d.pauseUI.get()->hide();
     },
     "fx/panelClose"},
    {"panelOpen", [](Harness&, display& d) { d.longInventory.get()->show(); }, "fx/panelOpen"},
    {"refused", [](Harness&, display& d) { d.BlockPostError("You can't sleep, it's still day"); }, "fx/refused"},
    {"nightfall", [](Harness&, display& d) { d.weatherTime = 30.5f; }, "fx/nightfall"},
    {"zombiesArrive",
     [](Harness& h, display& d) {
       // The arrival clip comes later than nightfall itself, so this row runs 1.5 s on; the four
       // frames that run() adds would be too few.
       d.weatherTime = 30.5f;
       h.seconds(1.5f);
     },
     "fx/zombiesArrive"},
    {"zombieDeath",
     [](Harness& h, display& d) {
       const Template* tpl = d.blockTemplate(catalogue::id::kZombie1);
       Vec2 at = d.player.get()->position().xy();
       // The zombie stands 3 units to the character's right and keeps its template's own depth.
       Object& z = h.scene().instantiate(*tpl, Vec3(at + Vec2{3, 0}, tpl->z));
       z.show();
       h.frames(1);
       // A blow of 100 kills at once, and the character's position is passed as the place it came
       // from.
       z.get<zombie>()->minusHealthWithBounce(100, at);
     },
     "fx/zombieDeath"},
    {"jump",
     [](Harness& h, display& d) {
       waitForGround(h, d);
       hero(d).Jump();
     },
     "fx/jump"},
    {"land",
     [](Harness& h, display& d) {
       waitForGround(h, d);
       hero(d).Jump();
       // Long enough to go up and come down again. The jump's own clip is recorded too, which the
       // check allows.
       h.frames(90);
     },
     "fx/land"},
    {"death", [](Harness&, display& d) { hero(d).playerDied(); }, "fx/death"},
    // Two entries of the sound table played on the character's own channel.
    {"pickup",
     [](Harness& h, display& d) {
       Object& drop = h.scene().instantiate(*d.items.at(6), d.player->position().xy());  // a stone
       drop.show();
     },
     "sound12"},
    {"swordBlow",
     [](Harness& h, display& d) {
       hero(d).inputItemInInventory("woodSword", 60);
       d.globalItemSelected = 0;
       d.setActiveUIButtons();
       h.get("attackButton").get<Button>()->press();
       // This local hides the class zombie until the end of the lambda, so get<zombie>() cannot be
       // written below it.
       Object& zombie = h.scene().instantiate(*d.blocks.at(62), d.player->position().xy() + Vec2{0.6f, 0});
       zombie.setParent(d.blocksFolder.get(), true);
       zombie.show();
     },
     "sound19"},
};

// GoogleTest builds a new fixture for each test, so each case has its own Harness and nothing
// carries over from one action to the next.
struct ActionSounds : ::testing::TestWithParam<Action> {
  Harness h{4};
  // Null until run() has loaded the scene.
  display* d = nullptr;

  /// Every clip played since the action began: the feel's own and the sound table's.
  std::vector<std::string> effectsPlayed() {
    std::vector<std::string> names;
    for (const PlayedSound& p : h.audio().played()) names.push_back(p.clipName);
    return names;
  }
  // The order matters: the sound switch is set before the act, and the record is cleared after the
  // opening frames, so a sound made while the scene opens cannot pass or fail a case.
  void run(bool soundOn) {
    h.load("Staza1");
    h.frames(2);
    d = display::main();
    d->globalSound = soundOn;
    h.audio().clearPlayed();
    GetParam().act(h, *d);
    // Some acts only change state, such as the nightfall row that moves the clock. Their sound
    // comes in a later update, which these frames provide.
    h.frames(4);
  }
};
}  // namespace

TEST_P(ActionSounds, PlaysItsSoundWithTheSoundOn) {
  run(true);
  std::vector<std::string> played = effectsPlayed();
  EXPECT_NE(std::find(played.begin(), played.end(), GetParam().clip), played.end())
      << "played: " << ::testing::PrintToString(played);
}

// Stricter than the test above: with the sound off the whole record must be empty, not just free
// of the row's own clip.
TEST_P(ActionSounds, IsSilentWithTheSoundOff) {
  run(false);
  EXPECT_TRUE(effectsPlayed().empty()) << ::testing::PrintToString(effectsPlayed());
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Feel, ActionSounds, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& i) { return std::string(i.param.name); });

TEST(CharacterFeel, AtDeathTheFigureFallsAndLiesDownAndTheChosenColourDressesIt) {
  Harness h(4);
  // Stored before the load, so that the scene already opens with the colour; the sprite names then
  // carry c3.
  h.store().setInt("stickColor", 3);
  h.load("Staza1");
  h.frames(2);
  display& d = *display::main();
  auto pictureName = [&] { return pictureOf(d); };
  const Object& figure = *d.player.get()->child(0);
  EXPECT_EQ(pictureName().rfind("stick1/c3/", 0), 0u) << pictureName();

  hero(d).playerDied();
  h.frames(10);
  // Ten frames in, the fall is still under way, so only some rotation is asked for, not an angle.
  EXPECT_NE(figure.localRotation(), 0) << "tipping over";
  h.frames(60);
  EXPECT_EQ(pictureName(), "stick1/c3/dead0");
  hero(d).anim.get()->setTrigger("stay");  // whatever is asked for later, the dead lie still
  h.frames(2);
  EXPECT_EQ(pictureName(), "stick1/c3/dead0");
}

TEST(CharacterFeel, AStoredColourOutsideOneToFourDressesTheCharacterInTheFirst) {
  // The values lie above the range, just below it and negative. In the sprite names 0 means the
  // figure's own look, yet a stored 0 must still give c1. Each round builds a new Harness, so no
  // stored value leaks into the next.
  for (int stored : {5, 0, -1}) {
    SCOPED_TRACE(stored);
    Harness h(4);
    h.store().setInt("stickColor", stored);
    h.load("Staza1");
    h.frames(2);
    EXPECT_EQ(pictureOf(*display::main()).rfind("stick1/c1/", 0), 0u) << pictureOf(*display::main());
  }
}

TEST(CharacterFeel, InTheAirTheFigureTakesTheJumpThenTheFallPose) {
  Harness h(4);
  h.load("Staza1");
  h.frames(2);
  display& d = *display::main();
  waitForGround(h, d);
  auto pictureName = [&] { return pictureOf(d); };
  // rfind with position 0 tests for a prefix, so either idle frame, stay0 or stay1, will do.
  EXPECT_EQ(pictureName().rfind("stick1/c1/stay", 0), 0u) << pictureName();
  hero(d).Jump();
  h.frames(5);
  EXPECT_EQ(pictureName(), "stick1/c1/jump0");
  h.frames(35);  // past the top of the jump
  EXPECT_EQ(pictureName(), "stick1/c1/fall0");
  waitForGround(h, d);
  // The animator gets two frames after the landing to leave the fall pose.
  h.frames(2);
  EXPECT_EQ(pictureName().rfind("stick1/c1/stay", 0), 0u) << pictureName();
}

namespace {
// A ceiling height and the one clip of the jump and bump pair that it must produce; the other must
// stay unheard.
struct HeadRoom {
  const char* name;
  float gapAboveHead;  // from the body's top to the bottom of a stone block; < 0: open sky
  const char* heard;
  const char* notHeard;
};
void PrintTo(const HeadRoom& c, std::ostream* os) { *os << c.name; }

const HeadRoom kHeadRooms[] = {
    {"openSky", -1, "fx/jump", "fx/bump"},
    {"blockTouchingTheHead", 0.05f, "fx/bump", "fx/jump"},
    {"blockJustWithinTheHeadroom", stick::kBumpHeadroom - 0.1f, "fx/bump", "fx/jump"},
    {"blockACellAboveTheHead", 1.6f, "fx/jump", "fx/bump"},
};

struct JumpSound : ::testing::TestWithParam<HeadRoom> {};
}  // namespace

TEST_P(JumpSound, AJumpWhoseHeadIsBlockedAtOnceBumpsInsteadOfJumping) {
  const HeadRoom& c = GetParam();
  Harness h(4);
  h.load("Staza1");
  h.frames(2);
  display& d = *display::main();
  d.globalSound = true;
  waitForGround(h, d);
  Object& body = *d.player.get();
  if (c.gapAboveHead >= 0) {
    // The body is 2.9 tall round the character's position; a stone block is 1.6 high.
    Vec2 at = body.position().xy() + Vec2{0, 2.9f / 2 + c.gapAboveHead + 0.8f};
    // The sum above gives the stone's centre: half the body, the gap, then half a block. A gap of
    // 0.05 puts it 1.45 + 0.05 + 0.8 = 2.3 above the character's position, with its underside at
    // 1.5.
    Object& stone = h.scene().instantiate(*d.blocks[6], at);
    stone.setParent(d.blocksFolder.get(), true);
    stone.show();
    h.frames(1);
  }
  // Cleared once the character stands and the stone is placed, so only sounds from the jump
  // onwards count.
  h.audio().clearPlayed();
  hero(d).Jump();
  h.frames(30);
  std::vector<std::string> played;
  for (const PlayedSound& p : h.audio().played()) played.push_back(p.clipName);
  auto heard = [&](const char* clip) { return std::find(played.begin(), played.end(), clip) != played.end(); };
  EXPECT_TRUE(heard(c.heard)) << ::testing::PrintToString(played);
  EXPECT_FALSE(heard(c.notHeard)) << ::testing::PrintToString(played);
  // A bumped jump still counts as a jump made.
  EXPECT_EQ(hero(d).jumpsMade(), 1);
}

INSTANTIATE_TEST_SUITE_P(Feel, JumpSound, ::testing::ValuesIn(kHeadRooms),
                         [](const ::testing::TestParamInfo<HeadRoom>& i) { return std::string(i.param.name); });
