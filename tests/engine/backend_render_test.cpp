// The headless backend draws a scene with SDL's software renderer; capture() gives the frame back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/keyboard.hpp"
#include "engine/log.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "tests/support/frame_compare.hpp"
#include "tests/support/harness.hpp"

namespace {
int red(uint32_t c) { return int((c >> 16) & 255); }
int green(uint32_t c) { return int((c >> 8) & 255); }
int blue(uint32_t c) { return int(c & 255); }

// A 16x16 tile, red on its left half and blue on its right: mirroring shows which way round it is.
Sprite halvesSprite() {
  Pixmap p(16, 16, rgba(230, 20, 20));
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) p.set(x, y, rgba(20, 20, 230));
  return SpriteSheet::global().add("test/renderHalves", p, 10);
}

struct HeadlessBackendTest : ::testing::Test {
  Harness h;
  Sprite halves = halvesSprite();
  std::unique_ptr<Backend> backend;
  Object* tile = nullptr;

  void SetUp() override {
    SpriteSheet::global().pack();
    backend = Backend::create({true, 320, 180, "test"});
    ASSERT_NE(backend, nullptr);
    h.build([this](Scene& s) {
      Object& cam = s.create("Main Camera");
      cam.setLocalPosition({0, 0, -10});
      Camera& c = cam.add<Camera>();
      c.halfHeight = 4.5f;  // 20 pixels a unit at 180 pixels high: the 1.6-unit tile is 32 pixels
      c.background = {0.0f, 1.0f, 0.0f, 1};
      s.setMainCamera(cam);
      tile = &s.create("tile");
      tile->add<SpriteRenderer>(halves);
    });
  }
};
}  // namespace

TEST_F(HeadlessBackendTest, ASpriteInTheMiddleIsInTheMiddleOfTheCapture) {
  backend->render(h.scene());
  Pixmap frame = backend->capture();
  ASSERT_EQ(frame.w, 320);
  ASSERT_EQ(frame.h, 180);
  EXPECT_EQ(backend->width(), 320);
  uint32_t leftOfCentre = frame.at(160 - 8, 90), rightOfCentre = frame.at(160 + 8, 90);
  EXPECT_GT(red(leftOfCentre), 200);
  EXPECT_LT(blue(leftOfCentre), 40);
  EXPECT_GT(blue(rightOfCentre), 200);
  // The tile spans 144..176 across and 74..106 down; beyond it is the camera's background.
  EXPECT_GT(green(frame.at(160 - 20, 90)), 200);
  EXPECT_GT(green(frame.at(160, 90 - 20)), 200);
  EXPECT_GT(green(frame.at(0, 0)), 200);
  EXPECT_EQ(frame.at(0, 0) >> 24, 255u);
}

// A picture replaced after the atlas was packed (a promotion panel's next picture) reaches the screen
// whole: the texture and what the backend knows of the picture's clear margins follow it.
TEST_F(HeadlessBackendTest, APictureReplacedDuringPlayIsDrawnAsItIsNow) {
  Pixmap rightHalf(16, 16, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) rightHalf.set(x, y, rgba(20, 20, 230));
  SpriteSheet& sheet = SpriteSheet::global();
  tile->get<SpriteRenderer>()->sprite = sheet.add("test/latePicture", rightHalf, 10);
  sheet.pack();
  backend->render(h.scene());
  EXPECT_GT(green(backend->capture().at(160 - 8, 90)), 200) << "the clear left half shows the background";

  sheet.add("test/latePicture", Pixmap(16, 16, rgba(240, 220, 20)), 10);
  sheet.pack();
  backend->render(h.scene());
  Pixmap frame = backend->capture();
  for (int x : {160 - 8, 160 + 8}) {
    EXPECT_GT(red(frame.at(x, 90)), 200) << x;
    EXPECT_LT(blue(frame.at(x, 90)), 60) << x;
  }
}

