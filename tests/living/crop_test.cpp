// Carrots and wheat ripen 55 to 100 s of game time after they are planted, and not while paused.
#include <gtest/gtest.h>

#include <string>

#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/time.hpp"
#include "living/crop.hpp"
#include "tests/living/living_fixture.hpp"

using namespace living_test;

namespace {

// Each parameter case plants one crop under three fixed seeds and polls its grow flag, expecting
// the flag and the sprite to change together inside the window. The other tests reach the same
// flag by stopping the time scale and by calling ripen() directly. build() has to come before the
// sprite checks, because it fills the vectors they index: 0 is young, 1 is ripe.
struct CropCase {
  const char* name;
  // A pointer to member, because the case table exists before any world does; each run applies it
  // to its own display.
  std::vector<Sprite> display::*pictures;
};
void PrintTo(const CropCase& c, std::ostream* os) { *os << c.name; }

class CropRipening : public ::testing::TestWithParam<CropCase> {};

TEST_P(CropRipening, YoungWhenPlantedRipeWithItsPicture55To100SecondsLater) {
  const CropCase& c = GetParam();
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    LivingWorld w;
    w.build();
    // Seeded after build(), so random draws made while building cannot shift the sequence the
    // planting sees.
    Random::seed(seed);
    Object& o = w.place(c.name, 2, 1);
    Crop& crop = *o.get<Crop>();
    EXPECT_EQ(std::string(crop.className()), c.name);
    const std::vector<Sprite>& pictures = w.d().*c.pictures;
    EXPECT_FALSE(crop.grow);
    EXPECT_EQ(o.get<SpriteRenderer>()->sprite, pictures[0]);
    double t0 = Time::time();
    // The time returned is that of the frame that noticed, so ripening at 72.34 s may read 72.4;
    // hence the 0.1 tolerances.
    double ripe = w.runFor(101, [&] { return crop.grow; });
    ASSERT_TRUE(crop.grow);
    EXPECT_GE(ripe - t0, 55 - 0.1);
    EXPECT_LE(ripe - t0, 100 + 0.1);
    EXPECT_EQ(o.get<SpriteRenderer>()->sprite, pictures[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(Living, CropRipening,
                         ::testing::Values(CropCase{"carrot", &display::carrotSprite},
                                           CropCase{"psenica", &display::psenicaSprite}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Crop, PausedTimeDoesNotBringRipeningCloser) {
  LivingWorld w;
  w.build();
  Object& o = w.place("carrot", 2, 1);
  Crop& crop = *o.get<Crop>();
  double t0 = Time::time();
  Time::setTimeScale(0);
  // runFor() would never return here: its limit is in game time, which stands still at scale 0.
  w.h().seconds(500, 0.1f);  // far longer than any growing time, paused
  Time::setTimeScale(1);
  w.h().frames(1);
  EXPECT_FALSE(crop.grow);
  double ripe = w.runFor(101, [&] { return crop.grow; });
  ASSERT_TRUE(crop.grow);
  EXPECT_GE(ripe - t0, 55 - 0.1) << "game time only";
  EXPECT_LE(ripe - t0, 100 + 0.2);
}

TEST(Crop, ARestoredRipeCropLooksRipeAtOnceAndStaysRipe) {
  LivingWorld w;
  w.build();
  Object& o = w.place("psenica", 2, 1);
  Crop& crop = *o.get<Crop>();
  crop.ripen();  // what the saved game does after the crop's creation
  EXPECT_TRUE(crop.grow);
  EXPECT_EQ(o.get<SpriteRenderer>()->sprite, w.d().psenicaSprite[1]);
  w.h().seconds(101, 0.1f);
  EXPECT_TRUE(crop.grow) << "its own growth ends on the same look";
  EXPECT_EQ(o.get<SpriteRenderer>()->sprite, w.d().psenicaSprite[1]);
}

}  // namespace
