// SDL events, made up in the test (no window), become touches, keys, gamepad input, typed text and
// lifecycle calls.
#include "engine/sdl_input.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/game_loop.hpp"
#include "engine/keyboard.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "tests/support/harness.hpp"

namespace {
// `which` names the mouse the event comes from; SDL_TOUCH_MOUSEID there marks an event SDL made
// from a touch. As in the other builders, e{} zeroes the event, so fields not set here read as 0.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels like the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // At most size - 1 bytes are copied into the zeroed event, so the text stays terminated; a
  // longer one is cut off.
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  return e;
}
// For a size change, data1 and data2 are the new width and height; the other window events used
// here leave them 0.
SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}
SDL_Event plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
// SDL axis values run from -32768 to 32767, so the two ends differ by one in size.
SDL_Event axis(SDL_GameControllerAxis which, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = Uint8(which);
  e.caxis.value = value;
  return e;
}
SDL_Event padButton(Uint32 type, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = Uint8(b);
  return e;
}

// Writes through pointers to the fixture's members, so a test can read the calls without looking
// up the component.
struct LifecycleRecorder : Component {
  std::vector<bool>* pauses;
  int* quits;
  LifecycleRecorder(std::vector<bool>* p, int* q) : pauses(p), quits(q) {}
  const char* className() const override { return "LifecycleRecorder"; }
  void onApplicationPause(bool paused) override { pauses->push_back(paused); }
  void onApplicationQuit() override { ++*quits; }
};

struct SdlInputTest : ::testing::Test {
  Harness h;
  SdlInput input;
  std::vector<bool> pauses;
  int quits = 0;

  void SetUp() override {
    h.build([this](Scene& s) {
      Object& cam = s.create("Main Camera");
      cam.add<Camera>();
      s.setMainCamera(cam);
      s.create("listener").add<LifecycleRecorder>(&pauses, &quits);
    });
    h.frames(1);  // lifecycle calls reach started components
    // Finger fractions are multiplied by this size, so the expected pixel positions below depend
    // on it.
    input.setWindowSize(1280, 720);
  }
  // handle() returns true while the loop should go on. SDL_QUIT returns false, so the quit test
  // calls handle() directly.
  void feed(const SDL_Event& e) { EXPECT_TRUE(input.handle(e)); }
  // Looks among the touches of the current frame and gives null when the id is absent. Ask again
  // after each beginFrame(), since that call changes the touches.
  const Touch* touch(int id) {
    for (const Touch& t : Input::touches())
      if (t.id == id) return &t;
    return nullptr;
  }
};
}  // namespace