TEST_F(HeadlessBackendTest, ANegativeXScaleShowsTheSpriteMirrored) {
  tile->setLocalScale({-1, 1});
  backend->render(h.scene());
  Pixmap frame = backend->capture();
  EXPECT_GT(blue(frame.at(160 - 8, 90)), 200);
  EXPECT_GT(red(frame.at(160 + 8, 90)), 200);
}

TEST_F(HeadlessBackendTest, TintingAndUiRectanglesAreDrawn) {
  tile->get<SpriteRenderer>()->color = {0, 0, 0, 1};  // tinted black
  Object& bar = h.scene().create("bar", &h.scene().canvas());
  bar.add<UiRect>(Vec2{0, 0}, Vec2{200, 100}, Vec2{0, 0});  // the top-left quarter of the reference frame
  bar.add<Image>(Sprite{}, Color{1, 1, 1, 1});
  backend->render(h.scene());
  Pixmap frame = backend->capture();
  EXPECT_LT(red(frame.at(160 - 8, 90)), 20);
  EXPECT_EQ(frame.at(10, 10) & 0xFFFFFF, 0xFFFFFFu);  // 200 x 100 reference pixels at scale 0.25
  EXPECT_GT(green(frame.at(60, 10)), 200);
  EXPECT_LT(red(frame.at(60, 10)), 50);
}

TEST_F(HeadlessBackendTest, TextAndTheKeyboardOverlayShow) {
  Object& label = h.scene().create("label", &h.scene().canvas());
  label.add<UiRect>(Vec2{0.5f, 0.2f}, Vec2{1000, 200});
  label.add<Text>("Blockstrip", 120, Color{0, 0, 0, 1});
  backend->render(h.scene());
  Pixmap frame = backend->capture();
  int dark = 0;
  for (int y = 20; y < 50; ++y)
    for (int x = 60; x < 260; ++x) dark += green(frame.at(x, y)) < 100;
  EXPECT_GT(dark, 30) << "the text's letters";

  TextKeyboard::open("Steve");
  backend->render(h.scene());
  frame = backend->capture();
  EXPECT_LT(green(frame.at(2, 170)), 140) << "the screen is dimmed behind the field";
  TextKeyboard::close();
}

// A sign's text is fitted to its board with the real font: whatever it says, not one pixel of it lands
// outside the board, and it still shows.
TEST_F(HeadlessBackendTest, ABoxedWorldTextNeverDrawsOutsideItsBox) {
  tile->hide();
  Object& sign = h.scene().create("sign");
  TextLabel& label = sign.add<TextLabel>();
  label.box = {2.6f, 1.8f};  // 52 x 36 pixels round the screen's centre, at 20 pixels a unit
  label.height = 1.5f;
  label.readableHeight = 0.5f;
  label.color = {1, 1, 1, 1};
  for (const std::string& text : {std::string("Welcome to my farm!"), std::string(20, 'W'),
                                  std::string("abcdefghijklmnopqrst"), std::string("Hi"), std::string(300, 'M')}) {
    SCOPED_TRACE(text.substr(0, 24));
    label.text = text;
    backend->render(h.scene());
    Pixmap frame = backend->capture();
    int outside = 0, lit = 0;
    for (int y = 0; y < frame.h; ++y)
      for (int x = 0; x < frame.w; ++x) {
        bool inBox = x >= 134 && x < 186 && y >= 72 && y < 108;
        if (!inBox) outside += (frame.at(x, y) & 0xFFFFFF) != 0x00FF00;
        else lit += red(frame.at(x, y)) > 40;
      }
    EXPECT_EQ(outside, 0) << "pixels of the text outside its box";
    EXPECT_GT(lit, 15) << "the text shows inside its box";
  }
}

