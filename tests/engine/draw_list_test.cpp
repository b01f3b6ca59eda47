// The draw list: what the camera sees, in which order, where on the screen; the UI and the keyboard.
#include "engine/draw_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/keyboard.hpp"
#include "engine/physics.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "tests/support/harness.hpp"

namespace {
// A 16x16 block (1.6 units, centred pivot) and a 20x10 picture (2 x 1 units) pivoted at its bottom-left.
Sprite blockSprite() { return SpriteSheet::global().add("test/drawBlock", Pixmap(16, 16, rgba(200, 0, 0)), 10); }
Sprite cornerSprite() {
  return SpriteSheet::global().add("test/drawCorner", Pixmap(20, 10, rgba(0, 200, 0)), 10, 0.0f, 0.0f);
}

// The camera at the origin sees 18 units of height: at 1280x720 that is 40 pixels a unit and x in -16..16.
struct DrawListTest : ::testing::Test {
  // GoogleTest builds a new fixture object for each test, so one test's harness does not carry
  // over into the next. Members are constructed in the order written: the harness first, then the
  // two sprites.
  Harness h;
  Sprite block = blockSprite();
  Sprite corner = cornerSprite();

  // Builds a scene that has the standard camera, then lets the caller's function add to it. The
  // camera is set up before `more` runs, so the objects of a test come after it in creation order.
  // With a half height of 9 the pixel figures expected below follow from 720 / 18 = 40 pixels a
  // unit.
  Scene& scene(const std::function<void(Scene&)>& more) {
    return h.build([&](Scene& s) {
      Object& cam = s.create("Main Camera");
      cam.setLocalPosition({0, 0, -10});
      cam.add<Camera>().halfHeight = 9;
      s.setMainCamera(cam);
      more(s);
    });
  }
  // Makes an object with one sprite renderer. The position is local: with a parent, `at` is
  // relative to that parent. The reference returned lets a test keep a pointer to the object for
  // looking up its commands later.
  static Object& sprite(Scene& s, const std::string& name, Sprite pic, Vec3 at, Object* parent = nullptr) {
    Object& o = s.create(name, parent);
    o.setLocalPosition(at);
    o.add<SpriteRenderer>(pic);
    return o;
  }
  // Lists the owners of the world layer's commands in drawing order. World text, UI and keyboard
  // commands are left out, and an object that yields several commands, such as a sprite drawn in
  // row bands, is named once for each of them. The objects must still exist when this is called,
  // because the name is looked up through the id.
  static std::vector<std::string> worldNames(const DrawList& list) {
    std::vector<std::string> names;
    for (const DrawCommand& c : list.commands)
      if (c.layer == DrawLayer::World) names.push_back(resolveObject(c.source)->name);
    return names;
  }
  // Returns the first command that came from the object, or null if there is none. The pointer
  // leads into the list's own storage, so the list must be kept in a variable for as long as the
  // command is used. An object with both a picture and a text gets only the earlier of the two.
  static const DrawCommand* commandOf(const DrawList& list, const Object& o) {
    for (const DrawCommand& c : list.commands)
      if (c.source == o.id()) return &c;
    return nullptr;
  }
  // Gives back a plain bool, so unlike commandOf its result may outlive a temporary list.
  static bool drawn(const DrawList& list, const Object& o) { return commandOf(list, o) != nullptr; }
};
}  // namespace

TEST_F(DrawListTest, OnlyWhatTheCameraSeesIsDrawnAndOneAcrossTheEdgeIs) {
  // A block reaches 0.8 units to either side of its centre, so it still touches the view up to 16
  // + 0.8 = 16.8 sideways and 9 + 0.8 = 9.8 up or down. The cases at 16.79, 16.81 and -9.81 sit
  // just on either side of those limits.
  struct Case {
    const char* what;
    Vec2 at;
    bool withBody;
    bool seen;
  } cases[] = {
      {"centre", {0, 0}, false, true},
      {"far right", {20, 0}, false, false},
      {"across the right edge", {16.5f, 0}, false, true},
      {"just inside the right edge", {16.79f, 0}, false, true},
      {"just beyond the right edge", {16.81f, 0}, false, false},
      {"across the top edge", {0, 9.5f}, false, true},
      {"just beyond the bottom edge", {3, -9.81f}, false, false},
      {"left corner, across both edges", {-16.5f, 9.5f}, false, true},
      {"a moving body in view", {2, 2}, true, true},
      {"a moving body out of view", {-40, 2}, true, false},
  };
  std::vector<Object*> objects;
  scene([&](Scene& s) {
    for (const Case& c : cases) {
      Object& o = sprite(s, c.what, block, Vec3(c.at, 0));
      // Without gravity the body has no fall that could carry it away from the position the case
      // is about.
      if (c.withBody) o.add<RigidBody>().gravityScale = 0;
      // Filled in the order of the cases, so that index i means the same thing in both arrays
      // below.
      objects.push_back(&o);
    }
  });
  DrawList list = buildDrawList(h.scene(), 1280, 720);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(drawn(list, *objects[i]), cases[i].seen) << cases[i].what;
}

