/*
 * Puts the engine's process-wide state (game loop, clock, input, random seed, store, audio,
 * settings) into a known start, then drives it for one test. A scene is loaded or built first;
 * input calls then only leave their values in Input, and the frames stepped afterwards let the
 * game react to them. The screen size lives outside the class and is copied to the main camera
 * again and again, so that taps and world points agree. Because the state is shared, a second
 * Harness alive at the same time would reset the first one's scene.
 */
#include "tests/support/harness.hpp"

#include <gtest/gtest.h>

#include "content/scenes.hpp"
#include "engine/game_loop.hpp"
#include "engine/input.hpp"
#include "engine/keyboard.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "engine/web.hpp"
#include "game/WorldLoading.hpp"
#include "game/service_settings.hpp"

namespace {
int screenW = 1280, screenH = 720;

void syncCamera() {
  if (Scene* s = GameLoop::get().scene())
    if (Camera* c = s->mainCamera()) {
      c->screenWidth = screenW;
      c->screenHeight = screenH;
    }
}
}  // namespace

Harness::Harness(uint64_t seed) {
  GameLoop::get().reset();
  Time::detail::reset();
  Input::reset();
  TextKeyboard::reset();
  Platform::setKind(PlatformKind::Other);
  Platform::clearQuit();
  Random::seed(seed);
  setStore(KeyValueStore::openMemory());
  setAudio(std::make_unique<RecordingAudio>());
  // The size outlives a Harness, so a size set by an earlier test is put back here.
  setScreen(1280, 720);
  serviceSettings() = {};
}

Harness::~Harness() {
  GameLoop::get().reset();
  WebClient::global().cancelAll();
  serviceSettings() = {};
  Time::detail::reset();
  Input::reset();
  TextKeyboard::reset();
}

Scene& Harness::load(const std::string& sceneName) {
  registerGameScenes();
  EXPECT_TRUE(GameLoop::get().loadNow(sceneName));
  syncCamera();
  return scene();
}

Scene& Harness::build(const std::function<void(Scene&)>& builder, const std::string& name) {
  GameLoop::get().defineScene(name, 99, builder);
  GameLoop::get().loadNow(name);
  syncCamera();
  return scene();
}

Scene& Harness::scene() { return *GameLoop::get().scene(); }

void Harness::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) {
    // Repeated before each frame because the frame before may have changed the scene, and with it
    // the main camera.
    syncCamera();
    GameLoop::get().frame(dt);
  }
}

bool Harness::framesWhileLoading(int maxFrames) {
  // Asks before each frame, so a world that is already whole costs no frame.
  for (int i = 0; i < maxFrames && WorldLoading::busy(scene()); ++i) frames(1);
  return !WorldLoading::busy(scene());
}

void Harness::seconds(float s, float dt) {
  // Rounds up to whole frames, but first takes off a little for float error: a quotient of
  // 30.00001 gives 30 frames, not 31, while 30.6 still gives 31.
  int n = int(std::ceil(s / dt - 1e-4f));
  frames(n, dt);
}

Object* Harness::find(const std::string& name) { return scene().findAny(name); }

Object& Harness::get(const std::string& name) {
  Object* o = find(name);
  if (!o) {
    ADD_FAILURE() << "no object named " << name;
    static Object* none = nullptr;
    return *none;
  }
  return *o;
}

void Harness::tapScreen(Vec2 screen, int touchId) {
  Input::touchDown(touchId, screen);
  // Without a frame between them, down and up would both come before the game next looks at the
  // input.
  frames(1);
  Input::touchUp(touchId, screen);
  frames(1);
}

void Harness::tap(const std::string& uiName) {
  Object* o = scene().find(uiName);
  if (!o || !o->get<UiRect>()) {
    ADD_FAILURE() << "no shown UI object named " << uiName;
    return;
  }
  tapScreen(o->get<UiRect>()->screenRect().centre());
}

void Harness::drag(const std::string& from, const std::string& to) {
  Object* a = scene().find(from);
  Object* b = scene().find(to);
  if (!a || !b || !a->get<UiRect>() || !b->get<UiRect>()) {
    ADD_FAILURE() << "no shown UI objects named " << from << " and " << to;
    return;
  }
  Vec2 start = a->get<UiRect>()->screenRect().centre(), end = b->get<UiRect>()->screenRect().centre();
  Input::touchDown(0, start);
  frames(1);
  // Three equal moves with a frame each: from x 100 to 400 the finger passes 200, 300 and 400, and
  // is then lifted at the end point.
  for (int k = 1; k <= 3; ++k) {
    Input::touchMove(0, start + (end - start) * (float(k) / 3));
    frames(1);
  }
  Input::touchUp(0, end);
  frames(1);
}

void Harness::tapWorld(Vec2 world) {
  Camera* c = scene().mainCamera();
  if (!c) {
    ADD_FAILURE() << "the scene has no main camera";
    return;
  }
  tapScreen(c->worldToScreen(world));
}

void Harness::joystick(Vec2 value) { Input::setScriptStick(value); }

// The cast holds because the constructor installed a RecordingAudio; a test that sets another kind
// of audio must not call this.
RecordingAudio& Harness::audio() { return static_cast<RecordingAudio&>(::audio()); }
KeyValueStore& Harness::store() { return ::store(); }

void Harness::setScreen(int w, int h) {
  screenW = w;
  screenH = h;
  UiLayout::setScreen(w, h);
  syncCamera();
}