TEST_F(SdlInputTest, TheMouseIsTouchZeroWithPhases) {
  feed(mouseMotion(5, 5));  // hovering is no touch
  // Events only collect until beginFrame() turns them into the frame's touches, so each phase
  // checked below needs a beginFrame() of its own.
  Input::beginFrame();
  EXPECT_EQ(Input::touchCount(), 0);

  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  Input::beginFrame();
  ASSERT_NE(touch(0), nullptr);
  EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
  EXPECT_EQ(touch(0)->position, (Vec2{100, 200}));
  feed(mouseMotion(110, 210));
  Input::beginFrame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(0)->position, (Vec2{110, 210}));
  // A frame without events turns a held touch to Stationary.
  Input::beginFrame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Stationary);
  feed(mouseButton(SDL_MOUSEBUTTONUP, 120, 220));
  Input::beginFrame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
  // Ended lasts a single frame; the next one drops the touch.
  Input::beginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreIgnored) {
  // SDL can send mouse events alongside the finger events of a touch. Taking both would turn one
  // finger into two touches.
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID));
  feed(mouseMotion(110, 200, SDL_TOUCH_MOUSEID));
  feed(mouseButton(SDL_MOUSEBUTTONUP, 110, 200, SDL_TOUCH_MOUSEID));
  Input::beginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, FingersAreTouchesFromOneAtWindowPixels) {
  feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  feed(finger(SDL_FINGERDOWN, 99, 0.1f, 0.9f));
  Input::beginFrame();
  ASSERT_NE(touch(1), nullptr);
  ASSERT_NE(touch(2), nullptr);
  // Fractions times the 1280x720 window: (0.5, 0.25) gives (640, 180) and (0.1, 0.9) gives (128,
  // 648). The ids follow the order of landing, not SDL's 77 and 99, and 0 is kept for the mouse.
  EXPECT_EQ(touch(1)->position, (Vec2{640, 180}));
  EXPECT_EQ(touch(2)->position, (Vec2{128, 648}));
  EXPECT_EQ(touch(0), nullptr);

  feed(finger(SDL_FINGERMOTION, 99, 0.2f, 0.9f));
  feed(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  Input::beginFrame();
  EXPECT_EQ(touch(2)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Ended);
  // A new finger takes the smallest free id again; a finger never seen going down is ignored.
  feed(finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f));
  feed(finger(SDL_FINGERUP, 12345, 0.5f, 0.5f));
  Input::beginFrame();
  ASSERT_NE(touch(1), nullptr);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Began);
  // The two are finger 99, still down as touch 2, and finger 55 as touch 1; the unknown 12345
  // added nothing.
  EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(SdlInputTest, KeysMapByPositionAndRepeatsAreIgnored) {
  // Keypad keys have no Key of their own here: KP_3 gives Num3 and KP_ENTER gives Enter.
  struct Case {
    SDL_Scancode code;
    Key key;
  } cases[] = {{SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_SPACE, Key::Space},
               {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_5, Key::Num5},      {SDL_SCANCODE_KP_3, Key::Num3},
               {SDL_SCANCODE_E, Key::E},         {SDL_SCANCODE_TAB, Key::Tab},     {SDL_SCANCODE_KP_ENTER, Key::Enter},
               {SDL_SCANCODE_F, Key::F},         {SDL_SCANCODE_L, Key::L},         {SDL_SCANCODE_B, Key::B},
               {SDL_SCANCODE_I, Key::I}};
  for (const Case& c : cases) {
    feed(key(SDL_KEYDOWN, c.code));
    Input::beginFrame();
    EXPECT_TRUE(Input::keyHeld(c.key)) << SDL_GetScancodeName(c.code);
    EXPECT_TRUE(Input::keyPressed(c.key)) << SDL_GetScancodeName(c.code);
    feed(key(SDL_KEYUP, c.code));
    Input::beginFrame();
    EXPECT_FALSE(Input::keyHeld(c.key)) << SDL_GetScancodeName(c.code);
  }
  // A key the game has no use for gives an empty optional, not some default Key.
  EXPECT_FALSE(keyForScancode(SDL_SCANCODE_Z).has_value());

  // A key held down repeats: the repeats neither press it again nor hold it after it was let go.
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_D));
  Input::beginFrame();
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_D, true));
  Input::beginFrame();
  EXPECT_FALSE(Input::keyPressed(Key::D));
  feed(key(SDL_KEYUP, SDL_SCANCODE_D));
  // A repeat that arrives after the release, within the same frame, must not count as a new press.
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_D, true));
  Input::beginFrame();
  EXPECT_FALSE(Input::keyHeld(Key::D));
}

TEST_F(SdlInputTest, F11TogglesFullScreen) {
  int toggles = 0;
  input.onToggleFullscreen = [&] { ++toggles; };
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_F11));
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_F11, true));
  feed(key(SDL_KEYUP, SDL_SCANCODE_F11));
  // Only the first press counts; the repeat and the release leave the mode alone, or holding F11
  // would flip it back and forth.
  EXPECT_EQ(toggles, 1);
}

