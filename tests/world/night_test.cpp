// The night: how dark the world is by the clock, the moon, drifting clouds, torches and the UI.
#include <gtest/gtest.h>

#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"
#include "tests/support/harness.hpp"
#include "world/cloudDrift.hpp"
#include "world/dayLight.hpp"

TEST(DayLight, DarknessFollowsTheClockBothWays) {
  struct Case {
    float clock;
    float darkness;
  } cases[] = {{0, 0}, {6, 0}, {12, 0}, {20, 0.5f}, {28, 1}, {30, 1}, {31, 1}, {-1, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(dayLight::darkness(c.clock), c.darkness, 1e-5) << "clock " << c.clock;
    Color light = dayLight::worldLight(c.clock);
    float brightest = std::max({light.r, light.g, light.b});
    EXPECT_GE(light.r, dayLight::nightFloor * 0.85f) << "never too dark to see, clock " << c.clock;
    EXPECT_LE(brightest, 1.0f);
    if (c.darkness == 0) {
      EXPECT_EQ(light, (Color{1, 1, 1, 1})) << "full daylight, clock " << c.clock;
    }
  }
  // It darkens steadily towards nightfall and brightens the same way as the night's clock runs back.
  for (float t = 12; t < 28; t += 1) EXPECT_GT(dayLight::darkness(t + 1), dayLight::darkness(t)) << t;
  EXPECT_GT(dayLight::worldLight(30).b, dayLight::worldLight(30).r) << "moonlight is bluish";
}

TEST(DayLight, TheMoonShowsByNightOnly) {
  struct Case {
    float clock;
    bool day;
    float alpha;
  } cases[] = {{15, true, 0}, {29.9f, true, 0}, {30, false, 0}, {29.25f, false, 0.5f},
               {15, false, 1},  {0.75f, false, 0.5f}, {0, false, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(dayLight::moonAlpha(c.clock, c.day), c.alpha, 1e-5) << "clock " << c.clock << " day " << c.day;
}

TEST(CloudDrift, CloudsDriftWithTheWindLagTheViewAndWrapRound) {
  cloudDrift d;
  d.speed = 0.5f;
  d.parallax = 0.1f;
  d.band = 90;
  EXPECT_FLOAT_EQ(d.cloudX(10, 0, 0), 10);
  EXPECT_FLOAT_EQ(d.cloudX(10, 4, 0), 12) << "2 units in 4 s with the wind";
  EXPECT_FLOAT_EQ(d.cloudX(10, 0, 30), 7) << "the view moved 30 right: the cloud falls 3 behind";
  for (double s : {0.0, 100.0, 1000.0, 12345.0})
    for (float view : {-300.f, 0.f, 250.f}) {
      float x = d.cloudX(-31, s, view);
      EXPECT_GE(x, -45);
      EXPECT_LT(x, 45);
    }
  EXPECT_NEAR(d.cloudX(44, 2, 0), -45, 1e-4) << "off the right end, back in at the left";
}

TEST(Night, InTheGameTheWorldDarkensTheMoonRisesAndATorchLightsItsSurroundings) {
  Harness h(4);
  h.load("Staza1");
  h.frames(2);
  display& d = *display::main();
  Camera& cam = *h.scene().mainCamera();
  Object& moon = h.get("moon");
  EXPECT_EQ(cam.worldLight, (Color{1, 1, 1, 1}));
  EXPECT_EQ(moon.get<SpriteRenderer>()->color.a, 0) << "no moon in the noon sky";

  d.weatherTime = 30.5f;  // the next clock step brings the night
  h.frames(4);
  ASSERT_FALSE(d.dan);
  EXPECT_NEAR(cam.worldLight.r, dayLight::worldLight(d.weatherTime).r, 1e-5);
  EXPECT_LT(cam.worldLight.r, 0.5f);
  h.frames(60 * 20);  // the moon fades in as the night's clock runs back
  EXPECT_GT(moon.get<SpriteRenderer>()->color.a, 0.5f);
  for (const char* unlit : {"bg", "sun", "moon"}) EXPECT_FALSE(h.get(unlit).get<SpriteRenderer>()->lit) << unlit;

  // The torch template carries the light, the chosen character its own small one.
  const Template* torch = d.blocks[9];
  Object& t = h.scene().instantiate(*torch, Vec2{0, 0});
  ASSERT_NE(t.get<PointLight>(), nullptr);
  EXPECT_GT(t.get<PointLight>()->radius, 3 * 1.6f) << "lights a few cells round it";
  EXPECT_TRUE(t.get<PointLight>()->glow.valid());
  ASSERT_NE(d.player.get()->get<PointLight>(), nullptr);
}
