// The script runner: its parser's errors, and each command reaching the game as a player's input would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script.hpp"
#include "engine/keyboard.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "tests/support/harness.hpp"

namespace {
// Tests scripts at two levels. The parser tests hand over text or a path and look at the commands,
// or at the error with its line. The ScriptRun tests build a small scene in a Harness, let a
// ScriptRunner work through commands between frames, and read the effect from button counters, a
// touch probe, the joystick and the engine's shared input and clock. runAll() calls back for every
// frame, and that callback steps the harness, so time moves only as the script asks. This helper
// records a parse failure but still returns the script.
Script parsed(const std::string& text) {
  Script s;
  ScriptError e;
  EXPECT_TRUE(parseScript(text, s, e)) << e.describe("script");
  return s;
}

// Notes where touches begin, move and end (screen pixels) and application pauses.
class TouchProbe : public Component {
public:
  std::vector<Vec2> began, moved, ended;
  std::vector<bool> pauses;
  const char* className() const override { return "TouchProbe"; }
  void update() override {
    // A finger that rests matches none of the three phases and leaves no note, so `moved` holds
    // real travel only.
    for (const Touch& t : Input::touches())
      if (t.phase == TouchPhase::Began) began.push_back(t.position);
      else if (t.phase == TouchPhase::Moved) moved.push_back(t.position);
      else if (t.phase == TouchPhase::Ended) ended.push_back(t.position);
  }
  void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Presses and clicks are counted apart, since a finger that goes down on a button and lifts
// elsewhere is a press without a click.
struct Counts {
  int down = 0, click = 0;
};

// Two buttons, a hidden one, a joystick, a camera and a probe: the world the commands act on.
struct ScriptRun : ::testing::Test {
  Harness h;
  Counts go, hold, hidden, target;
  Joystick* joystick = nullptr;
  TouchProbe* probe = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    // The pointers kept here belong to this scene. A test that calls h.build() again works in
    // another one and should not lean on them.
    h.build([this](Scene& s) {
      Object& cam = s.create("Main Camera");
      camera = &cam.add<Camera>();
      // touchworld turns world points into screen points through the main camera, so adding a
      // camera is not enough: the scene has to be told which one it is.
      s.setMainCamera(cam);
      probe = &s.create("Probe").add<TouchProbe>();
      addButton(s, "Go", {-300, 0}, go);
      addButton(s, "Hold it", {300, 0}, hold);
      // Present in the scene under its name but not shown, for the checks that a lookup passes
      // such objects over.
      addButton(s, "Hidden", {0, -250}, hidden).hide();
      addButton(s, "Target", {0, 100}, target);
      Object& joy = s.create("Joystick", &s.canvas());
      joy.setLocalPosition({0, 250, 0});
      joy.add<UiRect>(Vec2{0.5f, 0.5f}, Vec2{150, 150});
      joystick = &joy.add<Joystick>();
    });
  }
  // The callbacks keep a reference to `counts`, which therefore has to live as long as the button
  // can still be pressed.
  Object& addButton(Scene& s, const std::string& name, Vec2 at, Counts& counts) {
    Object& o = s.create(name, &s.canvas());
    o.setLocalPosition({at.x, at.y, 0});
    o.add<UiRect>(Vec2{0.5f, 0.5f}, Vec2{200, 100});
    Button& b = o.add<Button>();
    b.onPointerDown = [&counts] { ++counts.down; };
    b.onClick = [&counts] { ++counts.click; };
    return o;
  }
  // Runs a script to its end at `dt` a frame through the harness; false when a command failed.
  bool run(const std::string& text, float dt = 1.0f / 60.0f, ScriptRunner::Hooks hooks = {}) {
    // Replaces the runner of an earlier call, so finished() and error() speak of the latest
    // script. The scene, held keys, joystick and frame count carry on from one call to the next.
    runner.emplace(parsed(text), std::move(hooks));
    return runner->runAll(dt, [this](float d) { h.frames(1, d); });
  }
  std::optional<ScriptRunner> runner;
};
}  // namespace