TEST(SavePng, WritesAPictureAndRefusesAnEmptyOne) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "blockstrip_save_png_test.png";
  Pixmap p(4, 3, rgba(10, 20, 30));
  p.set(1, 1, rgba(255, 0, 0, 128));
  ASSERT_TRUE(savePng(p, file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 8u);
  std::filesystem::remove(file);

  Log::setQuiet(true);
  EXPECT_FALSE(savePng(Pixmap(), file.string()));
  EXPECT_NE(Log::lastLine().find("IMAGE"), std::string::npos);
  EXPECT_FALSE(savePng(p, "/nonexistent-folder/x.png"));
  Log::setQuiet(false);
}

// A sky-like gradient stretched over more than the screen: drawn as row bands it must look as the
// stretched picture does (each pixel matches the picture's row at that height, or the one beside it
// where the two ways round a band's edge differently), tinted the same.
TEST_F(HeadlessBackendTest, RowBandsLookLikeTheStretchedPicture) {
  Pixmap gradient(4, 64);
  for (int y = 0; y < gradient.h; ++y)
    for (int x = 0; x < gradient.w; ++x) gradient.set(x, y, rgba(40 + 3 * y, 250 - 2 * y, 90 + y));
  Sprite sky = SpriteSheet::global().add("test/renderGradient", gradient, 8);
  SpriteSheet::global().pack();
  tile->get<SpriteRenderer>()->sprite = sky;
  tile->get<SpriteRenderer>()->color = {0.7f, 0.7f, 0.7f, 1};
  tile->setLocalScale({80, 1.5f});  // 40 x 12 units: past every edge of the 16 x 9 view

  backend->render(h.scene());
  Pixmap stretched = backend->capture();
  tile->get<SpriteRenderer>()->rowBands = true;
  backend->render(h.scene());
  Pixmap banded = backend->capture();

  auto near = [](uint32_t a, uint32_t b) {
    return std::abs(red(a) - red(b)) <= 1 && std::abs(green(a) - green(b)) <= 1 && std::abs(blue(a) - blue(b)) <= 1;
  };
  int offByARow = 0;
  for (int y = 0; y < banded.h; ++y)
    for (int x = 0; x < banded.w; x += 7) {
      uint32_t b = banded.at(x, y);
      if (near(b, stretched.at(x, y))) continue;
      ++offByARow;
      EXPECT_TRUE(near(b, stretched.at(x, y - 1)) || near(b, stretched.at(x, y + 1))) << x << "," << y;
    }
  EXPECT_LT(offByARow, banded.w / 7 * 10) << "at most a row at a few band edges";
  EXPECT_LT(green(banded.at(160, 0)), 250 * 0.7f) << "tinted";
  EXPECT_EQ(banded.at(0, 0) >> 24, 255u);
}

