// blockstrip: the game on the desktop, and its headless mode for checks and tests.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/script.hpp"
#include "content/art/art.hpp"
#include "content/scenes.hpp"
#include "engine/audio.hpp"
#include "engine/backend.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/main_loop.hpp"
#include "engine/platform.hpp"
#include "engine/web.hpp"
#include "ads/applovin_client.hpp"
#include "ads/test_adverts.hpp"
#include "game/service_settings.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/scene_dump.hpp"
#include "engine/sprite.hpp"
#include "engine/store.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"

namespace {
constexpr int kBadUsage = 2;  // bad options, bad script, unknown scene, a script command that failed
constexpr int kFailure = 1;   // no display, an output file that could not be written
constexpr double kTargetFrameSeconds = 1.0 / 60.0;

// The folder of the store and the log: --data-dir, else the user's data folder.
std::string resolveDataDir(const std::string& given) {
  std::string dir = given;
  if (dir.empty()) {
    if (char* pref = SDL_GetPrefPath("Blockstrip", "blockstrip")) {
      dir = pref;
      SDL_free(pref);
    } else {
      Log::warn("APP", std::string("no user data folder (") + SDL_GetError() + "), using the current folder");
      dir = ".";
    }
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::warn("APP", "can't create the data folder " + dir + ": " + ec.message());
  return dir;
}

int writeGallery(const std::string& path) {
  SpriteSheet& sheet = SpriteSheet::global();
  drawGameArt(sheet);
  std::vector<std::string> names = spriteNames(sheet);
  if (!savePng(makeGallery(sheet, names), path)) return kFailure;
  Log::info("APP", "gallery of " + std::to_string(names.size()) + " sprites written to " + path);
  return 0;
}

// The UI layout and the main camera follow the screen (the window may have been resized).
void syncScreen(const Backend* backend, const Options& options) {
  int w = backend ? backend->width() : options.width;
  int h = backend ? backend->height() : options.height;
  UiLayout::setScreen(w, h);
  if (Scene* s = GameLoop::get().scene())
    if (Camera* c = s->mainCamera()) {
      c->screenWidth = w;
      c->screenHeight = h;
    }
}

// A PNG of the last frame. Headless frames are not drawn as they run, so this draws the scene first:
// nothing has changed since its last frame. A window already shows it.
bool writeScreenshot(Backend* backend, bool headless, const std::string& path) {
  Scene* scene = GameLoop::get().scene();
  if (!backend || !scene) {
    Log::error("APP", "no picture to write to " + path + ": nothing is drawn in this run");
    return false;
  }
  if (headless) backend->render(*scene);
  return savePng(backend->capture(), path);
}

bool writeDump(long frame, const std::string& path) {
  Scene* scene = GameLoop::get().scene();
  return scene && writeSceneDump(*scene, frame, path);
}

// Measures real frame time; the main loop paces the frames.
class FrameClock {
public:
  FrameClock() : frequency_(double(SDL_GetPerformanceFrequency())), last_(SDL_GetPerformanceCounter()) {}
  /// Seconds since the previous frame began (1/60 for the first).
  float beginFrame() {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = first_ ? kTargetFrameSeconds : double(now - last_) / frequency_;
    first_ = false;
    last_ = now;
    return float(dt);
  }

private:
  double frequency_;
  uint64_t last_;
  bool first_ = true;
};

// A headless run steps the frame time of --dt, or of the script's last `dt` command. So does a page given
// a dt, so that a browser test steps the same frames as a headless check. A window runs on the real
// clock, so there the command only earns a warning.
bool fixedFrameTime(const Options& options) { return options.headless || (MainLoop::inBrowser() && options.dtGiven); }

float headlessFrameTime(const Options& options, const std::optional<ScriptRunner>& runner) {
  return runner && runner->frameTime() ? *runner->frameTime() : options.dt;
}

void warnOfFrameTimeInAWindow(const Options& options, const std::optional<ScriptRunner>& runner) {
  static bool warned = false;
  if (fixedFrameTime(options) || warned || !runner || !runner->frameTime()) return;
  Log::warn("SCRIPT", "dt sets the frame time of headless runs only; this window runs on the real clock");
  warned = true;
}

// Tears down in dependency order: the scene's sources and the store before the devices under them.
void shutDown(std::unique_ptr<Backend>& backend) {
  setAdvertClient(nullptr);
  setAppLovinClient(nullptr);
  WebClient::global().cancelAll();
  GameLoop::get().reset();
  setAudio(std::make_unique<RecordingAudio>());
  backend.reset();
  setStore(KeyValueStore::openMemory());
  Log::setFile("");
}

// The settings a run may set: the promotion lists, and on a pretended phone the test adverts (the
// desktop has no advertising service).
void applyServiceOptions(const Options& options) {
  ServiceSettings& s = serviceSettings();
  if (!options.promoList.empty()) s.promotionList = {options.promoList, options.promoList};
  if (!options.promoList2.empty()) s.promotionList2 = {options.promoList2, options.promoList2};
  PlatformKind kind = Platform::kind();
  if (kind != PlatformKind::Android && kind != PlatformKind::IPhone) return;
  TestAdverts::Failure failure = options.advertFailure == "load"   ? TestAdverts::Failure::Load
                                 : options.advertFailure == "show" ? TestAdverts::Failure::Show
                                                                   : TestAdverts::Failure::None;
  useTestAdverts(failure);
  Log::info("APP", "test adverts stand in for the advertising services");
}

// What a run's frames use. On the desktop run() waits for the last frame; in the browser it returns
// before the first, so this lives on the heap until the frames are done.
struct Session {
  Options options;
  std::unique_ptr<Backend> backend;
  std::optional<ScriptRunner> runner;
  FrameClock clock;
  long frame = 0;
  int status = 0;
  std::vector<double> frameMs;  // --frame-times
};

// --frame-times: each frame's milliseconds, one a line.
bool writeFrameTimes(const std::vector<double>& ms, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    Log::error("APP", "can't write the frame times to " + path);
    return false;
  }
  for (double m : ms) std::fprintf(f, "%.3f\n", m);
  bool ok = std::fclose(f) == 0;
  if (!ok) Log::error("APP", "can't write the frame times to " + path);
  return ok;
}

// One frame; false when the run is over (the window closed, a quit, the frames or the script done).
bool runFrame(Session& s) {
  const Options& options = s.options;
  if (options.frames && s.frame >= *options.frames) return false;
  if (s.backend && !s.backend->pollEvents()) return false;  // the window closed (the backend told the game)
  if (Platform::quitRequested()) {
    GameLoop::get().applicationQuit();
    return false;
  }
  ScriptRunner::Step step = ScriptRunner::Step::Finished;
  if (s.runner) {
    step = s.runner->beforeFrame();
    if (step == ScriptRunner::Step::Failed) {
      Log::error("SCRIPT", s.runner->error()->describe(options.script));
      s.status = kBadUsage;
      return false;
    }
    // A finished script ends the run unless --frames says how long to go on.
    if (step == ScriptRunner::Step::Finished && !options.frames) return false;
    warnOfFrameTimeInAWindow(options, s.runner);
  }
  const Uint64 started = SDL_GetPerformanceCounter();
  float dt = fixedFrameTime(options) ? headlessFrameTime(options, s.runner) : s.clock.beginFrame();
  syncScreen(s.backend.get(), options);
  GameLoop::get().frame(dt);
  ++s.frame;
  if (step == ScriptRunner::Step::RunFrame) s.runner->afterFrame(dt);
  // Headless frames are drawn only when a picture is asked for, or their time with the drawing.
  const bool measured = !options.frameTimes.empty();
  if (s.backend && (!options.headless || measured))
    if (Scene* scene = GameLoop::get().scene()) {
      // Timed as a window's frame, drawn in full: a window's buffer keeps nothing of the last one.
      if (options.headless) s.backend->forgetLastFrame();
      s.backend->render(*scene);
    }
  if (measured)
    s.frameMs.push_back(double(SDL_GetPerformanceCounter() - started) * 1000.0 / double(SDL_GetPerformanceFrequency()));
  return true;
}

void finishRun(Session& s) {
  if (s.status == 0) {
    if (!s.options.screenshot.empty() &&
        !writeScreenshot(s.backend.get(), s.options.headless, s.options.screenshot))
      s.status = kFailure;
    if (!s.options.dumpScene.empty() && !writeDump(s.frame, s.options.dumpScene)) s.status = kFailure;
    if (!s.options.frameTimes.empty() && !writeFrameTimes(s.frameMs, s.options.frameTimes)) s.status = kFailure;
    Log::info("APP", "stopped after " + std::to_string(s.frame) + " frames");
  }
  shutDown(s.backend);
  if (MainLoop::inBrowser()) Log::info("APP", "exit status " + std::to_string(s.status));
}

int run(const Options& options) {
  auto session = std::make_shared<Session>();
  session->options = options;
  Session& s = *session;
  if (options.platform) Platform::setKind(*options.platform);
  applyServiceOptions(options);
  if (options.seed) Random::seed(*options.seed);

  const std::string dataDir = resolveDataDir(options.dataDir);
  Log::setFile(dataDir + "/blockstrip.log");
  setStore(KeyValueStore::openFile(dataDir + "/store.sqlite3"));

  if (!options.gallery.empty()) return writeGallery(options.gallery);

  // The whole script is read before the game starts, so a bad line costs no run.
  std::optional<Script> script;
  if (!options.script.empty()) {
    script.emplace();
    ScriptError error;
    if (!loadScriptFile(options.script, *script, error)) {
      Log::error("SCRIPT", error.describe(options.script));
      return kBadUsage;
    }
  }
  if (options.headless && !options.frames && !script) {
    Log::error("APP", "--headless needs --frames or --script to know when to stop");
    return kBadUsage;
  }

  // A window comes with the sound device, which must be in place before the scenes load their clips
  // into it; a headless run keeps the silent one.
  s.backend = Backend::create({options.headless, options.width, options.height});
  if (!s.backend && !options.headless) {
    Log::error("APP", "can't open the game window");
    shutDown(s.backend);
    return kFailure;
  }
  if (!s.backend) Log::warn("APP", "no headless renderer: this run can write no pictures");

  // A check stepping fixed frames reads a continued world whole in its first frame.
  Time::setFramesOnTheClock(!fixedFrameTime(options));
  registerGameScenes();
  if (!GameLoop::get().hasScene(options.scene)) {
    Log::error("APP", "no scene named \"" + options.scene + "\" (try Menu or Staza1)");
    shutDown(s.backend);
    return kBadUsage;
  }

  if (script) {
    ScriptRunner::Hooks hooks;
    hooks.screenshot = [&s](const std::string& path) {
      return writeScreenshot(s.backend.get(), s.options.headless, path);
    };
    hooks.dump = [&s](const std::string& path) { return writeDump(s.frame, path); };
    s.runner.emplace(std::move(*script), std::move(hooks));
  }

  syncScreen(s.backend.get(), options);
  if (!GameLoop::get().loadNow(options.scene)) {
    shutDown(s.backend);
    return kFailure;
  }

  MainLoop::run(!options.headless, [session] { return runFrame(*session); }, [session] { finishRun(*session); });
  return s.status;
}
}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "blockstrip: %s\n", error.c_str());
    return kBadUsage;
  }
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  return run(options);
}