TEST_F(DrawListTest, TheViewFollowsTheCameraAndTheScreenShape) {
  Object* near = nullptr;
  Object* origin = nullptr;
  Object* wide = nullptr;
  scene([&](Scene& s) {
    near = &sprite(s, "near", block, {100, 50, 0});
    origin = &sprite(s, "origin", block, {0, 0, 0});
    // At 2400x1080 the view is 9 * 2400 / 1080 = 20 units to either side, so this block's centre
    // lies on the right edge and its left half is inside. At 1280x720 its left side, 19.2 units
    // from the camera, is past the 16 that can be seen.
    wide = &sprite(s, "wide", block, {100 + 20, 50, 0});  // beyond 16 units at 16:9, within 21.3 at 2400x1080
  });
  // The camera moves only after the scene is built, so the view has to come from its position at
  // the time of the call and not from where it was created.
  h.scene().mainCamera()->object().setLocalPosition({100, 50, -10});
  DrawList list = buildDrawList(h.scene(), 1280, 720);
  EXPECT_TRUE(drawn(list, *near));
  EXPECT_FALSE(drawn(list, *origin));
  EXPECT_FALSE(drawn(list, *wide));
  list = buildDrawList(h.scene(), 2400, 1080);
  EXPECT_TRUE(drawn(list, *wide));
  // Building the list also stores the screen size in the camera and in the UI layout. Both must
  // show the size of the latest call, not that of the first one.
  EXPECT_EQ(h.scene().mainCamera()->screenWidth, 2400);
  EXPECT_EQ(UiLayout::screenWidth(), 2400);
}

// The grid keeps blocks that stay put; these are the ways a world changes under it.
TEST_F(DrawListTest, BlocksAddedRemovedOrMovedAfterTheFirstFrameAreCulledRight) {
  // A row of blocks laid side by side from x = 40 to about 1638. The nearest one begins at 39.2,
  // well outside the 16 units in view, so only "seen" may be drawn at first.
  std::vector<Object*> far;
  Object* seen = nullptr;
  scene([&](Scene& s) {
    for (int i = 0; i < 1000; ++i)
      far.push_back(&sprite(s, "far" + std::to_string(i), block, {40.0f + i * 1.6f, 0, 0}));
    seen = &sprite(s, "seen", block, {0, 0, 0});
  });
  Scene& s = h.scene();
  DrawList list = buildDrawList(s, 1280, 720);
  EXPECT_EQ(worldNames(list), std::vector<std::string>{"seen"});
  // The statistics describe the latest build, so they are read before the next one. There are 1001
  // renderers in all: most must have settled in the grid, and far fewer than that may be looked at
  // one by one.
  EXPECT_GT(lastDrawListStats().renderersInGrid, 900);
  EXPECT_LT(lastDrawListStats().renderersChecked, 300) << "the grid should spare most blocks";

  // Moved out of view: gone at once.
  seen->setLocalPosition({0, 30, 0});
  // At y = 30 the block's lower side is at 29.2, far above the view's top at 9. The very next list
  // must leave it out, even though the block was filed as one that stays put.
  EXPECT_FALSE(drawn(buildDrawList(s, 1280, 720), *seen));

  // Placed and removed: seen at once.
  Template tpl;
  tpl.name = "placed";
  // Exercises the path for objects that join a running scene: instantiated from a template, given
  // a renderer and shown after lists have already been built.
  Object& placed = s.instantiate(tpl, Vec2{1, 1});
  placed.add<SpriteRenderer>(block);
  placed.show();
  EXPECT_TRUE(drawn(buildDrawList(s, 1280, 720), placed));
  s.remove(placed);
  // Removal takes two steps here, remove() and then the flush, and the list is built after both.
  // It must be empty, since "seen" was moved out of view above.
  s.flushRemovals();
  EXPECT_TRUE(worldNames(buildDrawList(s, 1280, 720)).empty());

  // Moved into view from far away: found by the sweep within a pass over the grid.
  far[500]->setLocalPosition({-2, -2, 0});
  // Counts the lists in which the moved block is still missing. Each pass of the loop builds one
  // list, which gives the sweep one more turn. Found at the first try the count is 0, and after 20
  // misses the loop gives up and the check below fails.
  int frames = 0;
  while (frames < 20 && !drawn(buildDrawList(s, 1280, 720), *far[500])) ++frames;
  EXPECT_LT(frames, 20);
  // Once known to move, it is followed every frame.
  far[500]->setLocalPosition({3, 3, 0});
  // Only one list is built after this second move, so there is no room for the delay allowed
  // above. The list is kept in a variable because the command pointer leads into it.
  DrawList followed = buildDrawList(s, 1280, 720);
  const DrawCommand* c = commandOf(followed, *far[500]);
  ASSERT_NE(c, nullptr);
  // The command's x is the left side of the picture, not its centre: 640 + (3 - 0.8) * 40 = 728.
  EXPECT_FLOAT_EQ(c->x, 640 + (3 - 0.8f) * 40);
}