// Glows added straight into the headless surface must leave the very picture SDL's own blitter does:
// over a bright tile (where the sum saturates), across the screen's corner, overlapping one another,
// each tinted and faded its own way.
TEST_F(HeadlessBackendTest, GlowsAddedDirectlyMatchSdlsBlitterPixelForPixel) {
  Pixmap ring(24, 24);
  for (int y = 0; y < ring.h; ++y)
    for (int x = 0; x < ring.w; ++x) {
      float dx = (x + 0.5f - 12) / 12, dy = (y + 0.5f - 12) / 12;
      float k = std::max(0.0f, 1 - (dx * dx + dy * dy));
      ring.set(x, y, rgba(255 - 4 * x, 200 + 2 * y, 120 + 5 * x, int(std::lround(255 * k * k))));
    }
  Sprite glow = SpriteSheet::global().add("test/renderGlow", ring, 10);
  SpriteSheet::global().pack();
  h.scene().mainCamera()->worldLight = {0.3f, 0.3f, 0.4f, 1};
  tile->get<SpriteRenderer>()->color = {3, 3, 3, 1};  // bright enough that the glows saturate over it
  struct Lamp {
    Vec2 at;
    float size, strength;
    Color color;
  };
  const Lamp lamps[] = {{{0, 0}, 4.2f, 0.9f, {1, 0.84f, 0.58f, 1}},      // over the tile
                        {{0.9f, 0.4f}, 4.2f, 0.9f, {1, 0.84f, 0.58f, 1}},  // the same picture beside it
                        {{-8, 4.4f}, 3.1f, 0.5f, {0.3f, 1, 0.7f, 1}},      // across the top-left corner
                        {{7.5f, -4}, 9.7f, 1.0f, {1, 1, 1, 1}}};           // past the bottom-right
  for (const Lamp& l : lamps) {
    Object& o = h.scene().create("lamp");
    o.setLocalPosition({l.at.x, l.at.y, 0});
    auto& light = o.add<PointLight>();
    light.glow = glow;
    light.glowSize = l.size;
    light.glowStrength = l.strength;
    light.color = l.color;
  }
  auto& sdl = static_cast<SdlBackend&>(*backend);
  sdl.directGlows = false;
  backend->render(h.scene());
  Pixmap bySdl = backend->capture();
  sdl.directGlows = true;
  backend->render(h.scene());
  backend->render(h.scene());  // the second time from the kept sums
  Pixmap direct = backend->capture();
  ASSERT_EQ(direct.px.size(), bySdl.px.size());
  int differing = 0;
  for (size_t i = 0; i < direct.px.size(); ++i)
    if (direct.px[i] != bySdl.px[i] && ++differing <= 5)
      ADD_FAILURE() << "pixel " << i % 320 << "," << i / 320 << ": " << std::hex << direct.px[i] << " against "
                    << bySdl.px[i];
  EXPECT_EQ(differing, 0);
  EXPECT_GT(red(direct.at(160, 90)), red(bySdl.at(0, 90))) << "the glows did light the frame";
}

// Only the opaque part of a picture is blended: its clear margin must not move it, mirrored or not, and
// a wholly clear picture must draw nothing.
TEST_F(HeadlessBackendTest, APictureWithClearMarginsIsDrawnWhereItsPixelsAre) {
  Pixmap corner(16, 16, 0);  // clear but for a 4x4 square at columns 10..13, rows 2..5
  for (int y = 2; y < 6; ++y)
    for (int x = 10; x < 14; ++x) corner.set(x, y, rgba(230, 20, 20));
  Sprite cornerSprite = SpriteSheet::global().add("test/renderCorner", corner, 10);
  Sprite clearSprite = SpriteSheet::global().add("test/renderClear", Pixmap(16, 16, 0), 10);
  SpriteSheet::global().pack();
  // The tile spans 144..176 across and 74..106 down, two screen pixels to an atlas pixel.
  struct Case {
    const char* name;
    float scaleX;
    int squareX;  // the square's left edge on screen
  };
  for (const Case& c : {Case{"as drawn", 1, 144 + 20}, Case{"mirrored", -1, 144 + 4}}) {
    SCOPED_TRACE(c.name);
    tile->get<SpriteRenderer>()->sprite = cornerSprite;
    tile->setLocalScale({c.scaleX, 1});
    backend->render(h.scene());
    Pixmap frame = backend->capture();
    for (int y = 74; y < 106; ++y)
      for (int x = 144; x < 176; ++x) {
        bool inSquare = x >= c.squareX && x < c.squareX + 8 && y >= 78 && y < 86;
        ASSERT_EQ(red(frame.at(x, y)) > 200, inSquare) << "at " << x << "," << y;
      }
  }
  tile->get<SpriteRenderer>()->sprite = clearSprite;
  backend->render(h.scene());
  Pixmap frame = backend->capture();
  for (int y = 74; y < 106; ++y)
    for (int x = 144; x < 176; ++x) ASSERT_GT(green(frame.at(x, y)), 200) << "at " << x << "," << y;
}

