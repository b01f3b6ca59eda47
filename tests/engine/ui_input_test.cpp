// Touch phases, buttons, the joystick, hotkeys, the text keyboard and animation events.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/input.hpp"
#include "engine/keyboard.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "tests/support/harness.hpp"

namespace {
struct UiTest : ::testing::Test {
  Harness h;
  int downs = 0, clicks = 0;
  Object* button = nullptr;
  Object* stick = nullptr;

  void SetUp() override {
    h.build([this](Scene& s) {
      Object& b = s.create("fire", &s.canvas());
      b.add<UiRect>(Vec2{1, 1}, Vec2{100, 100}, Vec2{1, 1});  // bottom-right corner
      b.add<Image>();
      auto& btn = b.add<Button>();
      btn.onPointerDown = [this] { ++downs; };
      btn.onClick = [this] { ++clicks; };
      btn.hotkeys = {Key::Space};
      Object& icon = s.create("icon", &b);  // a child picture passes its touches to the button
      icon.add<UiRect>(Vec2{0.5f, 0.5f}, Vec2{40, 40});
      icon.add<Image>();
      Object& j = s.create("joystick", &s.canvas());
      j.add<UiRect>(Vec2{0, 1}, Vec2{200, 200}, Vec2{0, 1});
      j.add<Image>();
      j.add<Joystick>().range = 100;
    });
    button = &h.get("fire");
    stick = &h.get("joystick");
  }
};
}  // namespace