// Every sprite stands at the same x and y, so the order can come only from sorting order, depth
// and creation. The camera is at z = -10, so a larger z is farther away and is drawn earlier.
TEST_F(DrawListTest, SpritesGoBySortingOrderThenFarToNearThenCreation) {
  scene([&](Scene& s) {
    // Deeper than all the others at z = 9, yet drawn last, because the sorting order is compared
    // before the depth.
    sprite(s, "front layer", block, {0, 0, 9}).get<SpriteRenderer>()->sortingOrder = 1;
    sprite(s, "far", block, {0, 0, 5});
    sprite(s, "near, first made", block, {0, 0, 1});
    sprite(s, "near, made later", block, {0, 0, 1});
    Object& parent = s.create("folder");
    parent.setLocalPosition({0, 0, 2});
    sprite(s, "child at depth 2+2", block, {0, 0, 2}, &parent);
    // The mirror case: nearest to the camera at z = -5, but its lower sorting order puts it first.
    sprite(s, "back layer", block, {0, 0, -5}).get<SpriteRenderer>()->sortingOrder = -1;
  });
  EXPECT_EQ(worldNames(buildDrawList(h.scene(), 1280, 720)),
            (std::vector<std::string>{"back layer", "far", "child at depth 2+2", "near, first made",
                                      "near, made later", "front layer"}));
}

TEST_F(DrawListTest, WorldSizePivotMirroringAndRotation) {
  // The corner picture is 2 x 1 units with its pivot at the bottom-left, placed at (1, 2).
  struct Case {
    // The pivot at (1, 2) is on screen at 640 + 40 = 680 and 360 - 80 = 280. Unmirrored, the 80 x
    // 40 pixel picture rises from there, so its top is at 240. With a scale of -2 it is 160 wide
    // and ends at the pivot, which puts x at 680 - 160 = 520.
    const char* what;
    Vec2 scale;
    float rotation;
    float x, y, w, h;  // expected screen rectangle
    bool flipX, flipY;
  } cases[] = {
      {"plain", {1, 1}, 0, 680, 240, 80, 40, false, false},
      {"twice as wide", {2, 1}, 0, 680, 240, 160, 40, false, false},
      {"mirrored: extends left of the pivot", {-2, 1}, 0, 520, 240, 160, 40, true, false},
      {"upside down: hangs below the pivot", {1, -1}, 0, 680, 280, 80, 40, false, true},
      {"turned a quarter round its pivot", {1, 1}, 90, 680, 240, 80, 40, false, false},
  };
  std::vector<Object*> objects;
  scene([&](Scene& s) {
    for (const Case& c : cases) {
      Object& o = sprite(s, c.what, corner, {1, 2, 0});
      o.setLocalScale(c.scale);
      o.setLocalRotation(c.rotation);
      o.get<SpriteRenderer>()->color = {0.5f, 0.25f, 1, 0.75f};
      objects.push_back(&o);
    }
  });
  DrawList list = buildDrawList(h.scene(), 1280, 720);
  // The rectangle is expected unturned even for the rotated case: x, y, w and h stay as for the
  // plain one, and the turn is carried by the angle and the turning point alone.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    const DrawCommand* c = commandOf(list, *objects[i]);
    ASSERT_NE(c, nullptr) << k.what;
    EXPECT_NEAR(c->x, k.x, 1e-3) << k.what;
    EXPECT_NEAR(c->y, k.y, 1e-3) << k.what;
    EXPECT_NEAR(c->w, k.w, 1e-3) << k.what;
    EXPECT_NEAR(c->h, k.h, 1e-3) << k.what;
    EXPECT_EQ(c->flipX, k.flipX) << k.what;
    EXPECT_EQ(c->flipY, k.flipY) << k.what;
    EXPECT_FLOAT_EQ(c->angle, -k.rotation) << k.what;  // counter-clockwise in the world, y-down on screen
    // The pivot, which stays on the object's position (1, 2) -> screen (680, 280), is the turning point.
    EXPECT_NEAR(c->x + c->centre.x, 680, 1e-3) << k.what;
    // The centre is measured from the rectangle's top-left corner, so it has to move with the
    // mirroring. Plain it is (0, 40), mirrored sideways (160, 40), and upside down (0, 0), since
    // the picture then hangs from its pivot.
    EXPECT_NEAR(c->y + c->centre.y, 280, 1e-3) << k.what;
    EXPECT_EQ(c->color, (Color{0.5f, 0.25f, 1, 0.75f})) << k.what;
    const SpriteInfo& info = SpriteSheet::global().info(corner);
    EXPECT_EQ(c->srcX, info.atlasX);
    // The source rectangle is in the picture's own pixels, so it stays 20 wide whatever the scale,
    // and mirroring shows only in the flip flags.
    EXPECT_EQ(c->srcW, 20);
  }
}

