/*
 * Turns the command line into an Options value by way of a table that pairs each option taking a
 * value with a function that checks the text and stores it. parseOptions splits off or fetches the
 * value, finds the table entry and joins the option's name with whatever complaint its function
 * returns. The flags without a value are handled before the table is searched. Everything is
 * gathered in a local Options, so the caller's copy changes only when all arguments pass.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/time.hpp"
#include "engine/web.hpp"

namespace {
// The end check refuses trailing text, and from_chars takes neither leading blanks nor a plus
// sign: "5" and "-5" read, "+5", " 5" and "5x" do not. Negative numbers pass, so callers check the
// range themselves.
bool readWhole(const std::string& s, long& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// For an unsigned type from_chars knows no minus sign, so "-1" is refused instead of wrapping
// round to a huge number. A number too large for 64 bits is refused through `ec`.
bool readUnsigned(const std::string& s, uint64_t& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// strtod stops at the first character it can't use, so the end check refuses "0.1s". The isfinite
// test refuses "inf", "nan" and overflow such as "1e999".
bool readReal(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// One option that takes a value: it reads the text and says what is wrong with it ("" = fine).
struct ValueOption {
  const char* name;
  // Writes to the Options only after the text has passed. The message is a sentence's tail, as
  // parseOptions puts the option's name before it and the value after it.
  std::function<std::string(const std::string&, Options&)> apply;
};

std::vector<ValueOption> valueOptions() {
  // Makes a setter for whichever string member it is given. The member pointer is captured by
  // value because the setter outlives this function.
  auto text = [](std::string Options::*field) {
    return [field](const std::string& v, Options& o) -> std::string {
      // Reached with "--scene=" or an empty argument; a missing argument is caught earlier, in
      // parseOptions.
      if (v.empty()) return "needs a value";
      o.*field = v;
      return "";
    };
  };
  auto webAddress = [](std::string Options::*field) {
    return [field](const std::string& v, Options& o) -> std::string {
      if (!isWebAddress(v)) return "needs an http or https address";
      o.*field = v;
      return "";
    };
  };
  auto side = [](int Options::*field) {
    return [field](const std::string& v, Options& o) -> std::string {
      long n = 0;
      // The range is checked while the number is still a long, so the cast to int below can't
      // change it.
      if (!readWhole(v, n) || n < 1 || n > kMaxScreenSide)
        return "needs a whole number of pixels from 1 to " + std::to_string(kMaxScreenSide);
      o.*field = int(n);
      return "";
    };
  };
  return {
      {"--scene", text(&Options::scene)},
      {"--frames",
       [](const std::string& v, Options& o) -> std::string {
         long n = 0;
         // Zero is a real limit here; only an unset optional means that no limit was given.
         if (!readWhole(v, n) || n < 0) return "needs a whole number of frames, 0 or more";
         o.frames = n;
         return "";
       }},
      {"--dt",
       [](const std::string& v, Options& o) -> std::string {
         double s = 0;
         if (!readReal(v, s) || !isFixedFrameTime(s)) return "needs a frame time " + fixedFrameTimeRange();
         o.dt = float(s);
         // Kept apart from the value, since "--dt" with the default time would otherwise look the
         // same as no --dt.
         o.dtGiven = true;
         return "";
       }},
      {"--seed",
       [](const std::string& v, Options& o) -> std::string {
         uint64_t n = 0;
         if (!readUnsigned(v, n)) return "needs a whole number, 0 or more";
         o.seed = n;
         return "";
       }},
      {"--data-dir", text(&Options::dataDir)},
      {"--script", text(&Options::script)},
      {"--screenshot", text(&Options::screenshot)},
      {"--dump-scene", text(&Options::dumpScene)},
      {"--frame-times", text(&Options::frameTimes)},
      {"--gallery", text(&Options::gallery)},
      {"--platform",
       [](const std::string& v, Options& o) -> std::string {
         if (v == "android") o.platform = PlatformKind::Android;
         else if (v == "iphone") o.platform = PlatformKind::IPhone;
         else if (v == "other") o.platform = PlatformKind::Other;
         else if (v == "touch") o.platform = PlatformKind::Touch;
         else return "needs android, iphone, other or touch";
         return "";
       }},
      {"--promo-list", webAddress(&Options::promoList)},
      {"--promo-list2", webAddress(&Options::promoList2)},
      {"--advert-failure",
       [](const std::string& v, Options& o) -> std::string {
         if (v != "load" && v != "show") return "needs load or show";
         o.advertFailure = v;
         return "";
       }},
      {"--width", side(&Options::width)},
      {"--height", side(&Options::height)},
  };
}
}  // namespace

bool isFixedFrameTime(double seconds) {
  constexpr double kShortest = 0.0001;
  // The upper end is compared after rounding to float, the form in which the time is stored. NaN
  // fails the comparison and is refused.
  return seconds >= kShortest && float(seconds) <= Time::maximumDeltaTime;
}

// Written by hand: a change to kShortest or Time::maximumDeltaTime must be repeated here and in
// usageText.
std::string fixedFrameTimeRange() { return "from 0.0001 to 0.3333 seconds"; }

// When an option is repeated, the last one wins. On failure `out` keeps its old content and
// `error` describes the first bad argument.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  static const std::vector<ValueOption> table = valueOptions();
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Only the first "=" splits, so "--data-dir=a=b" gives the value "a=b". An argument without
    // the two dashes stays whole.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg.resize(eq);
    }
    if (arg == "--headless" || arg == "--help" || arg == "-h") {
      // "--headless=0" is an error, so that it can't switch on what it seems to switch off.
      if (inlineValue) {
        error = arg + " takes no value";
        return false;
      }
      (arg == "--headless" ? o.headless : o.help) = true;
      continue;
    }
    // Points into the static table, which stays in place between calls.
    const ValueOption* option = nullptr;
    for (const ValueOption& v : table)
      if (arg == v.name) option = &v;
    if (!option) {
      error = "unknown option \"" + args[i] + "\" (see --help)";
      return false;
    }
    // The inline form wins, and it alone may carry a value that begins with two dashes. A single
    // dash is no obstacle: "--frames -5" gets as far as the range check and is refused there.
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // A following option is not taken for a value ("--script --headless"); --script=--odd still works.
      value = args[++i];
    } else {
      error = arg + " needs a value";
      return false;
    }
    if (std::string problem = option->apply(value, o); !problem.empty()) {
      error = arg + " " + problem + " (got \"" + value + "\")";
      return false;
    }
  }
  out = o;
  return true;
}

// Starting from a std::string lets + join the literals with kDefaultScene. The other defaults and
// limits are typed into the text and must be kept in step with Options, kMaxScreenSide and the
// frame time range.
std::string usageText() {
  return std::string("usage: blockstrip [options]\n") +
         "  --headless          no window and no sound device; draws into memory\n"
         "  --scene NAME        the scene to open (default " + kDefaultScene + ")\n"
         "  --frames N          stop after N frames\n"
         "  --dt S              frame time in seconds of a headless run, 0.0001 to 0.3333 (default 1/60)\n"
         "  --seed N            seed the random generator\n"
         "  --data-dir DIR      folder of the store and the log (default: the user's data folder)\n"
         "  --script FILE       scripted input, one command a line\n"
         "  --screenshot FILE   PNG of the last frame\n"
         "  --dump-scene FILE   JSON of the scene at exit\n"
         "  --frame-times FILE  each frame's time (update and drawing) in ms, one a line, at exit\n"
         "  --gallery FILE      draw every sprite with its name into a PNG and exit\n"
         "  --platform KIND     android, iphone, other or touch: behave as on that platform (a phone's app shows test\n"
         "                      adverts; touch plays by touch without them, as a phone's browser does)\n"
         "  --advert-failure load|show  the test adverts fail to load, or to show\n"
         "  --promo-list URL    the five-slot promotion panel's list (http or https)\n"
         "  --promo-list2 URL   the two-slot promotion panel's list (http or https)\n"
         "  --width W, --height H  window (or headless picture) size in pixels, 1 to 4096 (default 1280 x 720)\n"
         "  --help              this text\n"
         "Script commands: frames N, wait SECONDS (at most 3600), dt SECONDS, tap NAME, press NAME, release, touch X Y,\n"
         "touchworld X Y, joystick H V, key NAME down|up, type TEXT, keyboard done|cancel,\n"
         "background, foreground, screenshot FILE, dump FILE; lines starting with # are comments.\n";
}
