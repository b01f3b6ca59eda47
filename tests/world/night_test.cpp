// The night: how dark the world is by the clock, the moon, drifting clouds, torches and the UI.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/draw_list.hpp"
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

TEST(DayLight, TheMoonShowsInTheDarkOfTheNightOnly) {
  // By night the clock runs back: from nightfall (30) through the darkest hours to a bright morning
  // (12 and below) with the sun up again.
  struct Case {
    float clock;
    bool day;
    float alpha;
  } cases[] = {{15, true, 0},  {29.9f, true, 0}, {30, false, 0}, {29.25f, false, 0.5f}, {27, false, 1},
               {20, false, 0.5f}, {10, false, 0}, {0, false, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(dayLight::moonAlpha(c.clock, c.day), c.alpha, 2e-2) << "clock " << c.clock << " day " << c.day;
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
  d.weatherTime = 15;  // mid-day on the clock, where a moon by night would be at its fullest
  h.frames(2);
  EXPECT_EQ(moon.get<SpriteRenderer>()->color.a, 0) << "no moon in the day sky";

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

namespace {
float brightness(Color c) { return (c.r + c.g + c.b) / 3; }
const DrawCommand* commandOf(const DrawList& list, const Object& o) {
  for (const DrawCommand& c : list.commands)
    if (c.source == o.id() && !c.additive) return &c;
  return nullptr;
}
}  // namespace

TEST(Night, AtTheDarkestHourTheCharacterAndTheGroundUnderItStayReadableTheSunIsGoneAndTheUiKeepsItsBrightness) {
  Harness h(4);
  h.load("Staza1");
  h.frames(60);  // the character lands
  display& d = *display::main();
  Object& hero = *d.player.get();
  Vec2 at = hero.position().xy();
  // The block under the character's feet, and one well beyond its glow but still in view.
  const Object *underFeet = nullptr, *farOff = nullptr;
  for (ObjectId id : h.scene().objects()) {
    const Object* o = resolveObject(id);
    if (!o || o->parent() != d.blocksFolder.get() || !o->get<SpriteRenderer>()) continue;
    Vec2 p = o->position().xy();
    if (std::fabs(p.x - at.x) < 0.8f && p.y < at.y && (!underFeet || p.y > underFeet->position().y)) underFeet = o;
    if ((p - at).length() > 9 && (p - at).length() < 12) farOff = o;
  }
  ASSERT_TRUE(underFeet && farOff);

  std::map<std::pair<uint32_t, int>, Color> uiByDay;  // by object and kind of drawing
  auto key = [](const DrawCommand& c) { return std::pair{c.source.index, int(c.kind)}; };
  DrawList day = buildDrawList(h.scene(), 1280, 720);
  for (const DrawCommand& c : day.commands)
    if (c.layer == DrawLayer::Ui) uiByDay[key(c)] = c.color;
  ASSERT_GT(uiByDay.size(), 10u);
  EXPECT_EQ(h.get("sun").get<SpriteRenderer>()->color.a, 1);

  d.weatherTime = 30.5f;  // the next clock step brings the night, at its darkest
  h.frames(4);
  ASSERT_FALSE(d.dan);
  ASSERT_NEAR(dayLight::darkness(d.weatherTime), 1, 1e-4);
  DrawList night = buildDrawList(h.scene(), 1280, 720);

  EXPECT_LT(h.get("sun").get<SpriteRenderer>()->color.a, 0.05f) << "no bright sun under the night sky";
  float figure = brightness(commandOf(night, *hero.child(0))->color);
  float ground = brightness(commandOf(night, *underFeet)->color);
  float far = brightness(commandOf(night, *farOff)->color);
  EXPECT_LT(far, 0.4f) << "it is night out there";
  EXPECT_GT(far, 0.2f) << "dark, never black";
  EXPECT_GT(figure, 0.55f) << "the character's own glow keeps it readable";
  EXPECT_GT(ground, 0.4f) << "and the ground it stands on";

  int compared = 0;
  for (const DrawCommand& c : night.commands) {
    if (c.layer != DrawLayer::Ui || !uiByDay.count(key(c))) continue;
    ++compared;
    EXPECT_EQ(c.color, uiByDay[key(c)]) << resolveObject(c.source)->name << " darkened with the world";
  }
  EXPECT_GT(compared, 10);
}
