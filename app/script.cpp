/*
 * Turns script text into checked commands and plays them against the running game, frame by frame.
 * parseScript hands each line to parseLine, and every command keeps its line number for errors
 * found later. ScriptRunner executes the commands in order; those that take time queue steps in
 * `pending_`, which must run dry before the next command starts. Whoever drives it must call
 * beforeFrame, run one frame if asked to, then call afterFrame with the same frame time, as runAll
 * does. The first failure ends the run.
 */
#include "app/script.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/options.hpp"

#include "engine/game_loop.hpp"
#include "engine/keyboard.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/scene_dump.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"

namespace {
struct KeyName {
  const char* name;
  Key key;
};
// Names are matched exactly, so "A" or "Left" is unknown. A key can be used in a script only when
// it is listed here.
constexpr KeyName kKeyNames[] = {
    {"left", Key::Left},     {"right", Key::Right},       {"up", Key::Up},
    {"down", Key::Down},     {"a", Key::A},               {"d", Key::D},
    {"w", Key::W},           {"s", Key::S},               {"e", Key::E},
    {"q", Key::Q},           {"i", Key::I},               {"space", Key::Space},       {"escape", Key::Escape},
    {"f", Key::F},           {"l", Key::L},               {"b", Key::B},
    {"enter", Key::Enter},   {"backspace", Key::Backspace}, {"tab", Key::Tab},
    {"1", Key::Num1},        {"2", Key::Num2},            {"3", Key::Num3},
    {"4", Key::Num4},        {"5", Key::Num5},            {"6", Key::Num6},
    {"7", Key::Num7},        {"8", Key::Num8},            {"9", Key::Num9},
    {"f11", Key::F11},       {"padA", Key::PadA},         {"padB", Key::PadB},
    {"padX", Key::PadX},     {"padY", Key::PadY},         {"padStart", Key::PadStart},
    {"padLeftShoulder", Key::PadLeftShoulder}, {"padRightShoulder", Key::PadRightShoulder},
};

// Compares plain characters, so the bytes of UTF-8 names are never taken for blanks, whatever the
// locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Text of blanks alone ends with b equal to e and gives "".
std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isSpace(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !isSpace(s[i])) ++i;
    // After trailing blanks `start` is already at the end; the test keeps an empty word out of the
    // list.
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// `out` may be written even when the result is false: "5x" stores 5 before the end check refuses
// it. Use it only after true.
bool readWhole(const std::string& s, long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// Refuses trailing text, infinities, NaN and numbers too large for a double.
bool readReal(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Reads one line into `c`; "" when it is fine, else what is wrong. `held` tracks press/release.
std::string parseLine(const std::string& command, const std::string& rest, bool& held, ScriptCommand& c) {
  // Two readings of the same text: `args` splits at blanks, while `name` keeps the inner ones, so
  // "tap Play Button" looks for one object called "Play Button".
  const std::vector<std::string> args = words(rest);
  const std::string name = trim(rest);
  // Must pass before `args` is indexed, as nothing else guards its size.
  auto arity = [&](size_t n) -> std::string {
    if (args.size() == n) return "";
    return command + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") + ", got " +
           std::to_string(args.size());
  };
  auto needsText = [&](const char* what) -> std::string {
    return name.empty() ? command + " needs " + what : "";
  };
  // The limit holds for each number's size and includes the limit itself: with 1, "0.5 -1" passes
  // and "1.5 0" does not.
  auto twoReals = [&](const char* what, double limit) -> std::string {
    if (std::string e = arity(2); !e.empty()) return e;
    double x = 0, y = 0;
    if (!readReal(args[0], x) || !readReal(args[1], y) || std::fabs(x) > limit || std::fabs(y) > limit)
      return command + " needs " + what + " (got \"" + args[0] + " " + args[1] + "\")";
    c.point = {float(x), float(y)};
    return "";
  };

  if (command == "frames") {
    c.kind = CommandKind::Frames;
    if (std::string e = arity(1); !e.empty()) return e;
    // "frames 0" is accepted; its queue entry is dropped without a frame being run.
    if (!readWhole(args[0], c.count) || c.count < 0)
      return "frames needs a whole number of frames, 0 or more (got \"" + args[0] + "\")";
    return "";
  }
  if (command == "wait") {
    c.kind = CommandKind::Wait;
    if (std::string e = arity(1); !e.empty()) return e;
    // The message casts the limit to int because to_string would print a double with six decimals.
    if (!readReal(args[0], c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds)
      return "wait needs a number of seconds from 0 to " + std::to_string(int(kMaxWaitSeconds)) + " (got \"" +
             args[0] + "\")";
    return "";
  }
  if (command == "dt") {
    c.kind = CommandKind::FrameTime;
    if (std::string e = arity(1); !e.empty()) return e;
    // Shares its check with the --dt option, so both accept the same times.
    if (!readReal(args[0], c.seconds) || !isFixedFrameTime(c.seconds))
      return "dt needs a frame time " + fixedFrameTimeRange() + " (got \"" + args[0] + "\")";
    return "";
  }
  if (command == "tap" || command == "press") {
    c.kind = command == "tap" ? CommandKind::Tap : CommandKind::Press;
    c.text = name;
    if (std::string e = needsText("the name of a UI object"); !e.empty()) return e;
    // A press sets `held` only once its name is known to be there. One press at a time is the
    // rule, since the runner remembers a single held point; a tap is still allowed meanwhile.
    if (c.kind == CommandKind::Press) {
      if (held) return "press while an earlier press is still held (release it first)";
      held = true;
    }
    return "";
  }
  if (command == "drag") {
    c.kind = CommandKind::Drag;
    // The names are split at blanks, so unlike tap and press a drag can't reach an object whose
    // name contains one.
    if (std::string e = arity(2); !e.empty()) return e + " (FROM and TO, two object names)";
    c.text = args[0];
    c.target = args[1];
    if (held) return "drag while a press is still held (release it first)";
    return "";
  }
  if (command == "release") {
    c.kind = CommandKind::Release;
    if (std::string e = arity(0); !e.empty()) return e;
    // Pairing is checked in script order while parsing, so a stray release is reported before
    // anything has been played.
    if (!held) return "release without a held press";
    held = false;
    return "";
  }
  if (command == "touch") {
    c.kind = CommandKind::Touch;
    return twoReals("two numbers, the screen point X Y in pixels", 1e7);
  }
  if (command == "touchworld") {
    c.kind = CommandKind::TouchWorld;
    return twoReals("two numbers, the world point X Y", 1e7);
  }
  if (command == "joystick") {
    c.kind = CommandKind::Joystick;
    return twoReals("two numbers from -1 to 1, horizontal and vertical", 1);
  }
  if (command == "key") {
    c.kind = CommandKind::KeyEvent;
    if (std::string e = arity(2); !e.empty()) return e;
    std::optional<Key> k = keyNamed(args[0]);
    if (!k) return "unknown key \"" + args[0] + "\"";
    if (args[1] != "down" && args[1] != "up") return "key needs down or up after the key (got \"" + args[1] + "\")";
    c.key = *k;
    c.flag = args[1] == "down";
    return "";
  }
  if (command == "type") {
    c.kind = CommandKind::Type;
    // Typed text keeps its inner and trailing spaces; only the line break goes.
    size_t start = rest.find_first_not_of(" \t");
    // `rest` still begins with the blanks that separate it from the command; those go. "type   hi
    // " therefore types "hi ".
    c.text = start == std::string::npos ? "" : rest.substr(start);
    while (!c.text.empty() && (c.text.back() == '\r' || c.text.back() == '\n')) c.text.pop_back();
    return c.text.empty() ? "type needs a text" : "";
  }
  if (command == "keyboard") {
    c.kind = CommandKind::Keyboard;
    if (std::string e = arity(1); !e.empty()) return e;
    if (args[0] != "done" && args[0] != "cancel") return "keyboard needs done or cancel (got \"" + args[0] + "\")";
    c.flag = args[0] == "done";
    return "";
  }
  if (command == "background" || command == "foreground") {
    c.kind = command == "background" ? CommandKind::Background : CommandKind::Foreground;
    return arity(0);
  }
  if (command == "screenshot" || command == "dump") {
    c.kind = command == "screenshot" ? CommandKind::Screenshot : CommandKind::Dump;
    c.text = name;
    return needsText("a file name");
  }
  return "unknown command \"" + command + "\"";
}

constexpr int kDragMoveFrames = 5;  // the finger travels from FROM to TO over this many frames
}  // namespace

// Returns all matches in the scene's order, so that callers can tell none from several. Each
// result has a UiRect, which lets callers use get<UiRect>() without a test.
std::vector<Object*> shownUiNamed(Scene& scene, const std::string& name) {
  std::vector<Object*> out;
  for (ObjectId id : scene.objects()) {
    Object* o = resolveObject(id);
    if (o && o->shown() && o->name == name && o->get<UiRect>() && !o->removing()) out.push_back(o);
  }
  return out;
}

std::string ScriptError::describe(const std::string& source) const {
  if (line <= 0) return source + ": " + message;
  return source + " line " + std::to_string(line) + ": " + message;
}

std::optional<Key> keyNamed(const std::string& name) {
  for (const KeyName& k : kKeyNames)
    if (name == k.name) return k.key;
  return std::nullopt;
}

// `out` is replaced only when the whole text parses, so an error never leaves half a script
// behind.
bool parseScript(const std::string& text, Script& out, ScriptError& error) {
  Script script;
  // Editors on some systems begin a UTF-8 file with a byte-order mark; it is no part of the command.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string line;
  int number = 0;
  // Lives across lines, because a press and its release stand on different ones.
  bool held = false;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++number;
    if (line.size() > kMaxScriptLine) {
      error = {number, "the line is longer than " + std::to_string(kMaxScriptLine) + " characters"};
      return false;
    }
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    // In "key a down" the command is "key" and `rest` is " a down", with its leading blank.
    size_t end = line.find_first_of(" \t\r", start);
    std::string command = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string rest = end == std::string::npos ? "" : line.substr(end);
    ScriptCommand c;
    c.line = number;
    if (std::string problem = parseLine(command, rest, held, c); !problem.empty()) {
      error = {number, problem};
      return false;
    }
    script.commands.push_back(std::move(c));
  }
  out = std::move(script);
  return true;
}

bool loadScriptFile(const std::string& path, Script& out, ScriptError& error) {
  // A folder, a device or a pipe is no script: /dev/zero would be read for ever.
  std::error_code ec;
  // The calls with an error code turn file system failures into messages where the others would
  // throw.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = {0, std::filesystem::exists(path, ec) ? "is not a regular file" : "can't read the script file"};
    return false;
  }
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The size is checked before the buffer is allocated. The shift by 20 turns bytes into megabytes
  // for the message.
  if (ec || size > kMaxScriptBytes) {
    error = {0, ec ? "can't read the script file" : "is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB"};
    return false;
  }
  // Binary mode keeps the byte count equal to file_size; translated line ends could make the read
  // below come up short. An empty file reads as a script with no commands.
  std::ifstream in(path, std::ios::binary);
  std::string text(size_t(size), '\0');
  if (!in || !in.read(text.data(), std::streamsize(size))) {
    error = {0, "can't read the script file"};
    return false;
  }
  return parseScript(text, out, error);
}

ScriptRunner::ScriptRunner(Script script, Hooks hooks) : script_(std::move(script)), hooks_(std::move(hooks)) {}

// A failed run doesn't count as finished. A used-up entry stays queued until the next beforeFrame
// drops it, so this can still be false right after the last frame.
bool ScriptRunner::finished() const { return !failed() && next_ >= script_.commands.size() && pending_.empty(); }

// Works through everything that needs no time and returns once a frame is due. A tap, for
// instance, gives RunFrame, then lifts the finger and gives RunFrame again; the third call drops
// the spent entry and goes on to the next command.
ScriptRunner::Step ScriptRunner::beforeFrame() {
  if (failed()) return Step::Failed;
  for (;;) {
    if (!pending_.empty()) {
      Pending& p = pending_.front();
      switch (p.kind) {
        case Pending::Frames:
          // The entry stays at the front while its frames run, for afterFrame to count down.
          if (p.frames > 0) return Step::RunFrame;
          break;
        case Pending::Seconds:
          // A small tolerance: sixty frames of 1/60 s in float must make one second.
          if (p.seconds > 1e-6) return Step::RunFrame;
          break;
        case Pending::Move:
          // Moves and lifts take no frame themselves; the commands queue a frame behind each one
          // so that the game gets to see it.
          Input::touchMove(p.touch, p.at);
          break;
        case Pending::Lift:
          Input::touchUp(p.touch, p.at);
          break;
      }
      // `p` refers to the removed entry and must not be used after this.
      pending_.pop_front();
      continue;
    }
    if (next_ >= script_.commands.size()) return Step::Finished;
    if (!execute(script_.commands[next_++])) return Step::Failed;
  }
}

// Charges the frame just run to the entry that asked for it. A wait rounds up to whole frames:
// 0.05 s with frames of 0.02 s leaves 0.03, 0.01 and then -0.01, so three frames run.
void ScriptRunner::afterFrame(float dt) {
  if (pending_.empty()) return;
  Pending& p = pending_.front();
  if (p.kind == Pending::Frames && p.frames > 0) --p.frames;
  else if (p.kind == Pending::Seconds) p.seconds -= double(dt);
}

bool ScriptRunner::runAll(float dt, const std::function<void(float)>& frame) {
  for (;;) {
    switch (beforeFrame()) {
      case Step::Finished: return true;
      case Step::Failed: return false;
      // Leaves only the switch; the loop goes on to run the frame.
      case Step::RunFrame: break;
    }
    // Read after beforeFrame, which may just have executed a `dt` command. That time then replaces
    // the caller's until another `dt`.
    float step = frameTime_.value_or(dt);
    if (frame) frame(step);
    else GameLoop::get().frame(step);
    afterFrame(step);
  }
}

// Returns false so that execute can record the error and leave in one statement.
bool ScriptRunner::fail(const ScriptCommand& c, const std::string& message) {
  error_ = ScriptError{c.line, message};
  return false;
}

// The finger goes down at once, ahead of the coming frame, and the lift waits in the queue. The
// game thus runs one frame with the touch down and one after it is lifted.
void ScriptRunner::tapAt(Vec2 screen) {
  Input::touchDown(kTapTouch, screen);
  pending_.push_back(Pending::runFrames(1));
  pending_.push_back(Pending::lift(kTapTouch, screen));
  pending_.push_back(Pending::runFrames(1));
}

// Insists on exactly one match, since picking among several would make the script depend on object
// order. On null the error is already recorded and the caller has only to return false.
Object* ScriptRunner::shownUi(const ScriptCommand& c, const std::string& name, const char* verb) {
  Scene* scene = GameLoop::get().scene();
  std::vector<Object*> found = scene ? shownUiNamed(*scene, name) : std::vector<Object*>{};
  if (found.empty()) {
    fail(c, std::string(verb) + ": no shown UI object named \"" + name + "\"");
    return nullptr;
  }
  if (found.size() > 1) {
    fail(c, std::string(verb) + ": " + std::to_string(found.size()) + " shown UI objects are named \"" + name +
                "\"; the name must pick one");
    return nullptr;
  }
  return found.front();
}

// Called only when the queue is empty, so what a command queues runs in the order pushed. True may
// mean merely that the work has been queued.
bool ScriptRunner::execute(const ScriptCommand& c) {
  Scene* scene = GameLoop::get().scene();
  auto uiObject = [&](const char* verb) -> Object* { return shownUi(c, c.text, verb); };
  switch (c.kind) {
    case CommandKind::Frames:
      pending_.push_back(Pending::runFrames(c.count));
      return true;
    case CommandKind::Wait:
      pending_.push_back(Pending::runSeconds(c.seconds));
      return true;
    case CommandKind::FrameTime:
      frameTime_ = float(c.seconds);
      return true;
    case CommandKind::Tap: {
      Object* o = uiObject("tap");
      if (!o) return false;
      tapAt(o->get<UiRect>()->screenRect().centre());
      return true;
    }
    case CommandKind::Press: {
      Object* o = uiObject("press");
      if (!o) return false;
      // The point is remembered so that the release lifts the finger where it went down, even if
      // the object has since moved or gone.
      held_ = o->get<UiRect>()->screenRect().centre();
      Input::touchDown(kHeldTouch, *held_);
      pending_.push_back(Pending::runFrames(1));
      return true;
    }
    case CommandKind::Drag: {
      Object* from = uiObject("drag");
      // The second lookup is skipped when the first fails, which keeps the first error. Both
      // objects are settled before the finger goes down, so a bad name leaves no touch behind.
      Object* to = from ? shownUi(c, c.target, "drag") : nullptr;
      if (!to) return false;
      Vec2 start = from->get<UiRect>()->screenRect().centre();
      Vec2 end = to->get<UiRect>()->screenRect().centre();
      Input::touchDown(kTapTouch, start);
      pending_.push_back(Pending::runFrames(1));
      // From x 100 to 200 the finger visits 120, 140, 160, 180 and 200, with a frame after each.
      // With the frames after touch down and lift, a drag takes seven. The end point is fixed
      // beforehand, so a target that moves is not followed.
      for (int k = 1; k <= kDragMoveFrames; ++k) {
        float f = float(k) / float(kDragMoveFrames);
        pending_.push_back(Pending::move(kTapTouch, start + (end - start) * f));
        pending_.push_back(Pending::runFrames(1));
      }
      pending_.push_back(Pending::lift(kTapTouch, end));
      pending_.push_back(Pending::runFrames(1));
      return true;
    }
    case CommandKind::Release:
      // The parser pairs every release with a press.
      if (held_) Input::touchUp(kHeldTouch, *held_);
      held_.reset();
      pending_.push_back(Pending::runFrames(1));
      return true;
    case CommandKind::Touch:
      tapAt(c.point);
      return true;
    case CommandKind::TouchWorld: {
      Camera* camera = scene ? scene->mainCamera() : nullptr;
      if (!camera) return fail(c, "touchworld: the scene has no main camera");
      // Converted once, so a camera that moves during the tap doesn't shift the finger.
      tapAt(camera->worldToScreen(c.point));
      return true;
    }
    case CommandKind::Joystick:
      // Queues no frame, as do the key, text, keyboard and pause commands below. A script needs
      // `frames` or `wait` after them to let the game respond.
      Input::setScriptStick(c.point);
      return true;
    case CommandKind::KeyEvent:
      // "key a down" followed directly by "key a up" sends both before the same frame.
      if (c.flag) Input::keyDown(c.key);
      else Input::keyUp(c.key);
      return true;
    case CommandKind::Type:
      // Whether the keyboard is open depends on the game at this moment, so only the run can check
      // it, not the parser.
      if (!TextKeyboard::visible()) return fail(c, "type: the text keyboard is not open");
      TextKeyboard::type(c.text);
      return true;
    case CommandKind::Keyboard:
      if (!TextKeyboard::visible()) return fail(c, "keyboard: the text keyboard is not open");
      TextKeyboard::finish(c.flag);
      return true;
    case CommandKind::Background:
    case CommandKind::Foreground:
      GameLoop::get().applicationPause(c.kind == CommandKind::Background);
      return true;
    case CommandKind::Screenshot:
      // Pictures need the caller's hook, while a dump without one is written here directly.
      if (!hooks_.screenshot) return fail(c, "screenshot: this run draws no pictures");
      if (!hooks_.screenshot(c.text)) return fail(c, "screenshot: could not write " + c.text);
      return true;
    case CommandKind::Dump: {
      // With neither a hook nor a scene this is false, and the command fails with the same message
      // as a write error.
      bool ok = hooks_.dump ? hooks_.dump(c.text)
                            : scene && writeSceneDump(*scene, Time::frameCount(), c.text);
      if (!ok) return fail(c, "dump: could not write " + c.text);
      return true;
    }
  }
  return fail(c, "unknown command");
}
