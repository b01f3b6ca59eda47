#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.hpp"

/// The scene the program opens when no --scene is given.
inline constexpr const char* kDefaultScene = "Menu";

/// The command line of `blockstrip`.
struct Options {
  bool headless = false;
  std::string scene = kDefaultScene;
  std::optional<long> frames;  ///< stop after this many frames
  float dt = 1.0f / 60.0f;     ///< headless frame time
  bool dtGiven = false;        ///< --dt was given (the browser's frames then step it too)
  std::optional<uint64_t> seed;
  std::string dataDir;  ///< empty: the user's data folder
  std::string script;
  std::string screenshot;
  std::string dumpScene;
  std::string frameTimes;  ///< each frame's time, for measuring (a headless run then draws every frame)
  std::string gallery;
  std::optional<PlatformKind> platform;
  std::string promoList;      ///< the five-slot promotion panel's list address, for this run
  std::string promoList2;     ///< the two-slot panel's
  std::string advertFailure;  ///< "", "load" or "show": the test adverts' forced failures
  int width = 1280, height = 720;
  bool help = false;
};

/// A fixed frame time that the game can simulate: from 0.0001 s (shorter, the float clocks would stop
/// advancing) to `Time::maximumDeltaTime` (longer frames are cut to it).
bool isFixedFrameTime(double seconds);
/// The range above, for messages: "from 0.0001 to 0.3333 seconds".
std::string fixedFrameTimeRange();
/// The largest window or headless picture side, in pixels.
inline constexpr int kMaxScreenSide = 4096;

/// Reads the arguments after the program name ("--frames 5" or "--frames=5"). False with a message
/// naming the offending option when one is unknown, lacks its value or has a bad value.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

/// The --help text.
std::string usageText();