TEST(ScriptParse, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"jump", 1, "unknown command \"jump\""},
      {"# a comment\n\n  frames x", 3, "whole number"},
      {"frames -1", 1, "0 or more"},
      {"frames 2.5", 1, "whole number"},
      {"frames 1 2", 1, "takes 1 argument, got 2"},
      {"frames", 1, "takes 1 argument, got 0"},
      {"wait", 1, "takes 1 argument"},
      {"wait soon", 1, "seconds"},
      {"wait -0.5", 1, "seconds"},
      {"wait nan", 1, "seconds"},
      {"wait 1e308", 1, "from 0 to 3600"},  // would run until killed
      {"wait 3600.5", 1, "from 0 to 3600"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "frames 1", 1, "unknown command"},  // only one mark is skipped
      {"frames 1\ntap", 2, "needs the name"},
      {"press   ", 1, "needs the name"},
      {"touch 10", 1, "takes 2 arguments, got 1"},
      {"touch 10 y", 1, "two numbers"},
      {"touchworld 1 2 3", 1, "takes 2 arguments, got 3"},
      {"joystick 1.5 0", 1, "from -1 to 1"},
      {"key jump down", 1, "unknown key \"jump\""},
      {"key left sideways", 1, "down or up"},
      {"key left", 1, "takes 2 arguments"},
      {"type", 1, "needs a text"},
      {"keyboard maybe", 1, "done or cancel"},
      {"background now", 1, "takes 0 arguments, got 1"},
      {"screenshot", 1, "needs a file name"},
      {"dump  ", 1, "needs a file name"},
      {"release", 1, "release without a held press"},
      {"press A\nrelease\nrelease", 3, "release without a held press"},
      {"press A\nframes 1\npress B", 3, "still held"},
      {"drag Go", 1, "takes 2 arguments, got 1"},
      {"drag Go Target Hidden", 1, "takes 2 arguments, got 3"},
      {"press A\ndrag Go Target", 2, "still held"},
      {"frames 1\r\nFrames 2\r\n", 2, "unknown command \"Frames\""},
      {"dt", 1, "takes 1 argument"},
      {"dt 0", 1, "from 0.0001 to 0.3333 seconds"},
      {"dt 1", 1, "from 0.0001 to 0.3333 seconds"},
      {"dt 1e-50", 1, "from 0.0001 to 0.3333 seconds"},
      {"frames 1\n" + std::string(5000, 'x'), 2, "longer than 4096 characters"},
  };
  for (const Case& c : cases) {
    Script s;
    ScriptError e;
    EXPECT_FALSE(parseScript(c.text, s, e)) << c.text;
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_NE(e.message.find(c.says), std::string::npos) << c.text << " -> " << e.message;
    EXPECT_EQ(e.describe("s.txt").rfind("s.txt line " + std::to_string(c.line) + ": ", 0), 0u);
  }
}

// The literal is split after the mark because f is a hex digit: written together, the escape would
// swallow the first letter of "frames". The mark does not count as a line.
TEST(ScriptParse, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // Some editors begin a UTF-8 file with one.
  Script s = parsed("\xEF\xBB\xBF" "frames 2\nwait 1\n");
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].kind, CommandKind::Frames);
  EXPECT_EQ(s.commands[0].count, 2);
  EXPECT_EQ(s.commands[0].line, 1);
}

