// The camera follower: sky, clouds and sun with the view, by the day clock, and the smoothing.
#include <gtest/gtest.h>

#include "tests/player/player_fixture.hpp"

using namespace player_test;

namespace {

struct Sky {
  Object* sun = nullptr;
  Object* clouds = nullptr;
  Object* bg = nullptr;
};

/// A world whose camera carries a sun, a cloud group and the sky, with the character in the air
/// (held still) at `player` and the camera at `camera`.
struct SkyWorld {
  World w;
  Sky sky;
  Object* cam = nullptr;
  cameraFollow* follow = nullptr;

  SkyWorld(Vec2 player, Vec2 camera) {
    w.floor = false;
    w.start = player;
    w.extra = [this](Scene& s) {
      sky.sun = &s.create("sun");
      sky.sun->setLocalPosition({0, 0, 300});
      sky.sun->add<SpriteRenderer>(SpriteSheet::global().find("sun"));
      sky.clouds = &s.create("oblaciGroup");
      sky.bg = &s.create("bg");
      sky.bg->add<SpriteRenderer>(SpriteSheet::global().find("sky"), -100);
    };
    w.build();
    w.body().gravityScale = 0;
    cam = &w.d->object();
    cam->setLocalPosition({camera.x, camera.y, -10});
    follow = cam->get<cameraFollow>();
    follow->sun = sky.sun;
    follow->oblaciGroup = sky.clouds;
    w.d->bg = sky.bg;
  }
};

struct ClockCase {
  const char* name;
  float weatherTime;
  float sunAbove;   // the sun's height over the view's centre
  float brightness;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class CameraByTheClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(CameraByTheClock, SunSinksAndSkyDarkens) {
  const ClockCase& c = GetParam();
  SkyWorld s({3, 4}, {3, 4});
  s.w.d->weatherTime = c.weatherTime;
  s.w.h.frames(1);
  Vec3 cam = s.cam->position();
  EXPECT_NEAR(s.sky.sun->position().x, cam.x, 1e-4f);
  EXPECT_NEAR(s.sky.sun->position().y, cam.y + c.sunAbove, 1e-4f);
  Color tint = s.sky.bg->get<SpriteRenderer>()->color;
  EXPECT_NEAR(tint.r, c.brightness, 1e-3f);
  EXPECT_FLOAT_EQ(tint.r, tint.g);
  EXPECT_FLOAT_EQ(tint.g, tint.b);
  EXPECT_FLOAT_EQ(tint.a, 1);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraByTheClock,
                         ::testing::Values(ClockCase{"dawn", 0, 15, 1}, ClockCase{"clock15", 15, 0, 1 - 15.0f / 38},
                                           ClockCase{"dusk", 30, -15, 0.2105f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraFollow, ClosesAFractionOfTheGapEachFrame) {
  SkyWorld s({20, 8}, {0, 0});
  for (int i = 0; i < 3; ++i) {
    Vec3 before = s.cam->localPosition();
    s.w.h.frames(1);
    Vec3 p = s.w.character->localPosition();
    Vec3 after = s.cam->localPosition();
    EXPECT_NEAR(after.x, before.x - (before.x - p.x) / 20, 1e-4f);
    EXPECT_NEAR(after.y, before.y - (before.y - p.y) / 8, 1e-4f);
    EXPECT_FLOAT_EQ(after.z, -10);
    // The clouds and the sky took the camera's place before it moved.
    EXPECT_FLOAT_EQ(s.sky.clouds->position().x, before.x);
    EXPECT_FLOAT_EQ(s.sky.clouds->position().y, before.y);
    EXPECT_FLOAT_EQ(s.sky.clouds->position().z, 405);
    EXPECT_FLOAT_EQ(s.sky.bg->position().x, before.x);
    EXPECT_FLOAT_EQ(s.sky.bg->position().z, 0);
  }
  s.w.h.frames(300);
  EXPECT_NEAR(s.cam->position().x, 20, 0.05f);
  EXPECT_NEAR(s.cam->position().y, 8, 0.01f);
}

TEST(CameraFollow, StaysPutWhenNotFollowingButTheSkyStillTracksIt) {
  SkyWorld s({20, 8}, {1, 2});
  s.follow->follow = false;
  s.w.d->weatherTime = 10;
  s.w.h.frames(5);
  EXPECT_FLOAT_EQ(s.cam->position().x, 1);
  EXPECT_FLOAT_EQ(s.cam->position().y, 2);
  EXPECT_FLOAT_EQ(s.sky.clouds->position().x, 1);
  EXPECT_FLOAT_EQ(s.sky.sun->position().y, 2 + 5);
}

}  // namespace
