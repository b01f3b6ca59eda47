#pragma once
#include <memory>
#include <string>

#include "engine/pixmap.hpp"

class Scene;

/// The desktop backend over SDL2: the window (or, headless, a software surface), drawing a scene,
/// input events, the gamepad, the text keyboard overlay and the application's lifecycle events.
/// The rest of the program never sees SDL.
struct BackendOptions {
  bool headless = false;
  int width = 1280, height = 720;
  std::string title = "Blockstrip";
};

class Backend {
public:
  virtual ~Backend() = default;
  /// Opens the window (or the headless surface), the renderer, the fonts and the sound device.
  /// Returns nullptr with a log line when the display can't open.
  static std::unique_ptr<Backend> create(const BackendOptions& options);

  /// Turns pending SDL events into engine input (touches, keys, gamepad, text), lifecycle events
  /// (GameLoop::applicationPause/applicationQuit) and window size changes. False once the window
  /// was asked to close.
  virtual bool pollEvents() = 0;
  /// Draws the scene as its main camera sees it, then the UI and the keyboard overlay, and presents.
  virtual void render(Scene& scene) = 0;
  /// The last drawn frame.
  virtual Pixmap capture() = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void toggleFullscreen() = 0;
  /// The next `render` draws in full even when the scene shows just what it showed last (which a
  /// headless backend otherwise does not draw again): for benchmarks of the drawing.
  virtual void forgetLastFrame() {}
};

/// Writes a picture as PNG. False with a log line on failure.
bool savePng(const Pixmap& picture, const std::string& path);
