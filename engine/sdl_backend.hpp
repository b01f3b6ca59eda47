#pragma once
// Private to the SDL backend: the Backend over an SDL window (or a headless software surface).
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/backend.hpp"
#include "engine/draw_list.hpp"
#include "engine/sdl_fills.hpp"
#include "engine/sdl_glows.hpp"
#include "engine/sdl_input.hpp"
#include "engine/sdl_panel_cache.hpp"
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
  /// Leaves out what a later opaque command wholly covers, copies opaque panels that have not changed
  /// from textures, and blends see-through fills straight into the headless surface: the same pixels
  /// as drawing every command through SDL as it comes, which false does, for the tests that compare.
  bool shortcuts = true;
  const PanelCache::Stats& panelStats() const { return panels_.stats(); }
  SdlInput& input() { return input_; }

private:
  SdlBackend() = default;
  /// A command as it lands on the screen.
  struct Placed {
    SDL_Rect dst{0, 0, 0, 0}, src{0, 0, 0, 0};
    SDL_Rect reach{0, 0, 0, 0};  ///< every screen pixel it may change; empty: it changes none
    bool copyOnly = false;       ///< a picture copied without blending
    bool covers = false;         ///< it sets every pixel of `reach`, whatever lay below
    bool hidden = false;         ///< a later command covers all it would change
  };
  Placed place(const DrawCommand& c, const SDL_Rect& screen);
  void hideCovered();
  /// One past the last command of the opaque panel that begins at `first` (`first` when none does).
  size_t panelEnd(const DrawList& list, size_t first) const;
  void drawPanel(const DrawList& list, size_t first, size_t end);
  /// Draws a placed command moved by `offset` (into a texture whose corner lies at `-offset`).
  void drawPlaced(const DrawCommand& c, const Placed& p, SDL_Point offset);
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
  SoftwareFills fills_;
  PanelCache panels_;
  std::vector<Placed> placed_;  // the frame's commands, kept for their capacity
  std::vector<SDL_Rect> covers_;
  bool flushed_ = false;        // nothing queued in SDL since the last flush
  OpaqueBounds opaque_;
  int w_ = 0, h_ = 0;
  std::unique_ptr<SdlText> text_;
  SdlInput input_;
  DrawList last_;
  // What the headless surface holds: the last list `render` drew, at this size and with these glows.
  bool surfaceHoldsLast_ = false;
  int lastW_ = 0, lastH_ = 0;
  bool lastDirectGlows_ = true, lastShortcuts_ = true;
  bool open_ = true;
};