TEST_F(DrawListTest, AChildTakesItsParentsScalePositionAndMirroring) {
  Object *child = nullptr, *turned = nullptr;
  scene([&](Scene& s) {
    Object& parent = s.create("parent");
    parent.setLocalScale({-2, 2});
    parent.setLocalPosition({1, 0, 0});
    // The parent's scale applies to the child's offset as well as to its size: 1 + 1 * -2 = -1.
    child = &sprite(s, "child", block, {1, 0, 0}, &parent);  // world (-1, 0), world scale (-2, 2)
    // A sword turned 30 degrees up in a hand that faces left is turned 30 degrees the other way.
    turned = &sprite(s, "turned", block, {0, 0, 0}, &parent);
    turned->setLocalRotation(30);
  });
  DrawList list = buildDrawList(h.scene(), 1280, 720);
  const DrawCommand* c = commandOf(list, *child);
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->w, 3.2f * 40, 1e-3);
  // The pivot is in the middle, so mirroring leaves the centre in place. World x = -1 is 40 pixels
  // left of the screen's middle.
  EXPECT_NEAR(c->x + c->w / 2, 640 - 40, 1e-3);
  EXPECT_TRUE(c->flipX);
  EXPECT_EQ(c->angle, 0);
  const DrawCommand* t = commandOf(list, *turned);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->flipX);
  // Two changes of sign meet here. The parent's mirroring turns 30 degrees into -30 in the world,
  // and the y-down screen turns that back into +30.
  EXPECT_NEAR(t->angle, 30, 1e-3);  // clockwise on screen
}

// Covers hiding on the object itself and through a parent, for sprites and for the UI, and also
// for a label in the world. Only "shown" has nothing hidden above it.
TEST_F(DrawListTest, HiddenObjectsAndTheirChildrenAreNotDrawn) {
  Object *hidden = nullptr, *underHidden = nullptr, *shown = nullptr, *hiddenPanel = nullptr, *label = nullptr;
  Object* panelChild = nullptr;
  scene([&](Scene& s) {
    hidden = &sprite(s, "hidden", block, {0, 0, 0});
    Object& folder = s.create("folder");
    underHidden = &sprite(s, "under hidden", block, {1, 0, 0}, &folder);
    shown = &sprite(s, "shown", block, {2, 0, 0});
    label = &s.create("sign");
    label->add<TextLabel>().text = "hello";
    hiddenPanel = &s.create("panel", &s.canvas());
    hiddenPanel->add<UiRect>();
    hiddenPanel->add<Image>();
    panelChild = &s.create("panel child", hiddenPanel);
    panelChild->add<UiRect>();
    panelChild->add<Text>("in the panel");
    hidden->hide();
    folder.hide();
    hiddenPanel->hide();
    label->hide();
  });
  DrawList list = buildDrawList(h.scene(), 1280, 720);
  EXPECT_EQ(worldNames(list), std::vector<std::string>{"shown"});
  for (Object* o : {hidden, underHidden, hiddenPanel, panelChild, label}) EXPECT_FALSE(drawn(list, *o)) << o->name;
  // A list is a snapshot, so showing the label calls for a new one. This also proves that the
  // label was missing above because it was hidden, and not because it could not be drawn.
  label->show();
  DrawList withLabel = buildDrawList(h.scene(), 1280, 720);
  const DrawCommand* text = commandOf(withLabel, *label);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->layer, DrawLayer::WorldText);
  EXPECT_EQ(text->fontPixels, 14);  // 0.35 units at 40 pixels a unit
  EXPECT_FALSE(text->fit) << "without a box a label runs as wide as its text";
}

// World units become pixels at 40 to one: the 1.3 x 0.9 box is 52 x 36 pixels, the text height
// 0.75 becomes 30 and the readable height 0.25 becomes 10. Half the box, 26 and 18, is taken off
// the centre to get the top-left corner.
TEST_F(DrawListTest, ABoxedLabelIsFittedToItsBoxOnTheScreen) {
  Object* label = nullptr;
  scene([&](Scene& s) {
    label = &s.create("sign");
    label->setLocalPosition({1, 0.5f, 0});
    TextLabel& l = label->add<TextLabel>();
    l.text = "Welcome to my farm!";
    l.box = {1.3f, 0.9f};
    l.height = 0.75f;
    l.readableHeight = 0.25f;
  });
  DrawList list = buildDrawList(h.scene(), 1280, 720);
  const DrawCommand* c = commandOf(list, *label);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->fit);
  // Centred on (1, 0.5): 40 pixels a unit right of and 20 above the screen's centre (640, 360).
  EXPECT_NEAR(c->x, 640 + 40 - 26, 1e-3);
  EXPECT_NEAR(c->y, 360 - 20 - 18, 1e-3);
  EXPECT_NEAR(c->w, 52, 1e-3);
  EXPECT_NEAR(c->h, 36, 1e-3);
  EXPECT_EQ(c->fontPixels, 30);
  EXPECT_EQ(c->readablePixels, 10);
}

