// The browser's canvas: it fills the page (web/index.html sizes it) and draws at the device's pixel
// ratio, so the game lays out its UI for the real pixels as on a phone's screen. The page's lifecycle
// events reach the game at once, as a phone's background and foreground events do.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/sdl_platform.hpp"

namespace {
constexpr const char* kCanvas = "#canvas";
SdlBackend* current = nullptr;
SDL_Window* currentWindow = nullptr;

/// The canvas's size on the page times the device's pixel ratio: the pixels it shows.
void canvasPixels(int& w, int& h) {
  double cssW = 0, cssH = 0;
  if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW < 1 || cssH < 1)
    return;  // no canvas on the page: the asked size stays
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  w = std::max(1, int(std::lround(cssW * ratio)));
  h = std::max(1, int(std::lround(cssH * ratio)));
}

// A browser without a graphics processor for the page runs WebGL in a software rasteriser (SwiftShader,
// llvmpipe), which the page sees in the renderer's name or in a context refused under "fail if major
// performance caveat"; SDL's own software drawing into the canvas is then the faster of the two.
EM_JS(int, blockstrip_webgl_is_software, (), {
  try {
    var probe = document.createElement('canvas');
    var gl = probe.getContext('webgl', {failIfMajorPerformanceCaveat: true});
    if (!gl) return probe.getContext('webgl') ? 1 : 0;  // refused, or no WebGL at all (SDL then finds software itself)
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// SDL takes the page's sound context as it finds it (Module.SDL2.audioContext), and makes one at the
// browser's own rate otherwise. The page makes it early, while the game downloads (web/page.js): making
// one takes a while. It starts at the first touch (web/runtime.js), as browsers require.
EM_JS(void, blockstrip_make_sound_context, (int rate), {
  var sdl = Module.SDL2 = Module.SDL2 || {};
  if (!sdl.audioContext && typeof AudioContext !== 'undefined') {
    try {
      sdl.audioContext = new AudioContext({sampleRate: rate});
    } catch (e) {
      return;  // a rate this browser refuses: SDL makes its own and converts the clips
    }
  }
  if (sdl.audioContext && !sdl.audioContext.blockstripResumes) {
    sdl.audioContext.blockstripResumes = true;
    autoResumeAudioContext(sdl.audioContext);
  }
});

EM_BOOL pageResized(int, const EmscriptenUiEvent*, void*) {
  if (!currentWindow) return EM_FALSE;
  int w = 0, h = 0;
  SDL_GetWindowSize(currentWindow, &w, &h);
  int pw = w, ph = h;
  canvasPixels(pw, ph);
  // SDL sets the canvas's pixels and reports the new size with the next frame's events.
  if (pw != w || ph != h) SDL_SetWindowSize(currentWindow, pw, ph);
  return EM_FALSE;
}

/// Hands the game one lifecycle event now, with whatever SDL has queued before it.
void tellNow(Uint32 type) {
  if (!current) return;
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
  current->pollEvents();
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  tellNow(e->hidden ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND);
  return EM_FALSE;
}

// A tab closed or a page left may come without a hidden page first: `pagehide` tells the game too.
EM_JS(void, blockstrip_listen_page_hide, (int on), {
  if (Module.blockstripPageHide) window.removeEventListener('pagehide', Module.blockstripPageHide);
  Module.blockstripPageHide = null;
  if (!on) return;
  Module.blockstripPageHide = function() { Module._blockstrip_page_hidden(); };
  window.addEventListener('pagehide', Module.blockstripPageHide);
});
}  // namespace

// A page whose main pointer is a finger (a phone's or a tablet's browser, or one that plays a phone) has
// no keyboard to show keys for. Where a mouse leads, as on a desktop with or without a touch screen, it
// has.
EM_JS(int, blockstrip_finger_leads, (), {
  return typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches ? 1 : 0;
});

PlatformKind Platform::deviceKind() {
  if (!blockstrip_finger_leads()) return PlatformKind::Other;
  Log::info("PLATFORM", "a touch screen leads this page: it plays by touch, as on a phone");
  return PlatformKind::Touch;
}

extern "C" EMSCRIPTEN_KEEPALIVE void blockstrip_page_hidden() { tellNow(SDL_APP_WILLENTERBACKGROUND); }

namespace SdlPlatform {
void prepareWindow(int& w, int& h, Uint32& flags) {
  canvasPixels(w, h);
  // Not SDL's resizable canvas: SDL would size it in the page's pixels, not the device's.
  flags = SDL_WINDOW_SHOWN;
  if (blockstrip_webgl_is_software()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    Log::info("VIDEO", "this browser draws WebGL without a graphics processor: the game draws in software");
  }
}

void prepareSound(int rate) { blockstrip_make_sound_context(rate); }

void opened(SdlBackend& backend, SDL_Window* window) {
  current = &backend;
  currentWindow = window;
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &pageResized);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &visibilityChanged);
  blockstrip_listen_page_hide(1);
}

void closing(SdlBackend& backend) {
  if (current != &backend) return;
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  blockstrip_listen_page_hide(0);
  current = nullptr;
  currentWindow = nullptr;
}
}  // namespace SdlPlatform