// A wholly opaque picture is copied without blending only where that gives the same pixels: drawn at
// full alpha it covers what lies below exactly, drawn half clear it still lets it through.
TEST_F(HeadlessBackendTest, AnOpaquePictureIsCopiedOnlyAtFullAlpha) {
  struct Case {
    float alpha;
    int minGreen, maxGreen;
  };
  for (Case c : {Case{1.0f, 0, 25}, Case{0.5f, 100, 160}}) {
    tile->get<SpriteRenderer>()->color = {1, 1, 1, c.alpha};
    backend->render(h.scene());
    uint32_t px = backend->capture().at(160 - 8, 90);  // red over the green background
    EXPECT_GE(green(px), c.minGreen) << "alpha " << c.alpha;
    EXPECT_LE(green(px), c.maxGreen) << "alpha " << c.alpha;
    EXPECT_GT(red(px), 100) << "alpha " << c.alpha;
  }
}

// Headless, a frame of the very same draw list is the last frame again; any change is drawn at once,
// and the picture is what a backend drawing afresh makes of it.
TEST_F(HeadlessBackendTest, AFrameThatChangesNothingIsTheLastOneAndAChangeShowsAtOnce) {
  backend->render(h.scene());
  Pixmap first = backend->capture();
  backend->render(h.scene());
  EXPECT_EQ(backend->capture().px, first.px);

  tile->setLocalPosition({1.6f, 0, 0});
  backend->render(h.scene());
  Pixmap moved = backend->capture();
  EXPECT_NE(moved.px, first.px);
  EXPECT_GT(red(moved.at(160 + 32 - 8, 90)), 200) << "drawn where it went";
  EXPECT_GT(green(moved.at(160 - 8, 90)), 200) << "and gone from where it was";

  auto fresh = Backend::create({true, 320, 180, "test"});
  ASSERT_NE(fresh, nullptr);
  fresh->render(h.scene());
  EXPECT_EQ(fresh->capture().px, moved.px);
}

// ---- the drawing's shortcuts give the very pixels of plain drawing ------------------------------------

namespace {
/// A full-screen picture holding every value of each channel, and UI objects over it.
struct ShortcutsTest : HeadlessBackendTest {
  Object* under = nullptr;

  void SetUp() override {
    HeadlessBackendTest::SetUp();
    Pixmap values(256, 3, 0);
    for (int x = 0; x < 256; ++x) {
      values.set(x, 0, rgba(uint8_t(x), uint8_t(x * 37 + 11), uint8_t(255 - x)));
      values.set(x, 1, rgba(uint8_t(x * 91), uint8_t(x), uint8_t(x * 5 + 3)));
      values.set(x, 2, rgba(uint8_t(255 - x), uint8_t(x * 13), uint8_t(x)));
    }
    Sprite pattern = SpriteSheet::global().add("test/everyValue", values, 10);
    SpriteSheet::global().pack();
    under = &image("everyValue", {0, 0}, {1280, 720}, Color{1, 1, 1, 1}, pattern);
  }

  /// A UI picture (a plain fill without a sprite) with its top-left corner at `at`, in reference pixels.
  Object& image(const std::string& name, Vec2 at, Vec2 size, Color colour, Sprite sprite = {}, Object* parent = nullptr) {
    Object& o = h.scene().create(name, parent ? parent : &h.scene().canvas());
    o.add<UiRect>(Vec2{0, 0}, size, Vec2{0, 0});
    o.setLocalPosition({at.x, at.y, 0});
    o.add<Image>(sprite, colour);
    return o;
  }
  Pixmap plain() { return frame_compare::drawn(*backend, h.scene(), false); }
  Pixmap withShortcuts() { return frame_compare::drawn(*backend, h.scene(), true); }
};
}  // namespace

TEST_F(ShortcutsTest, SeeThroughFillsGiveSdlsPixels) {
  struct Dim {
    const char* name;
    Color colour;
    Vec2 at, size;
  };
  const Dim dims[] = {{"a dark dim", {0, 0, 0, 0.6f}, {-400, -400}, {4000, 4000}},
                      {"a coloured veil", {0.2f, 0.45f, 0.9f, 0.35f}, {100, 80}, {900, 500}},
                      {"all but clear", {1, 1, 1, 0.02f}, {0, 0}, {1280, 720}},
                      {"all but opaque", {0.9f, 0.1f, 0.3f, 0.99f}, {640, 0}, {1280, 720}}};
  for (const Dim& d : dims) {
    SCOPED_TRACE(d.name);
    Object& dim = image("dim", d.at, d.size, d.colour);
    EXPECT_EQ(frame_compare::differences(withShortcuts(), plain()), "");
    h.scene().remove(dim);
    h.frames(1);
  }
}