TEST_F(DrawListTest, UiKeepsItsDistanceFromTheEdgeInScaledReferencePixels) {
  // The scale is the screen's height over 720. The last two screens share 1080 / 720 = 1.5
  // although their widths differ, so a wider screen moves what hangs on its right edge but does
  // not enlarge it.
  struct Case {
    int w, h;
    float scale;
  } screens[] = {{1280, 720, 1}, {1920, 1080, 1.5f}, {2400, 1080, 1.5f}};
  Object *pause = nullptr, *health = nullptr, *label = nullptr;
  scene([&](Scene& s) {
    pause = &s.create("pause", &s.canvas());
    pause->add<UiRect>(Vec2{1, 0}, Vec2{100, 50}, Vec2{1, 0});  // top-right corner
    pause->setLocalPosition({-20, 10, 0});                         // 20 from the right, 10 from the top
    pause->add<Image>();
    health = &s.create("health", &s.canvas());
    // The pivot is on the left side, so the scale of 0.5 below takes the missing half off the
    // right end: 200 becomes 100 wide and x stays at 50.
    health->add<UiRect>(Vec2{0, 0}, Vec2{200, 20}, Vec2{0, 0.5f});
    health->setLocalPosition({50, 40, 0});
    health->setLocalScale({0.5f, 1});
    health->add<Image>(Sprite{}, Color{1, 0, 0, 1});
    label = &s.create("label", pause);
    label->add<UiRect>();
    label->add<Text>("II", 28);
  });
  for (const Case& k : screens) {
    DrawList list = buildDrawList(h.scene(), k.w, k.h);
    const DrawCommand* p = commandOf(list, *pause);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, DrawCommand::Kind::Rect);  // an Image without a sprite is a plain rectangle
    // The right edge is checked rather than x, since the gap on that side is what must hold. At
    // 2400x1080 it is 2400 - 30 = 2370.
    EXPECT_NEAR(p->x + p->w, k.w - 20 * k.scale, 1e-3) << k.w << "x" << k.h;
    EXPECT_NEAR(p->y, 10 * k.scale, 1e-3);
    EXPECT_NEAR(p->w, 100 * k.scale, 1e-3);
    const DrawCommand* bar = commandOf(list, *health);
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->x, 50 * k.scale, 1e-3) << "the bar keeps its left end";
    EXPECT_NEAR(bar->w, 100 * k.scale, 1e-3) << "and shrinks from the right";
    EXPECT_EQ(bar->color, (Color{1, 0, 0, 1}));
    const DrawCommand* t = commandOf(list, *label);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fontPixels, int(std::lround(28 * k.scale)));
  }
}

TEST_F(DrawListTest, UiIsDrawnInHierarchyOrderAfterTheWorldWithTheJoysticksKnob) {
  Object* joy = nullptr;
  scene([&](Scene& s) {
    sprite(s, "block", block, {0, 0, 0});
    Object& panel = s.create("panel", &s.canvas());
    panel.add<UiRect>();
    panel.add<Image>();
    Object& inner = s.create("inner", &panel);
    inner.add<UiRect>();
    inner.add<Image>();
    inner.add<Text>("x");  // over its own picture
    Object& after = s.create("after", &s.canvas());
    after.add<UiRect>();
    after.add<Image>();
    joy = &s.create("joystick", &s.canvas());
    joy->add<UiRect>(Vec2{0, 1}, Vec2{200, 200}, Vec2{0, 1});
    joy->add<Image>();
    joy->add<Joystick>().range = 100;
  });
  // The stick's value is static state and not part of the scene, so it is set back to zero at the
  // end. Otherwise it would still be pushed over for whatever runs next in this process.
  Input::setScriptStick({1, 0});  // full right: the knob sits `range` reference pixels right of the centre
  DrawList list = buildDrawList(h.scene(), 1280, 720);
  std::vector<std::string> order;
  for (const DrawCommand& c : list.commands) order.push_back(resolveObject(c.source)->name);
  // "inner" is there twice, for its picture and then its text, and "joystick" twice, for its base
  // and then its knob. Children come directly after their parent, before the parent's next
  // sibling.
  EXPECT_EQ(order, (std::vector<std::string>{"block", "panel", "inner", "inner", "after", "joystick", "joystick"}));
  const DrawCommand& knob = list.commands.back();
  // The base is 200 x 200 in the bottom-left corner, so its centre is at (100, 620). Full right
  // adds the range of 100, which gives x = 200 at the same height.
  EXPECT_NEAR(knob.x + knob.w / 2, 100 + 100, 1e-3);
  EXPECT_NEAR(knob.y + knob.h / 2, 720 - 100, 1e-3);
  EXPECT_NEAR(knob.w, 100, 1e-3);
  Input::setScriptStick({0, 0});
}

