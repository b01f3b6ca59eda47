#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/math.hpp"

class Object;
class Scene;

/// Scripted input: one command a line, run against the game loop as a player would play.
///   frames N            run N frames
///   wait SECONDS        run frames until that much frame time has passed (at most `kMaxWaitSeconds`)
///   dt SECONDS          the fixed frame time of a headless run from the next frame on
///   tap NAME            touch down on the centre of the shown UI object NAME, a frame, up, a frame
///   press NAME          touch down there (a frame) and keep holding, while taps use another finger
///   release             lift the held touch (a frame)
///   drag FROM TO        touch down on the shown UI object FROM, move over a few frames to the shown
///                       UI object TO and lift there (items move between slots this way)
///   touch X Y           tap at screen pixels
///   touchworld X Y      tap at the screen point that shows world point X Y through the main camera
///   joystick H V        hold a joystick deflection (-1..1) until the next joystick command
///   key NAME down|up    a key or gamepad button (left, space, 1, f11, padA, ...)
///   type TEXT           type into the open text keyboard
///   keyboard done|cancel  end the open text keyboard's edit
///   background, foreground  the application goes to the background or comes back
///   screenshot FILE, dump FILE  a PNG of the frame so far, the scene as JSON
/// Lines whose first character (after spaces) is '#' and blank lines are skipped. NAME, TEXT and
/// FILE take the rest of the line, spaces included. A UTF-8 byte-order mark before the first line is
/// skipped. A script file is a regular file of at most
/// `kMaxScriptBytes`, with lines of at most `kMaxScriptLine` characters. A name that two shown UI
/// objects share is an error.
inline constexpr size_t kMaxScriptBytes = 16u << 20;
inline constexpr size_t kMaxScriptLine = 4096;
/// The longest `wait`: an hour of game time, some days and nights. A longer one is a typing slip
/// that would keep a headless run going for ever.
inline constexpr double kMaxWaitSeconds = 3600;

enum class CommandKind {
  Frames, Wait, FrameTime, Tap, Press, Release, Drag, Touch, TouchWorld, Joystick, KeyEvent, Type, Keyboard,
  Background, Foreground, Screenshot, Dump
};

struct ScriptCommand {
  CommandKind kind = CommandKind::Frames;
  int line = 0;
  std::string text;  ///< NAME, TEXT or FILE
  std::string target;  ///< TO of a drag
  long count = 0;    ///< frames
  double seconds = 0;  ///< wait, dt
  Vec2 point;        ///< touch, touchworld, joystick
  Key key = Key::Space;
  bool flag = false;  ///< key down, keyboard done
};

/// What is wrong with a script, and where (line 0: the file itself).
struct ScriptError {
  int line = 0;
  std::string message;
  /// "<source> line 3: unknown command \"jump\"".
  std::string describe(const std::string& source) const;
};

struct Script {
  std::vector<ScriptCommand> commands;
};

/// Reads a whole script. On the first bad line, returns false and says which line and why.
bool parseScript(const std::string& text, Script& out, ScriptError& error);
/// Reads the script file at `path`.
bool loadScriptFile(const std::string& path, Script& out, ScriptError& error);
/// The key a script names ("left", "space", "1", "f11", "padA"), if any.
std::optional<Key> keyNamed(const std::string& name);

/// Runs a parsed script against `GameLoop::get()` and `Input`, one frame at a time. The program's
/// main loop (or a test) asks `beforeFrame()` what is due, runs the frame itself, and reports it with
/// `afterFrame(dt)`; `runAll` does both for callers that need nothing else in the loop.
/// Object names are looked up when their command runs, in the scene running then.
class ScriptRunner {
public:
  struct Hooks {
    /// Writes a PNG of the frame so far; false when it could not. Without it, `screenshot` fails.
    std::function<bool(const std::string& path)> screenshot;
    /// Writes the scene dump; defaults to the running scene at `Time::frameCount()`.
    std::function<bool(const std::string& path)> dump;
  };
  enum class Step { RunFrame, Finished, Failed };

  /// The finger that taps and touches use, and the one that `press` holds (so both can be down).
  static constexpr int kTapTouch = 0;
  static constexpr int kHeldTouch = 1;

  explicit ScriptRunner(Script script, Hooks hooks = {});

  /// Carries out every command due before the next frame. RunFrame: run one frame, then call
  /// `afterFrame`. Finished: no command is left. Failed: a command could not run (see `error()`).
  Step beforeFrame();
  /// Counts a frame of `dt` seconds towards the command waiting on frames or time.
  void afterFrame(float dt);
  /// Runs the script to its end with frames of `dt` (or of the last `dt` command's time); `frame` runs
  /// one (default: GameLoop::get().frame).
  /// False when a command failed.
  bool runAll(float dt, const std::function<void(float)>& frame = {});

  bool failed() const { return error_.has_value(); }
  const std::optional<ScriptError>& error() const { return error_; }
  bool finished() const;
  /// The frame time set by the last `dt` command that ran, if any; it replaces the run's own.
  std::optional<float> frameTime() const { return frameTime_; }

private:
  // A command unfolds into steps: wait frames, wait time, lift a touch.
  struct Pending {
    enum Kind { Frames, Seconds, Move, Lift } kind = Frames;
    long frames = 0;
    double seconds = 0;
    int touch = 0;
    Vec2 at;
    static Pending runFrames(long n) { Pending p; p.frames = n; return p; }
    static Pending runSeconds(double s) { Pending p; p.kind = Seconds; p.seconds = s; return p; }
    static Pending move(int touch, Vec2 at) { Pending p; p.kind = Move; p.touch = touch; p.at = at; return p; }
    static Pending lift(int touch, Vec2 at) { Pending p; p.kind = Lift; p.touch = touch; p.at = at; return p; }
  };
  bool execute(const ScriptCommand& c);
  bool fail(const ScriptCommand& c, const std::string& message);
  void tapAt(Vec2 screen);
  /// The one shown UI object named `name`; fails the command when there is none or more than one.
  Object* shownUi(const ScriptCommand& c, const std::string& name, const char* verb);

  Script script_;
  Hooks hooks_;
  size_t next_ = 0;
  std::deque<Pending> pending_;
  std::optional<Vec2> held_;
  std::optional<float> frameTime_;
  std::optional<ScriptError> error_;
};

/// Every shown object named `name` that is laid out on the UI, in creation order: what `tap NAME` looks
/// for (it must find exactly one).
std::vector<Object*> shownUiNamed(Scene& scene, const std::string& name);