// What a later opaque picture or fill covers wholly is left out; what it covers in part, or a text whose
// shadow reaches past it, is still drawn.
TEST_F(ShortcutsTest, OnlyWhatIsWhollyCoveredIsLeftOut) {
  Object& label = h.scene().create("label", &h.scene().canvas());
  label.add<UiRect>(Vec2{0, 0}, Vec2{400, 120}, Vec2{0, 0});
  label.setLocalPosition({200, 200, 0});
  Text& text = label.add<Text>("Covered", 90, Color{1, 1, 0, 1});
  text.shadow = true;
  image("half under", {560, 300}, {200, 200}, Color{0.3f, 0.9f, 0.3f, 0.7f});
  image("cover", {180, 180}, {500, 260}, Color{0.1f, 0.1f, 0.4f, 1});
  image("corner over", {600, 400}, {300, 200}, Color{0.9f, 0.2f, 0.2f, 1});
  Pixmap cut = withShortcuts();
  EXPECT_EQ(frame_compare::differences(cut, plain()), "");
  text.text = "A text longer than its cover";  // now reaching out past the cover's edge
  EXPECT_EQ(frame_compare::differences(withShortcuts(), plain()), "");
}

// An opaque panel is copied from its texture while it stays the same; any change to it shows in the very
// next frame, as plain drawing shows it.
TEST_F(ShortcutsTest, AnOpaquePanelIsCopiedUntilAnythingInItChanges) {
  Object& panel = image("panel", {200, 100}, {800, 500}, Color{0.12f, 0.13f, 0.18f, 1});
  std::vector<Object*> slots;
  for (int i = 0; i < 6; ++i)
    slots.push_back(&image("slot" + std::to_string(i), {20 + 120 * float(i), 40}, {100, 100},
                           Color{0.5f, 0.5f, 0.55f, 0.9f}, halves, &panel));
  Object& title = h.scene().create("title", &panel);
  title.add<UiRect>(Vec2{0, 0}, Vec2{700, 80}, Vec2{0, 0});
  title.setLocalPosition({20, 300, 0});
  Text& caption = title.add<Text>("CHEST", 60, Color{1, 0.85f, 0.3f, 1});

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a slot's picture", [&] { slots[2]->get<Image>()->sprite = Sprite{}; }},
      {"a slot's colour (held, selected)", [&] { slots[3]->get<Image>()->color = {1, 1, 0.2f, 1}; }},
      {"the text", [&] { caption.text = "CRAFTING"; }},
      {"a slot hidden", [&] { slots[4]->hide(); }},
      {"a slot shown again", [&] { slots[4]->show(); }},
      {"a slot moved", [&] { slots[0]->setLocalPosition({30, 60, 0}); }},
      {"the panel moved", [&] { panel.setLocalPosition({220, 120, 0}); }},
  };
  Pixmap before = withShortcuts();
  EXPECT_EQ(frame_compare::differences(before, plain()), "");
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    // Unchanged, it comes from the texture.
    const int copied = frame_compare::panelStats(*backend).copied;
    EXPECT_EQ(frame_compare::differences(withShortcuts(), before), "");
    EXPECT_EQ(frame_compare::panelStats(*backend).copied, copied + 1) << "the unchanged panel is copied";
    c.apply();
    Pixmap after = withShortcuts();
    EXPECT_NE(frame_compare::differences(after, before), "") << "the change shows";
    EXPECT_EQ(frame_compare::differences(after, plain()), "");
    before = after;
  }
}