TEST_F(SdlInputTest, TheGamepadStickHasADeadZoneAndPointsUp) {
  feed(axis(SDL_CONTROLLER_AXIS_LEFTX, 6000));  // ~0.18: inside the dead zone
  // The stick is read without a beginFrame(): axis events take effect at once.
  EXPECT_EQ(Input::stickFromKeys(), (Vec2{0, 0}));
  feed(axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  EXPECT_NEAR(Input::stickFromKeys().x, 1, 1e-4);
  feed(axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  feed(axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // SDL's up is negative
  EXPECT_NEAR(Input::stickFromKeys().y, 1, 1e-4);
  // The numbers fit a dead zone of 0.25 with the rest stretched over 0..1: (0.625 - 0.25) / (1 -
  // 0.25) = 0.5. The output thus grows from 0 at the edge of the zone instead of jumping.
  EXPECT_NEAR(stickWithDeadZone(0.625f, 0).x, 0.5f, 1e-5) << "rescaled past the dead zone";
  // An axis keeps its last value until another event changes it, so the stick is centred again
  // here.
  feed(axis(SDL_CONTROLLER_AXIS_LEFTY, 0));

  feed(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  Input::beginFrame();
  EXPECT_TRUE(Input::keyPressed(Key::PadA));
  feed(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
  EXPECT_FALSE(Input::keyHeld(Key::PadA));
  EXPECT_EQ(keyForPadButton(SDL_CONTROLLER_BUTTON_START), Key::PadStart);
  EXPECT_EQ(keyForPadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Key::PadRightShoulder);
}

TEST_F(SdlInputTest, AnOpenTextKeyboardTakesTheTypingAndEnterFinishesIt) {
  feed(text("x"));  // closed: nothing to type into
  EXPECT_EQ(TextKeyboard::text(), "");

  TextKeyboard::open("ab");
  feed(text("c\xC3\xA9"));  // "cé"
  EXPECT_EQ(TextKeyboard::text(), "abc\xC3\xA9");
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true));  // held: it goes on deleting
  // The two deletions take "é" and then "c". Going by bytes, they would remove only the two bytes
  // of "é" and leave "abc".
  EXPECT_EQ(TextKeyboard::text(), "ab");
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_W));
  Input::beginFrame();
  EXPECT_FALSE(Input::keyHeld(Key::W)) << "keys don't reach the game while typing";
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
  // The status changes as the event is handled, with no beginFrame() needed.
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Done);
  Input::beginFrame();
  // The key that closed the keyboard is used up by it; otherwise the game would react to the same
  // Enter in the next frame. Escape and the pad's B are held to the same rule below.
  EXPECT_FALSE(Input::keyPressed(Key::Enter));

  TextKeyboard::open("name");
  feed(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Canceled);
  Input::beginFrame();
  EXPECT_FALSE(Input::keyPressed(Key::Escape));

  TextKeyboard::open("pad");
  feed(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Canceled);
  Input::beginFrame();
  EXPECT_FALSE(Input::keyPressed(Key::PadB));
}

TEST_F(SdlInputTest, BackgroundAndMinimisingPauseOnceAndComingBackResumes) {
  feed(window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_EQ(pauses, std::vector<bool>{true});
  // The window is already paused by the minimising, so these two must not call the game again.
  feed(plain(SDL_APP_WILLENTERBACKGROUND));
  feed(plain(SDL_APP_DIDENTERBACKGROUND));
  EXPECT_EQ(pauses, std::vector<bool>{true}) << "one pause, however many events announce it";
  EXPECT_TRUE(input.paused());
  EXPECT_TRUE(h.audio().paused()) << "the sound goes silent meanwhile";
  feed(window(SDL_WINDOWEVENT_RESTORED));
  feed(plain(SDL_APP_DIDENTERFOREGROUND));
  // Either event alone would resume; the second finds the game running and adds no call.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_FALSE(h.audio().paused());
}

TEST_F(SdlInputTest, ClosingTheWindowTellsTheGameOnceAndStopsTheLoop) {
  // False tells the loop to stop. A second quit event gives the same answer but does not call
  // onApplicationQuit() again.
  EXPECT_FALSE(input.handle(plain(SDL_QUIT)));
  EXPECT_FALSE(input.handle(plain(SDL_QUIT)));
  EXPECT_EQ(quits, 1);
}

TEST_F(SdlInputTest, AResizedWindowRelaysOutTheUiAndTheCamera) {
  int resized = 0;
  input.onResize = [&](int, int) { ++resized; };
  // One event has to reach four places: the onResize callback, the UI layout, the main camera and
  // the scale for finger positions.
  feed(window(SDL_WINDOWEVENT_SIZE_CHANGED, 2400, 1080));
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(UiLayout::screenWidth(), 2400);
  EXPECT_EQ(h.scene().mainCamera()->screenHeight, 1080);
  feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));  // fingers follow the new size
  Input::beginFrame();
  // Half of 2400x1080; with the old size it would be (640, 360).
  EXPECT_EQ(touch(1)->position, (Vec2{1200, 540}));
}