TEST(ScriptParse, EveryCommandReadsItsArgumentsAndNamesKeepTheirSpaces) {
  Script s = parsed(
      "# setup\n"
      "frames 3\r\n"
      "\n"
      "wait 0.25\n"
      "tap  Slot 12 \n"
      "press Hold it\n"
      "release\n"
      "touch 100 200.5\n"
      "touchworld -1.6 3.2\n"
      "joystick -1 0.5\n"
      "key padStart down\n"
      "key 7 up\n"
      "type  hello  world \n"
      "keyboard cancel\n"
      "background\n"
      "foreground\n"
      "screenshot out dir/a.png\n"
      "dump d.json\n");
  ASSERT_EQ(s.commands.size(), 16u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, CommandKind::Frames);
  EXPECT_EQ(c[0].count, 3);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, CommandKind::Wait);
  EXPECT_DOUBLE_EQ(c[1].seconds, 0.25);
  EXPECT_EQ(c[1].line, 4);
  // Spaces around a name are dropped and the one inside it is kept.
  EXPECT_EQ(c[2].text, "Slot 12");
  EXPECT_EQ(c[3].kind, CommandKind::Press);
  EXPECT_EQ(c[3].text, "Hold it");
  EXPECT_EQ(c[4].kind, CommandKind::Release);
  EXPECT_EQ(c[5].point, (Vec2{100, 200.5f}));
  EXPECT_EQ(c[6].kind, CommandKind::TouchWorld);
  EXPECT_EQ(c[6].point, (Vec2{-1.6f, 3.2f}));
  EXPECT_EQ(c[7].point, (Vec2{-1, 0.5f}));
  EXPECT_EQ(c[8].key, Key::PadStart);
  // One field serves two commands: true for a key going down, false for up, and false again for
  // "keyboard cancel" below.
  EXPECT_TRUE(c[8].flag);
  EXPECT_EQ(c[9].key, Key::Num7);
  EXPECT_FALSE(c[9].flag);
  // A typed text loses the spaces before it but keeps those inside and after it, unlike the name
  // of a tap.
  EXPECT_EQ(c[10].text, "hello  world ");
  EXPECT_FALSE(c[11].flag);
  EXPECT_EQ(c[12].kind, CommandKind::Background);
  EXPECT_EQ(c[13].kind, CommandKind::Foreground);
  EXPECT_EQ(c[14].text, "out dir/a.png");
  EXPECT_EQ(c[15].kind, CommandKind::Dump);
}

TEST(ScriptParse, OnlyARegularFileIsAScript) {
  // A folder used to run as an empty script; /dev/zero was read until memory ran out.
  struct Case {
    const char* path;
    const char* says;
  };
  for (const Case& c : {Case{"/nonexistent/dir/script.txt", "x.txt: can't read the script file"},
                        Case{"/tmp", "x.txt: is not a regular file"},
                        Case{"/dev/zero", "x.txt: is not a regular file"}}) {
    Script s;
    ScriptError e;
    // The path opened and the name given to describe() are separate, which is why the messages
    // speak of x.txt.
    EXPECT_FALSE(loadScriptFile(c.path, s, e)) << c.path;
    EXPECT_EQ(e.line, 0) << c.path;
    EXPECT_EQ(e.describe("x.txt"), c.says) << c.path;
  }
}

TEST_F(ScriptRun, CommandsRunTheFramesTheyPromise) {
  struct Case {
    std::string text;
    float dt;
    long frames;
  };
  // A tap or touch takes two frames, one down and one up, so two touches make four. A press and
  // its release take one each. Waits round up to whole frames: 0.25 seconds at 0.1 needs three,
  // but 0.5 needs exactly five and no sixth. Commands that only set a state take none.
  const std::vector<Case> cases = {
      {"frames 3", 1.0f / 60, 3},
      {"frames 0\nframes 2", 1.0f / 60, 2},
      {"wait 1", 1.0f / 60, 60},
      {"wait 0.5", 0.1f, 5},
      {"wait 0.25", 0.1f, 3},  // waits at least that long
      {"wait 0", 0.1f, 0},
      {"tap Go", 1.0f / 60, 2},
      {"touch 5 5\ntouchworld 0 0", 1.0f / 60, 4},
      {"press Go\nrelease", 1.0f / 60, 2},
      {"drag Go Target", 1.0f / 60, 7},
      {"joystick 1 0\nkey left down\nbackground\nforeground", 1.0f / 60, 0},
  };
  for (const Case& c : cases) {
    // The frame count runs on over all cases, so only the difference tells what one script did.
    long before = Time::frameCount();
    EXPECT_TRUE(run(c.text, c.dt)) << c.text;
    EXPECT_EQ(Time::frameCount() - before, c.frames) << c.text;
    EXPECT_TRUE(runner->finished());
  }
}

