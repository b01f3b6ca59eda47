// The panels that open over the screen hide what lies behind them, at every screen shape: drawn once over
// a bright pattern and once over a dark one, every pixel of a panel's back comes out the same.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "content/ui_kit.hpp"
#include "engine/backend.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "tests/support/frame_compare.hpp"
#include "tests/support/harness.hpp"

namespace {
struct PanelCase {
  const char* scene;
  const char* panel;  // the top-level panel shown
  const char* back;   // its part that must be opaque (the panel itself, or the box on a dimmed screen)
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.scene << "/" << c.panel << "/" << c.back; }

const PanelCase kPanels[] = {
    {"Menu", "howTo", "box"},
    {"Menu", "newGameSure", "box"},
    {"Staza1", "savingBlock", "savingBlock"},
    {"Staza1", "ChestInventory", "ChestInventory"},
    {"Staza1", "craftingInventory", "craftingInventory"},
    {"Staza1", "craftingInventorySelf", "craftingInventorySelf"},
};

struct ScreenShape {
  int w, h;
};
void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.w << "x" << s.h; }
const ScreenShape kShapes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};

/// The scene with nothing on its canvas but a full-screen pattern and, over it, the panel.
struct PanelOverPattern {
  Harness h;
  std::unique_ptr<Backend> backend;
  Object* pattern = nullptr;
  Object* panel = nullptr;

  PanelOverPattern(const PanelCase& c, ScreenShape shape) {
    backend = Backend::create({true, shape.w, shape.h, "test"});
    h.setScreen(shape.w, shape.h);
    h.load(c.scene);
    h.frames(2);
    Scene& s = h.scene();
    Object& canvas = s.canvas();
    panel = &h.get(c.panel);
    for (int i = 0; i < canvas.childCount(); ++i)
      if (Object* o = canvas.child(i)) o->hide();
    pattern = &ui_kit::panel(s, canvas, "testPattern", ui_kit::fullScreen(), {1, 0, 1, 1}, false);
    // Drawn in hierarchy order: the panel goes last, over the pattern.
    panel->setParent(nullptr, false);
    panel->setParent(&canvas, false);
    panel->show();
  }

  Pixmap drawOver(Color colour) {
    pattern->get<Image>()->color = colour;
    backend->render(h.scene());
    return backend->capture();
  }
};

Object* findIn(Object& o, const std::string& name) {
  if (o.name == name) return &o;
  for (int i = 0; i < o.childCount(); ++i)
    if (Object* c = o.child(i))
      if (Object* found = findIn(*c, name)) return found;
  return nullptr;
}

using OpaqueCase = std::tuple<PanelCase, ScreenShape>;
class OpaquePanels : public ::testing::TestWithParam<OpaqueCase> {};

TEST_P(OpaquePanels, HideABrightPatternBehindThem) {
  auto [c, shape] = GetParam();
  PanelOverPattern scene(c, shape);
  Object* back = findIn(*scene.panel, c.back);
  ASSERT_NE(back, nullptr);
  ScreenRect r = back->get<UiRect>()->screenRect();
  ASSERT_GT(r.w, 20);
  ASSERT_GT(r.h, 20);

  Pixmap overBright = scene.drawOver({1, 0, 1, 1});
  Pixmap overDark = scene.drawOver({0, 0.25f, 0, 1});
  // A pixel in from the edges, where the rectangle's border may blend.
  int x0 = int(std::ceil(r.x)) + 1, y0 = int(std::ceil(r.y)) + 1;
  int x1 = std::min(int(r.x + r.w) - 2, overBright.w - 1), y1 = std::min(int(r.y + r.h) - 2, overBright.h - 1);
  int seeThrough = 0, firstX = -1, firstY = -1;
  for (int y = std::max(0, y0); y <= y1; ++y)
    for (int x = std::max(0, x0); x <= x1; ++x)
      if (overBright.at(x, y) != overDark.at(x, y)) {
        if (!seeThrough++) firstX = x, firstY = y;
      }
  EXPECT_EQ(seeThrough, 0) << "pixels of the pattern show through, the first at (" << firstX << ", " << firstY << ")";
}

std::string caseName(const ::testing::TestParamInfo<OpaqueCase>& info) {
  const PanelCase& c = std::get<0>(info.param);
  const ScreenShape& s = std::get<1>(info.param);
  return std::string(c.scene) + "_" + c.panel + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
}

INSTANTIATE_TEST_SUITE_P(Panels, OpaquePanels,
                         ::testing::Combine(::testing::ValuesIn(kPanels), ::testing::ValuesIn(kShapes)), caseName);
}  // namespace

namespace {
// The whole screens with their panels, drawn with the drawing's shortcuts (what a later opaque panel
// covers left out, an unchanged opaque panel copied from its texture, the dim blended by table) are the
// screens drawn plainly, pixel for pixel, the first time and from what was kept.
struct ScreenCase {
  const char* name;
  const char* scene;
  float seconds;                         // played before the panel opens
  std::function<void(Harness&)> open;    // nothing: the scene as it is
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

const ScreenCase kScreens[] = {
    {"menuUnderItsLoadingCover", "Menu", 0.1f, nullptr},
    {"menu", "Menu", 3, nullptr},
    {"howToPlay", "Menu", 3, [](Harness& h) { h.tap("howToButton"); }},
    {"newGameQuestion", "Menu", 3, [](Harness& h) { h.get("newGameSure").show(); }},
    {"pause", "Staza1", 0.5f, [](Harness& h) { h.tap("pauseButton"); }},
    {"saving", "Staza1", 0.5f, [](Harness& h) {
       h.tap("pauseButton");
       h.get("savingBlock").show();
     }},
};

using ScreenAndShape = std::tuple<ScreenCase, ScreenShape>;
class WholeScreens : public ::testing::TestWithParam<ScreenAndShape> {};

TEST_P(WholeScreens, AreDrawnWithShortcutsAsPlainDrawingDrawsThem) {
  auto [c, shape] = GetParam();
  Harness h;
  std::unique_ptr<Backend> backend = Backend::create({true, shape.w, shape.h, "test"});
  ASSERT_NE(backend, nullptr);
  h.setScreen(shape.w, shape.h);
  h.load(c.scene);
  h.seconds(c.seconds);
  if (c.open) c.open(h);
  h.frames(2);
  Pixmap first = frame_compare::drawn(*backend, h.scene(), true);
  EXPECT_EQ(frame_compare::differences(first, frame_compare::drawn(*backend, h.scene(), false)), "");
  EXPECT_EQ(frame_compare::differences(frame_compare::drawn(*backend, h.scene(), true), first), "")
      << "drawn again from what was kept";
}

std::string screenName(const ::testing::TestParamInfo<ScreenAndShape>& info) {
  const ScreenShape& s = std::get<1>(info.param);
  return std::string(std::get<0>(info.param).name) + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeScreens,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kShapes)), screenName);
}  // namespace
