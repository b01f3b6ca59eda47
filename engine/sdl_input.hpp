#pragma once
// Private to the SDL backend (and its tests): SDL events become engine input and lifecycle calls.
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>

#include "engine/input.hpp"

/// The game key of a keyboard key (by position, so WASD stays put on any layout), if the game uses it.
std::optional<Key> keyForScancode(SDL_Scancode code);
/// The game key of a gamepad button, if the game uses it (the D-pad doubles as the arrow keys).
std::optional<Key> keyForPadButton(SDL_GameControllerButton button);
/// A stick deflection (-1..1, SDL's y down) with the dead zone taken out, y up, length at most 1.
Vec2 stickWithDeadZone(float x, float y, float deadZone = 0.25f);

/// Turns SDL events into engine input: the mouse is touch 0 (the mouse events SDL makes up from
/// touches are ignored), fingers are touches 1, 2, ...; keys, gamepads, the text keyboard; and the
/// application's lifecycle: background, foreground, minimised, restored, closed.
class SdlInput {
public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Called when the window's size changes (after UiLayout and the camera were told).
  std::function<void(int w, int h)> onResize;
  /// Called when F11 goes down.
  std::function<void()> onToggleFullscreen;

  /// The window's size in pixels: fingers arrive normalised to it.
  void setWindowSize(int w, int h);
  /// Handles one event. False when it asks the program to close (the game was told first).
  bool handle(const SDL_Event& e);
  /// Starts or stops SDL's text input as the text keyboard opens or closes (needs the video subsystem).
  void followKeyboard();
  bool paused() const { return paused_; }
  /// Closes the gamepads (before SDL's game controller subsystem goes).
  void closeGamepads();

private:
  void setPaused(bool paused);
  void windowEvent(const SDL_WindowEvent& w);
  void keyEvent(const SDL_KeyboardEvent& k, bool down);
  int fingerTouch(SDL_FingerID finger, bool create);
  void updateStick();

  int windowW_ = 1280, windowH_ = 720;
  bool paused_ = false;
  bool quit_ = false;
  bool mouseHeld_ = false;
  bool textInput_ = false;
  std::map<SDL_FingerID, int> fingers_;           // SDL finger -> touch id (1, 2, ...)
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  float stickX_ = 0, stickY_ = 0;
};