TEST_F(ScriptRun, DtChangesTheFrameTimeFromTheNextFrameOn) {
  std::vector<float> steps;
  // Built by hand instead of through run(), to note the length of each frame that is asked for.
  runner.emplace(parsed("frames 1\ndt 0.06\nframes 1\ndt 0.041\nwait 0.08\n"));
  ASSERT_TRUE(runner->runAll(1.0f / 60, [&](float d) {
    steps.push_back(d);
    h.frames(1, d);
  }));
  // One frame at the starting step, one at 0.06, then two for the wait: 0.041 is short of 0.08 and
  // 0.082 is enough.
  EXPECT_EQ(steps, (std::vector<float>{1.0f / 60, 0.06f, 0.041f, 0.041f}));
  EXPECT_EQ(runner->frameTime(), 0.041f);
}

TEST_F(ScriptRun, AMissingObjectStopsTheRunAtItsLine) {
  // Three ways to miss: no object of that name, one that is hidden, and one that is shown but not
  // on the canvas.
  for (const char* name : {"Nope", "Hidden", "Probe" /* not on the UI */}) {
    long before = Time::frameCount();
    EXPECT_FALSE(run(std::string("frames 2\n# next\ntap ") + name + "\nframes 5")) << name;
    ASSERT_TRUE(runner->error());
    EXPECT_EQ(runner->error()->line, 3);
    EXPECT_NE(runner->error()->message.find(std::string("no shown UI object named \"") + name + "\""),
              std::string::npos);
    EXPECT_EQ(Time::frameCount() - before, 2) << "the commands before it ran, none after";
    // A failed runner stays failed: asking it for another frame does not skip to the next command.
    EXPECT_EQ(runner->beforeFrame(), ScriptRunner::Step::Failed);
  }
  EXPECT_EQ(hidden.down, 0);
}

TEST_F(ScriptRun, TapPressesAndClicksAButton) {
  EXPECT_TRUE(run("tap Go"));
  EXPECT_EQ(go.down, 1);
  EXPECT_EQ(go.click, 1);
  EXPECT_EQ(hold.down, 0);
}

TEST_F(ScriptRun, PressHoldsUntilReleaseWhileTapsUseAnotherFinger) {
  // Stepped by hand at first, to look at the buttons while the finger is still down.
  runner.emplace(parsed("press Hold it\nframes 10\ntap Go\nrelease"));
  auto frame = [this](float d) { h.frames(1, d); };
  // Through the press and the held frames.
  for (int i = 0; i < 11; ++i) {
    // beforeFrame() carries out what is due and says whether a frame should run; afterFrame() then
    // tells the runner how much time has passed. The press takes one frame and "frames 10" ten,
    // which makes the eleven turns of this loop.
    ASSERT_EQ(runner->beforeFrame(), ScriptRunner::Step::RunFrame);
    frame(1.0f / 60);
    runner->afterFrame(1.0f / 60);
  }
  EXPECT_EQ(hold.down, 1);
  EXPECT_EQ(hold.click, 0);
  // Goes on from where the loop stopped: the tap runs while the first finger still holds, then the
  // release turns the hold into a click.
  EXPECT_TRUE(runner->runAll(1.0f / 60, frame));
  EXPECT_EQ(go.click, 1);
  EXPECT_EQ(hold.down, 1);
  EXPECT_EQ(hold.click, 1);
}

TEST_F(ScriptRun, DragPutsAFingerDownOnOneObjectAndLiftsItOnTheOther) {
  EXPECT_TRUE(run("drag Go Target"));
  // The expected points come from the engine's own layout, so the test holds wherever the scene
  // puts the buttons.
  Vec2 from = h.get("Go").get<UiRect>()->screenRect().centre();
  Vec2 to = h.get("Target").get<UiRect>()->screenRect().centre();
  EXPECT_EQ(probe->began, std::vector<Vec2>{from});
  EXPECT_EQ(probe->ended, std::vector<Vec2>{to});
  ASSERT_GE(probe->moved.size(), 2u) << "the finger travels over several frames";
  // The finger reaches the goal while still down and only then lifts.
  EXPECT_EQ(probe->moved.back(), to);
  EXPECT_EQ(go.down, 1);
  EXPECT_EQ(go.click, 0) << "lifted elsewhere: no click";
  // The press belongs to the button it began on, so the one under the lifting finger gets neither
  // press nor click.
  EXPECT_EQ(target.down + target.click, 0);
  EXPECT_FALSE(run("drag Go Hidden"));
  EXPECT_NE(runner->error()->message.find("no shown UI object named \"Hidden\""), std::string::npos);
}

