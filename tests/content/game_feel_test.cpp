// What fights, fuses and the night look like in the game scene: a struck zombie's flash and sparks and
// its death's burst, the character's hurt flash, a lit TNT's fuse for exactly its time, the nightfall
// banner with its coins, and the message popup standing clear of the touch and of the character.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/Particles.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "living/Tnt.hpp"
#include "living/zombie.hpp"
#include "living/zombieFeel.hpp"
#include "player/stick.hpp"
#include "player/stickFeel.hpp"
#include "tests/support/harness.hpp"

namespace {
// The side of a block in world units. Cells are centred on its multiples, which the popup test
// uses to find the touched cell.
constexpr float kCell = 1.6f;

/// The game scene, a moment after it opened.
struct GameScene {
  Harness h{4};
  display* d = nullptr;

  // Two frames run before any test touches the scene, and d is valid from here on.
  GameScene() {
    h.load("Staza1");
    h.frames(2);
    d = display::main();
  }
  stick& hero() { return *d->player.get()->get<stick>(); }
  Vec2 heroAt() { return d->player.get()->position().xy(); }
  // Places a block or creature at its template's own depth, under the blocks folder, and shows it.
  // The reference dangles once the object is removed from the scene, so a test that may kill it
  // keeps an ObjectRef as well.
  Object& create(int blockIndex, Vec2 at) {
    const Template* tpl = d->blockTemplate(blockIndex);
    Object& o = h.scene().instantiate(*tpl, Vec3(at, tpl->z));
    o.setParent(d->blocksFolder.get(), true);
    o.show();
    return o;
  }
  // One particle system, found by name, serves every burst. Its count covers whatever is in
  // flight, so tests compare it with a count taken beforehand.
  Particles& bursts() { return *h.get(zombieFeel::kBurstsName).get<Particles>(); }
  // Counts exact matches since the record was last cleared, so a clip played twice is told from
  // one played once.
  int played(const std::string& clip) {
    int n = 0;
    for (const PlayedSound& p : h.audio().played()) n += p.clipName == clip;
    return n;
  }
};

bool isFlashFrame(const Object& o) {
  const std::string& name = SpriteSheet::global().info(o.get<SpriteRenderer>()->sprite).name;
  // The length test comes first because size() - 4 would wrap round for a shorter name. It also
  // asks for something before the ending: "a/hit" passes, "/hit" alone does not.
  return name.size() > 4 && name.compare(name.size() - 4, 4, "/hit") == 0;
}

// ---- a zombie's blows and death ------------------------------------------------------------------------

struct ZombieEnd {
  // One way for a zombie to be struck or to go, and what must be seen of it.
  const char* name;
  std::function<void(GameScene&, Object& zombieObject)> strike;
  bool flashes;
  bool bursts;  // pieces fly and the death is heard
};
void PrintTo(const ZombieEnd& c, std::ostream* os) { *os << c.name; }

// A blow of 30 leaves the zombie alive to flash, while 100 kills it, so no flash frame is
// expected. The last row removes the object without any blow, and then nothing may flash, fly or
// sound.
const ZombieEnd kZombieEnds[] = {
    {"aBlowItSurvives", [](GameScene& g, Object& z) { z.get<zombie>()->minusHealthWithBounce(30, g.heroAt()); }, true,
     false},
    {"theKillingBlow", [](GameScene& g, Object& z) { z.get<zombie>()->minusHealthWithBounce(100, g.heroAt()); }, false,
     true},
    {"takenByABlast", [](GameScene& g, Object& z) { g.h.scene().remove(z); }, false, false},
};

class ZombieFeel : public ::testing::TestWithParam<ZombieEnd> {};

TEST_P(ZombieFeel, ABlowFlashesAndSparksAndOnlyAKillingBlowBurstsItWithASound) {
  const ZombieEnd& c = GetParam();
  GameScene g;
  Object& zo = g.create(catalogue::id::kZombie1, g.heroAt() + Vec2{3, 0});
  // Turns false once the zombie is gone. After the strike the test goes through z only, since zo
  // may then refer to a removed object.
  ObjectRef z = &zo;
  g.h.frames(2);
  g.h.audio().clearPlayed();
  // The baseline: particles already in flight must not be taken for sparks of this blow.
  int inFlight = g.bursts().alive();

  c.strike(g, zo);
  bool flashed = false;
  int mostInFlight = 0;
  // Flash and sparks are short-lived, so each of the 12 frames is looked at, keeping any flash
  // seen and the highest particle count. A single look at the end could miss both.
  for (int i = 0; i < 12; ++i) {
    g.h.frames(1);
    if (z) flashed |= isFlashFrame(*z);
    mostInFlight = std::max(mostInFlight, g.bursts().alive());
  }
  EXPECT_EQ(flashed, c.flashes);
  if (c.flashes) {
    EXPECT_GT(mostInFlight, inFlight) << "sparks fly from the blow";
  }
  if (c.bursts) {
    EXPECT_FALSE(z);
    EXPECT_GE(mostInFlight, inFlight + 20) << "it bursts into pieces";
  }
  EXPECT_EQ(g.played("fx/zombieDeath"), c.bursts ? 1 : 0);
  // The std::string makes this compare the text; two const char* would be compared by address.
  if (c.name == std::string("takenByABlast")) {
    EXPECT_EQ(mostInFlight, inFlight) << "nothing flies";
  }

  // Only a survivor is left to check: both its picture and its own flashing() must say that the
  // flash has ended.
  if (z) {
    g.h.seconds(0.5f);
    EXPECT_FALSE(isFlashFrame(*z)) << "the flash is over";
    EXPECT_FALSE(z->get<zombieFeel>()->flashing());
  }
}

INSTANTIATE_TEST_SUITE_P(Feel, ZombieFeel, ::testing::ValuesIn(kZombieEnds),
                         [](const ::testing::TestParamInfo<ZombieEnd>& i) { return std::string(i.param.name); });

// ---- the character's hurt --------------------------------------------------------------------------------

struct HealthChange {
  // A change to the character's health and whether it must flash the figure red.
  const char* name;
  std::function<void(stick&)> change;
  bool flashes;
};
void PrintTo(const HealthChange& c, std::ostream* os) { *os << c.name; }

// Even a hurt of 3 flashes, while a loss written straight to health, as in the slow drain, does
// not. What counts is the way the health is lost, not only that it falls.
const HealthChange kHealthChanges[] = {
    {"aZombiesHit", [](stick& s) { s.minusHealthWithBounce(20, s.object().position().xy() + Vec2{1, 0}); }, true},
    {"aCactus", [](stick& s) { s.minusHealthWithBounce(3, s.object().position().xy() + Vec2{1, 0}); }, true},
    {"theSlowDrain", [](stick& s) { s.health -= 0.3f; }, false},
    {"eating", [](stick& s) {
       s.health = 50;
       s.addHealth(10);
     },
     false},
};

class HurtFlash : public ::testing::TestWithParam<HealthChange> {};

TEST_P(HurtFlash, OnlyALossOfHealthToAHurtFlashesTheFigureRed) {
  GameScene g;
  stick& s = g.hero();
  // The eating row sets health to 50 itself. Doing so here first, with 0.6 s to recover, keeps
  // that drop out of the watched frames, so a flash seen later could only come from the meal.
  if (GetParam().name == std::string("eating")) {
    s.health = 50;  // a hurt, over before the meal
    g.h.seconds(0.6f);
  }
  const SpriteRenderer& figure = *s.object().child(0)->get<SpriteRenderer>();
  GetParam().change(s);
  bool red = false;
  // The flash need not start at once or last: one frame of exactly hurtRed among the 20 is enough.
  for (int i = 0; i < 20; ++i) {
    g.h.frames(1);
    red |= figure.color == stickFeel::hurtRed;
  }
  EXPECT_EQ(red, GetParam().flashes);
  g.h.seconds(0.5f);
  EXPECT_EQ(figure.color, Color{}) << "the figure is itself again";
}

INSTANTIATE_TEST_SUITE_P(Feel, HurtFlash, ::testing::ValuesIn(kHealthChanges),
                         [](const ::testing::TestParamInfo<HealthChange>& i) { return std::string(i.param.name); });

// ---- a lit TNT's fuse --------------------------------------------------------------------------------------

/// True while the TNT shows its fuse: sparks over it, or the block flashing.
bool showsFuse(const Object& tnt) {
  for (int i = 0; i < tnt.childCount(); ++i)
    if (tnt.child(i)->name == "fuseSpark" && tnt.child(i)->shown()) return true;
  // A block tinted in any way counts as flashing, since an untouched sprite has the default
  // colour.
  return tnt.get<SpriteRenderer>()->color != Color{};
}

// A pattern of frame lengths in seconds. The blast must keep its time whatever the frame rate.
struct FrameTimes {
  const char* name;
  std::vector<float> dts;  // repeated over the fuse
};
void PrintTo(const FrameTimes& c, std::ostream* os) { *os << c.name; }

const FrameTimes kFrameTimes[] = {
    {"at60", {1.0f / 60}},
    {"at30", {1.0f / 30}},
    {"at20", {0.05f}},
    {"uneven", {0.016f, 0.041f, 0.007f, 0.033f}},
};

class TntFuse : public ::testing::TestWithParam<FrameTimes> {};

TEST_P(TntFuse, ShowsFromTheLightingToTheBlastAndNotAFrameLonger) {
  GameScene g;
  Object& tnt = g.create(catalogue::id::kTnt, g.heroAt() + Vec2{8 * kCell, 0});
  g.h.frames(1);
  EXPECT_FALSE(showsFuse(tnt)) << "an unlit TNT shows no fuse";

  // Read before the lighting, so elapsed times count from the moment the fuse starts.
  double lit = Time::time();
  // Explode() only lights the fuse; the blast follows Tnt::kFuse seconds later.
  tnt.get<Tnt>()->Explode();
  bool flashed = false, sparked = false;
  double blastAt = -1;
  const std::vector<float>& dts = GetParam().dts;
  // Bounded by game time, not by a number of frames, because the rows step at different rates. The
  // extra second checks that no fuse shows after the blast. The uneven row repeats its four steps,
  // 0.097 s in all, through the modulo.
  for (size_t i = 0; Time::time() - lit < Tnt::kFuse + 1.0; ++i) {
    g.h.frames(1, dts[i % dts.size()]);
    double elapsed = Time::time() - lit;
    // The blast takes the TNT's sprite away but leaves the object, so tnt can still be read in the
    // frames that follow.
    bool blown = !tnt.get<SpriteRenderer>()->sprite.valid();
    if (blown && blastAt < 0) blastAt = elapsed;
    if (!blown) {
      // Sparks or a tint must show in every frame before the blast. ASSERT stops at the first gap
      // instead of reporting each later frame.
      ASSERT_TRUE(showsFuse(tnt)) << "at " << elapsed << " s, before the blast";
      flashed |= tnt.get<SpriteRenderer>()->color.a < 1;
      for (int c = 0; c < tnt.childCount(); ++c) sparked |= tnt.child(c)->shown();
    } else {
      ASSERT_FALSE(showsFuse(tnt)) << "at " << elapsed << " s, after the blast";
    }
  }
  EXPECT_TRUE(flashed && sparked) << "the fuse flashes and sparks";
  ASSERT_GT(blastAt, 0);
  // The small tolerance absorbs rounding from adding up many frame times.
  EXPECT_GE(blastAt, Tnt::kFuse - 1e-6) << "not a frame early";
  float longest = *std::max_element(dts.begin(), dts.end());
  // The blast can only fall on a frame, so it may come late by less than the longest step: under
  // 0.05 s at 20 frames a second, under 0.041 s in the uneven row.
  EXPECT_LT(blastAt, Tnt::kFuse + longest + 1e-6) << "on the first frame of its time";
}

INSTANTIATE_TEST_SUITE_P(Feel, TntFuse, ::testing::ValuesIn(kFrameTimes),
                         [](const ::testing::TestParamInfo<FrameTimes>& i) { return std::string(i.param.name); });

// ---- the nightfall banner ------------------------------------------------------------------------------------

struct NightCase {
  // How many zombies are counted before nightfall, and whether more may then arrive and be heard.
  // With 10 already there, none come.
  const char* name;
  int zombiesAlready;
  bool arrivalHeard;
};
void PrintTo(const NightCase& c, std::ostream* os) { *os << c.name; }

class NightfallBanner : public ::testing::TestWithParam<NightCase> {};

TEST_P(NightfallBanner, SaysNightHasFallenWithTheCoinsItBroughtAndTheZombiesAreHeard) {
  const NightCase& c = GetParam();
  GameScene g;
  g.d->globalSound = true;
  g.d->zombiesCount = c.zombiesAlready;
  Object& banner = g.h.get("nightfallBanner");
  EXPECT_FALSE(banner.shown());
  // globalCoins is static and outlives a scene, so the test measures the gain instead of expecting
  // a total.
  int before = display::globalCoins;
  g.h.audio().clearPlayed();

  // Just short of nightfall, so the change comes through the game's own updates. The loop stops on
  // the frame where dan turns false, and the waits below count from there.
  g.d->weatherTime = 29.999f;
  for (int i = 0; i < 10 && g.d->dan; ++i) g.h.frames(1);
  ASSERT_FALSE(g.d->dan);
  EXPECT_TRUE(banner.shown());
  EXPECT_EQ(banner.findChild("title")->get<Text>()->text, "NIGHT HAS FALLEN");
  // The amount is not fixed, only at least 70; the banner must name exactly what was added.
  int earned = display::globalCoins - before;
  EXPECT_GE(earned, 70);
  EXPECT_EQ(banner.findChild("coins")->get<Text>()->text, "+" + std::to_string(earned));

  g.h.seconds(0.8f);
  EXPECT_EQ(g.played("fx/zombiesArrive"), 0) << "not before they have come down";
  // Now 1.8 s after nightfall: the arrival has been heard once, or not at all at the limit, and
  // the banner still stands. The next wait takes it to 4.3 s, when it must be gone.
  g.h.seconds(1.0f);
  EXPECT_EQ(g.played("fx/zombiesArrive"), c.arrivalHeard ? 1 : 0);
  EXPECT_TRUE(banner.shown());
  g.h.seconds(2.5f);
  EXPECT_FALSE(banner.shown()) << "it goes after a few seconds";
}

INSTANTIATE_TEST_SUITE_P(Feel, NightfallBanner,
                         ::testing::Values(NightCase{"zombiesCome", 0, true}, NightCase{"atTheLimitNoneCome", 10, false}),
                         [](const ::testing::TestParamInfo<NightCase>& i) { return std::string(i.param.name); });

// ---- the message popup -----------------------------------------------------------------------------------------

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  // Strict comparisons, so rectangles that only share an edge do not overlap: one from 0 to 10 and
  // one starting at 10 are clear of each other.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// The screen rectangle of a world box.
ScreenRect worldBox(const Camera& cam, Vec2 centre, Vec2 half) {
  // World y grows upwards and screen y downwards, so the box's top left corner is at +half.y.
  // Taking the corners this way round keeps the width and height positive.
  Vec2 a = cam.worldToScreen(centre + Vec2{-half.x, half.y}), b = cam.worldToScreen(centre + Vec2{half.x, -half.y});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

struct TouchCase {
  const char* name;
  Vec2 fromCharacter;  // the touched point, world units from the character
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class PopupPlace : public ::testing::TestWithParam<TouchCase> {};

TEST_P(PopupPlace, StandsClearOfTheTouchedCellAndOfTheCharacter) {
  GameScene g;
  g.h.frames(60);  // the camera settles on the character
  Camera& cam = *g.h.scene().mainCamera();
  Vec2 touched = g.heroAt() + GetParam().fromCharacter;
  g.h.tapWorld(touched);  // the touch the message is about (it may mine there: the place is what counts)
  // The tap may have raised a message of its own. Hiding it makes the popup below appear afresh,
  // placed for this message.
  if (Object* shown = g.d->blockError.get(); shown && shown->shown()) shown->hide();
  g.h.frames(1);
  g.d->BlockPostError("You have to craft with a pickaxe!");
  g.h.frames(1);

  ScreenRect popup = g.h.get("blockError").get<UiRect>()->screenRect();
  // Rounds the touched point to the centre of its cell: x = 5.0 gives 5.0 / 1.6 = 3.125, rounded
  // to 3, so the centre is 4.8 and the cell runs from 4.0 to 5.6.
  Vec2 cell{std::round(touched.x / kCell) * kCell, std::round(touched.y / kCell) * kCell};
  EXPECT_FALSE(overlaps(popup, worldBox(cam, cell, {kCell / 2, kCell / 2}))) << "the touched cell";
  // Half sizes of a body 0.9 wide and 2.9 tall. The position is read again because the tap may
  // have mined the ground and let the character move.
  EXPECT_FALSE(overlaps(popup, worldBox(cam, g.heroAt(), {0.45f, 1.45f}))) << "the character";
}

// Offsets are from the middle of the body, whose feet are 1.45 below it. So -2.3 lies 0.85 under
// the feet, and 2.5 lies 1.05 above the head.
INSTANTIATE_TEST_SUITE_P(Feel, PopupPlace,
                         ::testing::Values(TouchCase{"theBlockUnderItsFeet", {0, -2.3f}},
                                           TouchCase{"twoBlocksDown", {kCell, -2.3f - kCell}},
                                           TouchCase{"aboveItsHead", {0, 2.5f}}, TouchCase{"farAside", {-6, 0}},
                                           TouchCase{"highUp", {2, 5}}),
                         [](const ::testing::TestParamInfo<TouchCase>& i) { return std::string(i.param.name); });
}  // namespace