TEST_F(UiTest, TouchPhasesLastOneFrameEachAndAQuickTapIsStillSeenAsBegan) {
  Input::touchDown(3, {640, 100});
  Input::touchUp(3, {640, 100});  // same frame: the end waits a frame
  h.frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  h.frames(1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  h.frames(1);
  EXPECT_EQ(Input::touchCount(), 0);

  Input::touchDown(1, {10, 10});
  h.frames(2);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
  Input::touchMove(1, {20, 10});
  h.frames(1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
}

TEST_F(UiTest, ButtonsGetPointerDownAtOnceAndClickOnlyWhenLiftedOverThem) {
  Vec2 centre = button->get<UiRect>()->screenRect().centre();
  EXPECT_NEAR(centre.x, 1280 - 50, 0.01);
  EXPECT_NEAR(centre.y, 720 - 50, 0.01);
  Input::touchDown(0, centre);
  h.frames(1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Input::getTouch(0).overUi);
  Input::touchUp(0, centre);
  h.frames(1);
  EXPECT_EQ(clicks, 1);

  // Dragged off before lifting: no click.
  Input::touchDown(0, centre);
  h.frames(1);
  Input::touchUp(0, {100, 100});
  h.frames(1);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(clicks, 1);

  // A hidden button takes nothing, and a touch on the open world is not over the UI.
  button->hide();
  h.tapScreen(centre);
  EXPECT_EQ(downs, 2);
  Input::touchDown(0, {640, 200});
  h.frames(1);
  EXPECT_FALSE(Input::getTouch(0).overUi);
}

TEST_F(UiTest, HotkeysPressTheirShownButton) {
  Input::keyDown(Key::Space);
  h.frames(3);  // held: pressed once
  Input::keyUp(Key::Space);
  h.frames(1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
}

// A key goes where a finger would: not to a button under a panel that catches touches, and to the
// topmost of two buttons bound to it (a panel's close key before the screen's own).
struct HotkeyCase {
  const char* name;
  float cover;            // how much of "fire" a panel drawn over it hides from the left (1: the screen)
  bool rivalWithPlace;    // another Space button drawn after "fire", elsewhere on screen
  bool rivalKeyOnly;      // another Space button drawn after "fire", with no place on screen
  const char* pressed;    // which one Space presses ("" for none)
};
void PrintTo(const HotkeyCase& c, std::ostream* os) { *os << c.name; }

struct HotkeyTest : UiTest, ::testing::WithParamInterface<HotkeyCase> {};

TEST_P(HotkeyTest, KeysPressTheTopmostButtonATouchCouldReach) {
  const HotkeyCase& c = GetParam();
  Scene& s = h.scene();
  std::string pressed;
  button->get<Button>()->onClick = [&] { pressed += "fire"; };
  if (c.cover >= 1) {
    Object& cover = s.create("cover", &s.canvas());
    cover.add<UiRect>(Vec2{0.5f, 0.5f}, Vec2{1280, 720});
    cover.add<Image>();
  } else if (c.cover > 0) {  // over the left part of the bottom-right corner's 100 x 100 button
    Object& cover = s.create("cover", &s.canvas());
    cover.add<UiRect>(Vec2{1, 1}, Vec2{100 * c.cover, 100}, Vec2{0, 1});
    cover.setLocalPosition({-100, 0, 0});
    cover.add<Image>();
  }
  auto rival = [&](const char* name, bool placed) {
    Object& o = s.create(name, &s.canvas());
    if (placed) {
      o.add<UiRect>(Vec2{0, 0}, Vec2{100, 100}, Vec2{0, 0});  // top-left corner
      o.add<Image>();
    }
    auto& b = o.add<Button>();
    b.hotkeys = {Key::Space};
    b.onClick = [&pressed, name] { pressed += name; };
  };
  if (c.rivalWithPlace) rival("placed", true);
  if (c.rivalKeyOnly) rival("keyOnly", false);

  Input::keyDown(Key::Space);
  h.frames(1);
  Input::keyUp(Key::Space);
  h.frames(1);
  EXPECT_EQ(pressed, c.pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, HotkeyTest,
    ::testing::Values(HotkeyCase{"alone", 0, false, false, "fire"},
                      HotkeyCase{"under a panel", 1, false, false, ""},
                      HotkeyCase{"more than half under a panel", 0.6f, false, false, "fire"},
                      HotkeyCase{"a button drawn above elsewhere wins", 0, true, false, "placed"},
                      HotkeyCase{"a key-only button drawn above wins", 0, false, true, "keyOnly"},
                      HotkeyCase{"the covered one loses to one drawn above the panel", 1, true, false, "placed"}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(UiTest, UiAtListsHitTargetsTopmostFirst) {
  Vec2 centre = button->get<UiRect>()->screenRect().centre();
  auto hits = h.scene().uiAt(centre);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->name, "icon");
  EXPECT_EQ(hits[1]->name, "fire");
  EXPECT_TRUE(h.scene().uiAt({640, 300}).empty());
}

TEST_F(UiTest, JoystickDragGivesDeflectionAndKeysDriveItOtherwise) {
  Joystick& joy = *stick->get<Joystick>();
  Vec2 c = stick->get<UiRect>()->screenRect().centre();
  Input::touchDown(0, c);
  h.frames(1);
  Input::touchMove(0, c + Vec2{50, -200});  // right and far up: clamped to the rim
  h.frames(1);
  EXPECT_GT(joy.horizontal(), 0.2f);
  EXPECT_GT(joy.vertical(), 0.9f);
  EXPECT_LE(joy.value().length(), 1.0001f);
  Input::touchUp(0, c);
  h.frames(2);
  EXPECT_EQ(joy.horizontal(), 0);

  Input::keyDown(Key::Left);
  EXPECT_EQ(joy.horizontal(), -1);
  Input::keyUp(Key::Left);
  h.joystick({0.5f, -0.25f});
  EXPECT_FLOAT_EQ(joy.horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(joy.vertical(), -0.25f);
}

TEST(TextKeyboard, KeepsOneLineWithinTheLimitAndReportsDoneOrCancelled) {
  TextKeyboard::reset();
  TextKeyboard::open("hello", {true, 8});
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Visible);
  TextKeyboard::type(" wo\nrld!");
  EXPECT_EQ(TextKeyboard::text(), "hello wo");
  TextKeyboard::backspace();
  TextKeyboard::type("ž");  // one character, two bytes
  EXPECT_EQ(TextKeyboard::text(), "hello wž");
  TextKeyboard::finish(true);
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Done);
  TextKeyboard::type("x");  // closed to typing
  EXPECT_EQ(TextKeyboard::text(), "hello wž");
  TextKeyboard::open("a very long text indeed", {true, 4});
  EXPECT_EQ(TextKeyboard::text(), "a ve");
  TextKeyboard::finish(false);
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Canceled);
  TextKeyboard::reset();
}

// A phone's text field hands over its whole line after each edit; the keyboard takes the difference.
struct RetypeCase {
  const char* name;
  const char* before;
  const char* field;
  const char* after;
  int limit = 0;
};
void PrintTo(const RetypeCase& c, std::ostream* os) { *os << c.name; }

struct RetypeTest : ::testing::TestWithParam<RetypeCase> {};

TEST_P(RetypeTest, TheKeyboardEndsAsTheFieldWithinItsLineAndLimit) {
  const RetypeCase& c = GetParam();
  TextKeyboard::reset();
  TextKeyboard::open(c.before, {true, c.limit});
  TextKeyboard::retype(c.field);
  EXPECT_EQ(TextKeyboard::text(), c.after);
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Visible);
  TextKeyboard::reset();
}

INSTANTIATE_TEST_SUITE_P(
    FieldEdits, RetypeTest,
    ::testing::Values(RetypeCase{"typedAtTheEnd", "Ho", "Home", "Home"},
                      RetypeCase{"deletedAtTheEnd", "Home", "Hom", "Hom"},
                      RetypeCase{"clearedWhole", "Home", "", ""},
                      RetypeCase{"aWordComposedOverAnother", "my hom", "my house", "my house"},
                      RetypeCase{"aCharacterChangedInTheMiddle", "cat", "cut", "cut"},
                      // "é" and "è" share their first byte: the whole character goes, not half of it.
                      RetypeCase{"anAccentChanged", "caf\xC3\xA9", "caf\xC3\xA8", "caf\xC3\xA8"},
                      RetypeCase{"aLineBreakDropped", "a", "a\nb", "ab"},
                      RetypeCase{"cutAtTheLimit", "abc", "abcdefg", "abcde", 5},
                      RetypeCase{"cutAtTheLimitInCharacters", "", "\xC5\xBE\xC5\xBE\xC5\xBEx", "\xC5\xBE\xC5\xBE", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextKeyboard, AFieldThatLosesFocusEndsTheEditAndTakesNoMoreTyping) {
  TextKeyboard::reset();
  TextKeyboard::retype("x");  // closed: nothing to edit
  EXPECT_EQ(TextKeyboard::text(), "");
  TextKeyboard::open("Hi", {});
  TextKeyboard::loseFocus();
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::LostFocus);
  TextKeyboard::retype("Hi there");
  EXPECT_EQ(TextKeyboard::text(), "Hi");
  TextKeyboard::finish(true);  // already ended
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::LostFocus);
  TextKeyboard::close();
  TextKeyboard::loseFocus();  // a hidden keyboard stays hidden
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Hidden);
  TextKeyboard::reset();
}

namespace {
struct EventCatcher : Component {
  std::vector<std::string> events;
  const char* className() const override { return "EventCatcher"; }
  void onAnimationEvent(const std::string& e) override { events.push_back(e); }
};
}  // namespace

TEST(Animator, NonLoopingClipSendsItsEndEventOnceAndHoldsItsLastPose) {
  Harness h;
  h.build([](Scene& s) {
    Object& o = s.create("popup");
    auto& anim = o.add<Animator>();
    AnimationClip go;
    go.name = "go";
    go.length = 0.5f;
    go.loop = false;
    go.endEvent = "disable";
    go.apply = [](Object& obj, float t) { obj.setLocalPosition({t, 0, 0}); };
    anim.clips.push_back(std::make_shared<AnimationClip>(go));
    o.add<EventCatcher>();
  });
  Object& o = h.get("popup");
  o.get<Animator>()->setTrigger("go");
  h.frames(20, 0.02f);
  EXPECT_EQ(o.get<EventCatcher>()->events.size(), 0u);
  h.frames(20, 0.02f);
  EXPECT_EQ(o.get<EventCatcher>()->events, std::vector<std::string>{"disable"});
  EXPECT_FLOAT_EQ(o.localPosition().x, 0.5f);
  o.get<Animator>()->setTrigger("nothing");  // unknown triggers are ignored
  EXPECT_EQ(o.get<Animator>()->current(), "go");
}

TEST(AudioSource, EndingALoopLetsThePassFinishThenFallsSilent) {
  Harness h;
  SoundData clip;
  clip.name = "steps";
  clip.samples.assign(11025, 0);  // 0.5 s
  Sound s = h.audio().load(clip);
  h.build([s](Scene& sc) {
    auto& src = sc.create("walker").add<AudioSource>();
    src.clip = s;
    src.loop = true;
  });
  AudioSource& src = *h.get("walker").get<AudioSource>();
  src.play();
  h.frames(42, 1.0f / 60);  // 0.7 s: in the second pass
  src.endLoop();
  EXPECT_TRUE(src.isPlaying());
  h.frames(12, 1.0f / 60);  // 0.9 s
  EXPECT_TRUE(src.isPlaying());
  h.frames(8, 1.0f / 60);   // past 1.0 s
  EXPECT_FALSE(src.isPlaying());
}