TEST_F(ScriptRun, ANameThatTwoShownObjectsShareStopsTheRun) {
  Counts first, second;
  Object* twin = nullptr;
  // Replaces the fixture's scene with one where two shown buttons share a name.
  h.build([&](Scene& s) {
    addButton(s, "Twin", {-200, 0}, first);
    twin = &addButton(s, "Twin", {200, 0}, second);
    addButton(s, "Go", {0, 200}, go);
  });
  // Both ends of a drag are checked for a shared name, not only the first.
  for (const char* line : {"tap Twin", "press Twin", "drag Go Twin", "drag Twin Go"}) {
    EXPECT_FALSE(run(std::string("frames 1\n") + line)) << line;
    ASSERT_TRUE(runner->error()) << line;
    EXPECT_EQ(runner->error()->line, 2);
    EXPECT_NE(runner->error()->message.find("2 shown UI objects are named \"Twin\""), std::string::npos)
        << runner->error()->message;
  }
  // A doubtful name presses neither of the two, not even the first one found.
  EXPECT_EQ(first.down + second.down, 0);
  twin->hide();  // the shown one of the name is meant
  EXPECT_TRUE(run("tap Twin"));
  EXPECT_EQ(first.click, 1);
  EXPECT_EQ(second.click, 0);
}

TEST_F(ScriptRun, TouchAndTouchWorldBeginAtTheirScreenPoints) {
  // The camera sits at the origin and sees 9 units up and down a 720-pixel screen: 40 pixels a unit.
  EXPECT_TRUE(run("touch 100 200\ntouchworld 2 1"));
  // One note for each touch, as a touch is in its beginning phase for a single frame.
  ASSERT_EQ(probe->began.size(), 2u);
  EXPECT_EQ(probe->began[0], (Vec2{100, 200}));
  // From the middle of a 1280 by 720 screen: 640 + 2 * 40 = 720 across, and 360 - 1 * 40 = 320, as
  // screen y grows downwards.
  EXPECT_EQ(probe->began[1], (Vec2{720, 320}));
  EXPECT_EQ(probe->began[1], camera->worldToScreen({2, 1}));
}

TEST_F(ScriptRun, TouchWorldNeedsAMainCamera) {
  h.build([](Scene&) {});
  EXPECT_FALSE(run("frames 1\ntouchworld 0 0"));
  EXPECT_EQ(runner->error()->line, 2);
  EXPECT_NE(runner->error()->message.find("main camera"), std::string::npos);
}

TEST_F(ScriptRun, TheJoystickHoldsTheScriptedDeflectionUntilTheNextJoystickCommand) {
  EXPECT_TRUE(run("joystick 0.5 -1\nframes 3"));
  EXPECT_FLOAT_EQ(joystick->horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(joystick->vertical(), -1.0f);
  // A second script without a joystick command: the deflection outlives the runner that set it.
  EXPECT_TRUE(run("frames 3"));
  EXPECT_FLOAT_EQ(joystick->horizontal(), 0.5f);
  EXPECT_TRUE(run("joystick 0 0\nframes 1"));
  EXPECT_EQ(joystick->value(), (Vec2{0, 0}));
}

TEST_F(ScriptRun, KeysPressHotkeysAndStayHeldUntilUp) {
  h.scene().findAny("Go")->get<Button>()->hotkeys = {Key::Space};
  // The key stays down for three frames but counts as one press.
  EXPECT_TRUE(run("key space down\nframes 3"));
  EXPECT_EQ(go.click, 1) << "pressed once, on the frame it went down";
  EXPECT_TRUE(Input::keyHeld(Key::Space));
  // The key has to go up, with a frame to see it, before it can count as pressed again.
  EXPECT_TRUE(run("key space up\nframes 1\nkey space down\nframes 1"));
  EXPECT_EQ(go.click, 2);
  EXPECT_TRUE(run("key left down\nframes 1"));
  // Held keys also steer the joystick: left is a full deflection to -1.
  EXPECT_FLOAT_EQ(joystick->horizontal(), -1.0f);
}

TEST_F(ScriptRun, TypeAndKeyboardDoneReachTheTextKeyboard) {
  TextKeyboard::open("ab", {});
  // Typed text is added to what the keyboard was opened with: "ab" and "cd ef" make "abcd ef".
  EXPECT_TRUE(run("frames 1\ntype cd ef\nkeyboard done"));
  EXPECT_EQ(TextKeyboard::text(), "abcd ef");
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Done);

  // Opened anew, because the first one has ended with Done.
  TextKeyboard::open("x", {});
  EXPECT_TRUE(run("keyboard cancel"));
  EXPECT_EQ(TextKeyboard::status(), KeyboardStatus::Canceled);
}

