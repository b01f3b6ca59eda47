// What the page reads of the running game (window.blockstrip in web/runtime.js), the browser build's
// counterpart of a desktop run's --dump-scene: the scene dump of the current frame, and where a finger
// finds a UI object or a world point on the canvas, so that a browser test touches what a script's
// `tap NAME` and `touchworld X Y` touch and checks what the desktop checks check.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "engine/game_loop.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/scene_dump.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"

namespace {
std::string text;  // the last answer, valid until the next call

const char* answer(std::string s) {
  text = std::move(s);
  return text.c_str();
}

std::string rectJson(const ScreenRect& r) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "{\"x\":%.2f,\"y\":%.2f,\"w\":%.2f,\"h\":%.2f}", r.x, r.y, r.w, r.h);
  return buf;
}
}  // namespace

/// The dump of the current frame, or "" before the first scene.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockstrip_dump() {
  Scene* scene = GameLoop::get().scene();
  return answer(scene ? dumpScene(*scene, Time::frameCount()) : "");
}

/// The canvas pixels of the one shown UI object named `name` ({"x","y","w","h"}), or "" when none or
/// several are shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockstrip_ui_rect(const char* name) {
  Scene* scene = GameLoop::get().scene();
  std::vector<Object*> found = scene ? shownUiNamed(*scene, name ? name : "") : std::vector<Object*>{};
  if (found.size() != 1) return answer("");
  return answer(rectJson(found.front()->get<UiRect>()->screenRect()));
}

/// The canvas pixel that shows world point x, y through the main camera ({"x","y"}), or "".
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockstrip_world_point(float x, float y) {
  Scene* scene = GameLoop::get().scene();
  Camera* camera = scene ? scene->mainCamera() : nullptr;
  if (!camera) return answer("");
  const Vec2 p = camera->worldToScreen({x, y});
  char buf[96];
  std::snprintf(buf, sizeof buf, "{\"x\":%.2f,\"y\":%.2f}", p.x, p.y);
  return answer(buf);
}