TEST_F(DrawListTest, TheOpenKeyboardDimsTheScreenAndShowsItsTextAndHint) {
  scene([&](Scene& s) { sprite(s, "block", block, {0, 0, 0}); });
  DrawList closed = buildDrawList(h.scene(), 1280, 720);
  EXPECT_TRUE(std::none_of(closed.commands.begin(), closed.commands.end(),
                           [](const DrawCommand& c) { return c.layer == DrawLayer::Keyboard; }));
  // The keyboard is opened through static calls and is not tied to the scene, so the test has to
  // close it again at the end.
  TextKeyboard::open("Steve");
  DrawList open = buildDrawList(h.scene(), 1280, 720);
  // The first command of the overlay must be the dimming rectangle, as wide as the screen and
  // partly see-through, so that the scene still shows behind it.
  auto first = std::find_if(open.commands.begin(), open.commands.end(),
                            [](const DrawCommand& c) { return c.layer == DrawLayer::Keyboard; });
  ASSERT_NE(first, open.commands.end());
  EXPECT_EQ(first->kind, DrawCommand::Kind::Rect);
  EXPECT_EQ(first->w, 1280);
  EXPECT_LT(first->color.a, 1);
  EXPECT_GT(first->color.a, 0);
  bool field = false, hint = false;
  // Runs from the dimming rectangle to the end of the list, so any world or UI command drawn after
  // the overlay fails the check. The two flags gather over the loop, which leaves the order of
  // field and hint open.
  for (auto it = first; it != open.commands.end(); ++it) {
    EXPECT_EQ(it->layer, DrawLayer::Keyboard) << "the overlay comes last";
    field |= it->editField && it->text == "Steve";
    hint |= it->text == "Enter = done, Esc = cancel";
  }
  EXPECT_TRUE(field);
  EXPECT_TRUE(hint);
  TextKeyboard::close();
}

TEST_F(DrawListTest, WithoutAKeyboardTheHintNamesTheKeyboardsDoneKey) {
  scene([&](Scene& s) { sprite(s, "block", block, {0, 0, 0}); });
  TextKeyboard::open("Steve");
  for (PlatformKind kind : {PlatformKind::Touch, PlatformKind::Android, PlatformKind::IPhone}) {
    SCOPED_TRACE(int(kind));
    Platform::setKind(kind);
    DrawList open = buildDrawList(h.scene(), 1280, 720);
    std::vector<std::string> hints;
    // With the edited text left out, the hint must be the one text remaining in the overlay.
    // Comparing the whole vector also catches a second hint or a leftover desktop one.
    for (const DrawCommand& c : open.commands)
      if (c.layer == DrawLayer::Keyboard && c.kind == DrawCommand::Kind::Text && !c.editField) hints.push_back(c.text);
    EXPECT_EQ(hints, std::vector<std::string>{"Tap Done on the keyboard"});
  }
  // The platform kind is static as well. Left on a phone, it would change the hint that a later
  // test expects.
  Platform::setKind(PlatformKind::Other);
  TextKeyboard::close();
}

TEST_F(DrawListTest, WithoutACameraOnlyTheUiIsDrawn) {
  Object* button = nullptr;
  // Calls the harness directly, because scene() would add the camera that this test has to do
  // without.
  h.build([&](Scene& s) {
    sprite(s, "block", block, {0, 0, 0});
    button = &s.create("button", &s.canvas());
    button->add<UiRect>();
    button->add<Image>();
  });
  DrawList list = buildDrawList(h.scene(), 1280, 720);
  // An ASSERT, so that an empty list ends the test here and is not indexed on the next line.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].source, button->id());
}