TEST_F(ScriptRun, TypingWithTheKeyboardClosedStopsTheRun) {
  // Whether the keyboard is open is known only while the game runs, so both scripts parse and then
  // stop at their second line.
  for (const char* text : {"frames 1\ntype hello", "frames 1\nkeyboard done"}) {
    EXPECT_FALSE(run(text)) << text;
    EXPECT_EQ(runner->error()->line, 2);
    EXPECT_NE(runner->error()->message.find("not open"), std::string::npos);
  }
}

TEST_F(ScriptRun, BackgroundAndForegroundPauseTheApplication) {
  EXPECT_TRUE(run("frames 1\nbackground\nframes 1"));  // started components hear it
  // The script has ended by now, but the pause stays until a foreground command lifts it.
  EXPECT_TRUE(h.audio().paused());
  EXPECT_TRUE(run("foreground"));
  EXPECT_FALSE(h.audio().paused());
  // The component hears each change once, in order.
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(ScriptRun, ScreenshotsGoThroughTheHookAndAFailedWriteStopsTheRun) {
  // Each entry pairs the path with the frame count at the moment of the call, which shows when the
  // hook ran.
  std::vector<std::pair<std::string, long>> shots;
  ScriptRunner::Hooks hooks;
  hooks.screenshot = [&](const std::string& path) {
    shots.emplace_back(path, Time::frameCount());
    // The hook's result tells the runner whether the picture was written.
    return path != "bad.png";
  };
  long start = Time::frameCount();
  EXPECT_TRUE(run("frames 2\nscreenshot a b.png\nframes 1\nscreenshot c.png", 1.0f / 60, hooks));
  ASSERT_EQ(shots.size(), 2u);
  // Called after the two frames before it and before the third; the space in the name is kept.
  EXPECT_EQ(shots[0], std::make_pair(std::string("a b.png"), start + 2));
  EXPECT_EQ(shots[1], std::make_pair(std::string("c.png"), start + 3));

  // run() takes its hooks by value, so the same set can be handed over again.
  EXPECT_FALSE(run("screenshot bad.png\nframes 1", 1.0f / 60, hooks));
  EXPECT_EQ(runner->error()->line, 1);
  EXPECT_FALSE(run("frames 1\nscreenshot x.png"));  // no hook: nothing draws
  EXPECT_EQ(runner->error()->line, 2);
}

// Names are matched exactly: "Left" is no key, and the digits begin at 1.
TEST(ScriptKeys, EveryDocumentedKeyNameIsKnown) {
  for (const char* name : {"left", "right", "up", "down", "a", "d", "w", "s", "e", "q", "i", "space", "escape",
                           "enter", "backspace", "tab", "1", "2", "3", "4", "5", "6", "7", "8", "9", "f11",
                           "padA", "padB", "padX", "padY", "padStart"})
    EXPECT_TRUE(keyNamed(name).has_value()) << name;
  EXPECT_EQ(keyNamed("1"), Key::Num1);
  EXPECT_EQ(keyNamed("9"), Key::Num9);
  EXPECT_FALSE(keyNamed("0").has_value());
  EXPECT_FALSE(keyNamed("Left").has_value());
}
