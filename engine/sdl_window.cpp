#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend_audio.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/ui.hpp"

namespace {
std::string sdlError() { return SDL_GetError(); }

// The system's own way of opening a link (xdg-open on Linux, the browser or store app on a phone).
// Whoever calls it has already checked the link's form.
void openWithTheSystem(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::warn("PLATFORM", "the system did not open the link: " + sdlError());
}
}  // namespace

std::unique_ptr<Backend> Backend::create(const BackendOptions& options) { return SdlBackend::open(options); }

std::unique_ptr<SdlBackend> SdlBackend::open(const BackendOptions& options) {
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->headless_ = options.headless;
  int w = options.width > 0 ? options.width : 1280, h = options.height > 0 ? options.height : 720;
  // Pixel art: every texture is scaled nearest-neighbour.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

  if (options.headless) {
    // No window and no video subsystem: SDL's software renderer draws into a surface in memory.
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!b->surface_) {
      Log::error("VIDEO", "cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " surface: " + sdlError());
      return nullptr;
    }
    b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
      Log::error("VIDEO", "no software renderer: " + sdlError());
      return nullptr;
    }
  } else {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
      Log::error("VIDEO", "cannot start SDL video: " + sdlError());
      return nullptr;
    }
    b->subsystems_ = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
      b->subsystems_ |= SDL_INIT_AUDIO;
    else
      Log::warn("AUDIO", "no SDL audio, sound is off: " + sdlError());
    Uint32 flags = 0;
    SdlPlatform::prepareWindow(w, h, flags);
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!b->window_) {
      Log::error("VIDEO", "cannot open the window: " + sdlError());
      return nullptr;
    }
    SDL_SetWindowMinimumSize(b->window_, 320, 180);
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!b->renderer_) {
      Log::warn("VIDEO", "no accelerated renderer (" + sdlError() + "), drawing in software");
      b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer_) {
      Log::error("VIDEO", "no renderer: " + sdlError());
      return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(b->renderer_, &info) == 0) Log::info("VIDEO", std::string("renderer: ") + info.name);
    // Desktop SDL starts with text input on; it follows the text keyboard instead.
    SDL_StopTextInput();
    if ((b->subsystems_ & SDL_INIT_AUDIO) && !installSdlAudio()) Log::warn("AUDIO", "sound is off");
  }
  SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
  b->text_ = std::make_unique<SdlText>(b->renderer_);
  b->refreshSize();
  b->input_.onToggleFullscreen = [raw = b.get()] { raw->toggleFullscreen(); };
  b->input_.onResize = [raw = b.get()](int, int) { raw->refreshSize(); };
  Platform::setUrlOpener(openWithTheSystem);
  if (b->window_) SdlPlatform::opened(*b, b->window_);
  return b;
}

SdlBackend::~SdlBackend() {
  Platform::setUrlOpener(nullptr);
  if (window_) SdlPlatform::closing(*this);
  input_.closeGamepads();
  text_.reset();
  panels_.clear();  // its textures go before their renderer
  if (atlas_) SDL_DestroyTexture(atlas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void SdlBackend::refreshSize() {
  int w = 0, h = 0;
  // A failed query or an empty output falls back to the surface's size or 1280x720, so `w_` and
  // `h_` stay positive.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    w = surface_ ? surface_->w : 1280;
    h = surface_ ? surface_->h : 720;
  }
  w_ = w;
  h_ = h;
  UiLayout::setScreen(w_, h_);
  if (window_) {
    int ww = 0, wh = 0;
    // Input gets the window's size, not the renderer's, because SDL reports mouse positions in
    // window coordinates and the two sizes can differ.
    SDL_GetWindowSize(window_, &ww, &wh);
    input_.setWindowSize(ww, wh);
  } else {
    input_.setWindowSize(w_, h_);
  }
}

bool SdlBackend::pollEvents() {
  if (!open_) return false;
  input_.followKeyboard();
  if (headless_) return true;  // nothing to poll: scripts and tests feed the engine's input directly
  SDL_Event e;
  // The queue is drained even after an event closes the backend; nothing in the loop sets `open_`
  // back to true.
  while (SDL_PollEvent(&e))
    if (!input_.handle(e)) open_ = false;
  input_.followKeyboard();  // Enter or Escape may have closed it
  return open_;
}

void SdlBackend::toggleFullscreen() {
  if (!window_) return;
  // The desktop flag contains SDL's plain full-screen bit, so a non-zero result means either kind
  // of full screen.
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::warn("VIDEO", "cannot switch full screen: " + sdlError());
  refreshSize();
}

Pixmap SdlBackend::capture() {
  // A window's back buffer is undefined after presenting: draw the last frame again, unpresented.
  if (!headless_) draw(last_);
  Pixmap p(w_, h_);
  // The null rectangle reads the whole output, so the picture must have its size. The pitch is in
  // bytes: a row 1280 pixels wide takes 5120.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, p.px.data(), w_ * 4) != 0) {
    Log::warn("VIDEO", "cannot read the frame back: " + sdlError());
    return Pixmap(w_, h_, rgba(0, 0, 0));
  }
  for (uint32_t& px : p.px) px |= 0xFF000000u;  // the screen is opaque whatever the buffer's alpha says
  return p;
}

namespace {
/// An SDL stream that appends what is written to `bytes`: the picture is encoded whole in memory
/// before any of it reaches the file.
SDL_RWops* appendingTo(std::vector<unsigned char>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* context, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<unsigned char>*>(context->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    out->insert(out->end(), from, from + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* context) -> int {
    SDL_FreeRW(context);
    return 0;
  };
  return rw;
}

/// Writes `bytes` to `path`; false (with the reason in `why`) unless every byte reached the file,
/// which a full disk tells only when the buffered rest is written out at the close.
bool writeWhole(const std::string& path, const std::vector<unsigned char>& bytes, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  if (!ok) why = std::strerror(errno);
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  return ok;
}
}  // namespace

bool savePng(const Pixmap& picture, const std::string& path) {
  if (picture.w <= 0 || picture.h <= 0 || picture.px.size() != size_t(picture.w) * size_t(picture.h)) {
    Log::warn("IMAGE", "no picture to save as " + path);
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.px.data()), picture.w,
                                                      picture.h, 32, picture.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::warn("IMAGE", "cannot wrap the picture for " + path + ": " + sdlError());
    return false;
  }
  std::vector<unsigned char> png;
  SDL_RWops* encoded = appendingTo(png);
  bool ok = encoded && IMG_SavePNG_RW(s, encoded, 1) == 0 && !png.empty();
  SDL_FreeSurface(s);
  if (!ok) {
    Log::error("IMAGE", "cannot encode the picture for " + path + ": " + IMG_GetError());
    return false;
  }
  std::string why;
  if (writeWhole(path, png, why)) return true;
  Log::error("IMAGE", "cannot write " + path + " whole (" + why + ")");
  // A cut picture is no picture: none is left where it was asked for.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  return false;
}