TEST_F(DrawListTest, RowBandsAreOneFillPerVisibleRowInTheSpritesPlace) {
  // A 1 x 32 picture 6.4 units high, stretched 4 times: 32 rows of 25.6 / 32 = 0.8 units (32 pixels).
  Pixmap column(1, 32);
  // Each row has its own colour, with red rising by 8 a row, so a band's colour tells which row it
  // was made from.
  for (int y = 0; y < 32; ++y) column.set(0, y, rgba(y * 8, 100, 255 - y * 8));
  Sprite gradient = SpriteSheet::global().add("test/drawGradient", column, 5);
  Object* sky = nullptr;
  Scene& s = scene([&](Scene& sc) {
    sprite(sc, "front", block, {0, 0, 0});
    sky = &sprite(sc, "sky", gradient, {0, 0, 5});
    sky->setLocalScale({10, 4});
    sky->get<SpriteRenderer>()->rowBands = true;
  });
  DrawList list = buildDrawList(s, 1280, 720);
  std::vector<const DrawCommand*> bands;
  for (const DrawCommand& c : list.commands)
    if (c.source == sky->id()) bands.push_back(&c);
  // Its top is at 360 - 512 = -152 pixels: rows 4..27 reach into the 720 pixels of the screen.
  ASSERT_EQ(bands.size(), 24u);
  EXPECT_EQ(bands.front()->kind, DrawCommand::Kind::Rect);
  // Row 4 runs from -24 to 8 and is the first to reach the screen, as row 3 ends at -24. Row 27
  // starts at 712 and is the last, as row 28 would start at 744. That makes 24 bands.
  EXPECT_FLOAT_EQ(bands.front()->y, -152 + 4 * 32);
  EXPECT_FLOAT_EQ(bands.front()->h, 32);
  // The first band has the colour of row 4, red 32 of 255. Rows cut off above the screen must not
  // shift the colours of those that remain.
  EXPECT_NEAR(bands.front()->color.r, 4 * 8 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(bands[1]->y, bands[0]->y + 32) << "bands meet edge to edge";
  EXPECT_EQ(worldNames(list).front(), "sky") << "farther, so drawn before the block";
  EXPECT_EQ(worldNames(list).back(), "front");
}

TEST_F(DrawListTest, AHeldButtonAndItsChildrenDrawDarkerAndSmallerUntilReleased) {
  Object* button = nullptr;
  Object* icon = nullptr;
  int feedback = 0;
  scene([&](Scene& s) {
    button = &s.create("button", &s.canvas());
    button->add<UiRect>(Vec2{0.5f, 0.5f}, Vec2{200, 100});
    button->add<Image>(Sprite{}, Color{1, 1, 1, 1});
    button->add<Button>();
    icon = &s.create("icon", button);
    icon->add<UiRect>(Vec2{0, 0}, Vec2{40, 40}, Vec2{0, 0});  // in the button's top-left corner
    icon->add<Image>(Sprite{}, Color{0.5f, 1, 1, 1}, false);
  });
  // The button counts 1 and any other object 100, so a total of 1 proves both that there was a
  // single call and that it was for the right object.
  Ui::setPressFeedback([&](Object& o) { feedback += &o == button ? 1 : 100; });
  // Returns copies of the two commands, because the list they lie in is gone once the lambda
  // returns.
  auto look = [&] {
    DrawList list = buildDrawList(h.scene(), 1280, 720);
    return std::pair{*commandOf(list, *button), *commandOf(list, *icon)};
  };
  auto [upButton, upIcon] = look();
  EXPECT_NEAR(upButton.w, 200, 1e-3);

  // The touch lands on the middle of the button, which covers x 540 to 740 and y 310 to 410. It
  // takes effect when the next frame is run.
  Input::touchDown(0, {640, 360});
  h.frames(1);
  auto [heldButton, heldIcon] = look();
  float k = Ui::pressedScale;
  EXPECT_NEAR(heldButton.w, 200 * k, 1e-3);
  EXPECT_NEAR(heldButton.x + heldButton.w / 2, 640, 1e-3) << "shrinks round its centre";
  EXPECT_NEAR(heldButton.color.r, Ui::pressedShade, 1e-6);
  EXPECT_EQ(heldButton.color.a, 1) << "darker, not fainter";
  EXPECT_NEAR(heldIcon.w, 40 * k, 1e-3) << "the children shrink with it";
  // The icon's distance from the button's centre shrinks along with its size. Its left side starts
  // at 540, so while held it is at 640 - 100 * k.
  EXPECT_NEAR(heldIcon.x, 640 + (upIcon.x - 640) * k, 1e-3) << "towards the button's centre";
  EXPECT_NEAR(heldIcon.color.r, 0.5f * Ui::pressedShade, 1e-6);
  EXPECT_EQ(feedback, 1) << "the touch-down reports the button once";

  h.frames(5);
  EXPECT_NEAR(look().first.w, 200 * k, 1e-3) << "held as long as the touch stays down";
  Input::touchUp(0, {640, 360});
  h.frames(1);
  EXPECT_NEAR(look().first.w, 200, 1e-3);

  // A hotkey press shows for a moment.
  button->get<Button>()->press();
  // Checked with no frame in between: the press must already show in the next list. No touch is
  // down to hold it, so it has to end by itself within the 30 frames that follow.
  EXPECT_NEAR(look().first.w, 200 * k, 1e-3);
  h.frames(30);
  EXPECT_NEAR(look().first.w, 200, 1e-3);
  // The callback refers to local variables of this test, so it must be taken out before they go
  // out of scope.
  Ui::setPressFeedback({});
}

TEST_F(DrawListTest, TheWorldLightDarkensLitSpritesAndLampsLightRoundThemselves) {
  Object *nearLamp = nullptr, *farAway = nullptr, *sky = nullptr, *lamp = nullptr, *panel = nullptr;
  Sprite glow = SpriteSheet::global().add("test/glow", Pixmap(8, 8, rgba(255, 255, 255)), 10);
  scene([&](Scene& s) {
    // One unit from the lamp at the origin, inside its radius of 4. The next block, at 12 units,
    // is well outside it and shows the bare night colour.
    nearLamp = &sprite(s, "near the lamp", block, {1, 0, 0});
    farAway = &sprite(s, "far away", block, {12, 0, 0});
    sky = &sprite(s, "sky", block, {-12, 0, 0});
    sky->get<SpriteRenderer>()->lit = false;
    lamp = &s.create("lamp");
    auto& l = lamp->add<PointLight>();
    l.radius = 4;
    l.intensity = 1;
    l.color = {1, 1, 1, 1};
    l.glow = glow;
    l.glowSize = 2;
    l.glowStrength = 0.5f;
    panel = &s.create("panel", &s.canvas());
    panel->add<UiRect>();
    panel->add<Image>(Sprite{}, Color{1, 1, 1, 1});
  });
  SpriteSheet::global().pack();
  Camera& cam = *h.scene().mainCamera();
  // The lambda's return type is a plain Color, so the result is a copy and stays usable when the
  // list passed in is a temporary.
  auto colourOf = [&](const DrawList& list, Object& o) { return commandOf(list, o)->color; };
  auto glows = [](const DrawList& list) {
    return std::count_if(list.commands.begin(), list.commands.end(), [](const DrawCommand& c) { return c.additive; });
  };

  // Daylight: nothing changes, no lamp is even looked at.
  DrawList day = buildDrawList(h.scene(), 1280, 720);
  EXPECT_EQ(colourOf(day, *nearLamp), (Color{1, 1, 1, 1}));
  EXPECT_EQ(glows(day), 0);
  EXPECT_EQ(lastDrawListStats().lampsInView, 0);

  // Only the world light changes, on the scene already built, so the differences from the daylight
  // list come from it alone.
  cam.worldLight = {0.3f, 0.3f, 0.4f, 1};
  DrawList night = buildDrawList(h.scene(), 1280, 720);
  Color dark = colourOf(night, *farAway), lit = colourOf(night, *nearLamp);
  EXPECT_NEAR(dark.r, 0.3f, 1e-5);
  EXPECT_NEAR(dark.b, 0.4f, 1e-5);
  // One unit from a lamp of radius 4: (1 - (1/4)^2)^2 of the darkness is taken away.
  float k = (1 - 1 / 16.0f) * (1 - 1 / 16.0f);
  // k is (15/16)^2, about 0.879, so the red channel goes from 0.3 to 0.3 + 0.7 * 0.879, about
  // 0.915.
  EXPECT_NEAR(lit.r, 0.3f + 0.7f * k, 1e-4);
  EXPECT_EQ(colourOf(night, *sky), (Color{1, 1, 1, 1})) << "an unlit sprite keeps its own tint";
  EXPECT_EQ(colourOf(night, *panel), (Color{1, 1, 1, 1})) << "the UI stays bright";
  ASSERT_EQ(glows(night), 1);
  const DrawCommand& g = *std::find_if(night.commands.begin(), night.commands.end(),
                                       [](const DrawCommand& c) { return c.additive; });
  // The brightest channel of the world light is 0.4, which leaves a darkness of 0.6. Half of that,
  // by the glow strength, is 0.3.
  EXPECT_NEAR(g.color.a, 0.5f * 0.6f, 1e-5) << "as strong as the night is dark (brightest channel 0.4)";
  EXPECT_NEAR(g.w, 2 * 40, 1e-3);
  // Both pointers lead into the same vector, so subtracting its start gives their places in the
  // drawing order.
  EXPECT_LT(&g - night.commands.data(), commandOf(night, *panel) - night.commands.data()) << "under the UI";

  // A hidden lamp or one far out of view lights nothing.
  lamp->hide();
  EXPECT_NEAR(colourOf(buildDrawList(h.scene(), 1280, 720), *nearLamp).r, 0.3f, 1e-5);
  lamp->show();
  lamp->setLocalPosition({60, 0, 0});
  // Built only for its statistics, which the next line reads. The list itself is not needed.
  buildDrawList(h.scene(), 1280, 720);
  EXPECT_EQ(lastDrawListStats().lampsInView, 0);
}

TEST_F(DrawListTest, ALampsGlowGoesOverTheSpritesOfItsGlowOrderAndUnderTheHigherOnes) {
  Sprite glow = SpriteSheet::global().add("test/glowOrder", Pixmap(8, 8, rgba(255, 255, 255)), 10);
  Object *torch = nullptr, *figure = nullptr, *wall = nullptr, *own = nullptr;
  scene([&](Scene& s) {
    figure = &sprite(s, "figure", block, {0, 0, 0});
    figure->get<SpriteRenderer>()->sortingOrder = 20;
    wall = &sprite(s, "wall", block, {1, 0, 0});
    torch = &sprite(s, "torch", block, {0.5f, 0, 0});
    torch->get<SpriteRenderer>()->sortingOrder = 1;
    for (Object* o : {torch, figure}) {
      auto& l = o->add<PointLight>();
      l.glow = glow;
      l.glowSize = 2;
    }
    // Puts the torch's glow after the sprites of sorting order 1 and before the figure at 20. The
    // figure's own light keeps the default order, so its glow comes last.
    torch->get<PointLight>()->glowOrder = 1;
    own = figure;
  });
  SpriteSheet::global().pack();
  // Glows need darkness: under the default world light none would be drawn and there would be no
  // order to check.
  h.scene().mainCamera()->worldLight = {0.2f, 0.2f, 0.3f, 1};
  DrawList night = buildDrawList(h.scene(), 1280, 720);
  // In drawing order: the wall, the torch, the torch's glow, the figure, the figure's own glow.
  std::vector<std::string> order;
  for (const DrawCommand& c : night.commands)
    if (c.layer == DrawLayer::World) order.push_back(c.additive ? "glow" : resolveObject(c.source)->name);
  EXPECT_EQ(order, (std::vector<std::string>{"wall", "torch", "glow", "figure", "glow"}));
  EXPECT_EQ(own->get<PointLight>()->glowOrder, PointLight::kGlowOverAll) << "by default over every sprite";
}
