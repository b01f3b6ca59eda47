#pragma once
// Private to the SDL backend: the Backend over an SDL window (or a headless software surface).
#include <SDL.h>

#include <memory>

#include "engine/backend.hpp"
#include "engine/draw_list.hpp"
#include "engine/sdl_glows.hpp"
#include "engine/sdl_input.hpp"
#include "engine/sdl_text.hpp"
#include "engine/sprite_trim.hpp"

class SdlBackend final : public Backend {
public:
  /// Opens everything or nothing: nullptr (with a log line) when the window, surface or renderer fails.
  static std::unique_ptr<SdlBackend> open(const BackendOptions& options);
  ~SdlBackend() override;

  bool pollEvents() override;
  void render(Scene& scene) override;
  Pixmap capture() override;
  int width() const override { return w_; }
  int height() const override { return h_; }
  void toggleFullscreen() override;
  void forgetLastFrame() override { surfaceHoldsLast_ = false; }

  /// Draws a draw list into the back buffer (no present). Public for the drawing benchmark.
  void draw(const DrawList& list);
  /// Headless, added glows go straight into the surface (`SoftwareGlows`); false leaves them to SDL's
  /// blitter, for the test that compares the two.
  bool directGlows = true;
  SdlInput& input() { return input_; }

private:
  SdlBackend() = default;
  void uploadAtlas();
  void refreshSize();

  bool headless_ = true;
  Uint32 subsystems_ = 0;  // the SDL subsystems this backend started, quit again on close
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* atlas_ = nullptr;
  int atlasVersion_ = -1;
  SoftwareGlows glows_;
  OpaqueBounds opaque_;
  int w_ = 0, h_ = 0;
  std::unique_ptr<SdlText> text_;
  SdlInput input_;
  DrawList last_;
  // What the headless surface holds: the last list `render` drew, at this size and with these glows.
  bool surfaceHoldsLast_ = false;
  int lastW_ = 0, lastH_ = 0;
  bool lastDirectGlows_ = true;
  bool open_ = true;
};
