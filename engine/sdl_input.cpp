/*
 * Translates SDL events into calls on the engine's input, text keyboard and game loop. `handle` is
 * the entry point: it sorts events by type, passes window and key events to their own methods, and
 * deals with mouse, fingers and gamepads itself. While the text keyboard is open, key and button
 * presses go to it, but releases still reach the game. The class remembers which fingers, pads and
 * mouse button are down or open, so that each touch move or release matches an earlier press. The
 * window's size must be kept current, because finger positions are scaled by it.
 */
#include "engine/sdl_input.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_loop.hpp"
#include "engine/keyboard.hpp"
#include "engine/log.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/ui.hpp"

std::optional<Key> keyForScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_E: return Key::E;
    case SDL_SCANCODE_Q: return Key::Q;
    case SDL_SCANCODE_F: return Key::F;
    case SDL_SCANCODE_L: return Key::L;
    case SDL_SCANCODE_B: return Key::B;
    case SDL_SCANCODE_I: return Key::I;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_F11: return Key::F11;
    default: break;
  }
  // The digits are mapped by offset, so Num1 to Num9 must stay consecutive in `Key`:
  // SDL_SCANCODE_3 gives Num1 + 2. Zero is not mapped.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Key(int(Key::Num1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return Key(int(Key::Num1) + (code - SDL_SCANCODE_KP_1));
  return std::nullopt;
}

std::optional<Key> keyForPadButton(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    default: return std::nullopt;
  }
}

Vec2 stickWithDeadZone(float x, float y, float deadZone) {
  float len = std::sqrt(x * x + y * y);
  // Written as a negation so that a NaN length also counts as no deflection. With a dead zone of 0
  // or more, it also keeps a zero length out of the division below.
  if (!(len > deadZone)) return {};
  // Rescaled so that deflection starts at 0 just past the dead zone and reaches 1 at the rim.
  float scaled = std::min(1.0f, (len - deadZone) / (1 - deadZone));
  // With the default dead zone, x = 0.625 and y = 0 give (0.625 - 0.25) / 0.75 = 0.5. A corner of
  // (1, 1) has length 1.41, is capped at 1 and comes out as about (0.71, -0.71).
  return {x / len * scaled, -y / len * scaled};
}

SdlInput::~SdlInput() { closeGamepads(); }

void SdlInput::closeGamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  // The emptied map makes a second call harmless, such as the destructor's after an explicit
  // close.
  pads_.clear();
}

void SdlInput::setWindowSize(int w, int h) {
  // Sizes below 1 are raised to 1, so the layout and the camera are not handed an empty screen on
  // a resize.
  windowW_ = std::max(1, w);
  windowH_ = std::max(1, h);
}

void SdlInput::setPaused(bool paused) {
  // Several events announce the same change (will/did enter background, minimised): tell the game once.
  if (paused == paused_) return;
  // Set before the game is told, so a nested call made during its reaction compares with the new
  // state.
  paused_ = paused;
  GameLoop::get().applicationPause(paused);
}

void SdlInput::followKeyboard() {
  bool want = TextKeyboard::visible();
  // `textInput_` holds the last state asked for, so repeated calls reach the platform only when
  // the keyboard opens or closes.
  if (want == textInput_) return;
  textInput_ = want;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SdlPlatform::textInput(want);
}

void SdlInput::windowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_MINIMIZED: setPaused(true); break;
    // Leaving brings no new position, so the last one is passed again with the flag turned off.
    case SDL_WINDOWEVENT_LEAVE: Input::hoverMove(Input::hoverPosition(), false); break;
    case SDL_WINDOWEVENT_RESTORED: setPaused(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      // Goes first, because the layout, the camera and the listener below are given the clamped
      // size it stores.
      setWindowSize(w.data1, w.data2);
      UiLayout::setScreen(windowW_, windowH_);
      if (Scene* s = GameLoop::get().scene())
        if (Camera* cam = s->mainCamera()) {
          cam->screenWidth = windowW_;
          cam->screenHeight = windowH_;
        }
      if (onResize) onResize(windowW_, windowH_);
      break;
    }
    default: break;
  }
}

void SdlInput::keyEvent(const SDL_KeyboardEvent& k, bool down) {
  SDL_Scancode code = k.keysym.scancode;
  if (down && TextKeyboard::visible()) {
    // The open text field takes the keyboard; only releases reach the game, so no key stays held.
    if (code == SDL_SCANCODE_BACKSPACE) {
      TextKeyboard::backspace();  // repeats too: holding it deletes on
    } else if (!k.repeat && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) {
      TextKeyboard::finish(true);
    } else if (!k.repeat && code == SDL_SCANCODE_ESCAPE) {
      TextKeyboard::finish(false);
    }
    return;
  }
  std::optional<Key> key = keyForScancode(code);
  if (!down) {
    // Reached even with the text field open, so a key pressed before it opened is still released.
    if (key) Input::keyUp(*key);
    return;
  }
  // The system's key repeat is dropped here: a held key gives the game one press.
  if (k.repeat || !key) return;
  if (*key == Key::F11 && onToggleFullscreen) onToggleFullscreen();
  Input::keyDown(*key);
}

int SdlInput::fingerTouch(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The smallest free id from 1, so ids stay small however many fingers came and went.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  // With ids 1 and 3 in use, a new finger gets 2. Id 0 is left to the mouse.
  fingers_[finger] = id;
  return id;
}

void SdlInput::updateStick() { Input::setGamepadStick(stickWithDeadZone(stickX_, stickY_)); }

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      // The game hears of the quit once, though both events may arrive; from then on every call
      // returns false.
      if (!quit_) GameLoop::get().applicationQuit();
      quit_ = true;
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: setPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
    case SDL_WINDOWEVENT: windowEvent(e.window); break;

    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseHeld_ = true;
      Input::touchDown(0, {float(e.button.x), float(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::hoverMove({float(e.motion.x), float(e.motion.y)});
      // Hovering is reported with or without the button, but a touch move needs a press that was
      // accepted first.
      if (!mouseHeld_) break;
      Input::touchMove(0, {float(e.motion.x), float(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
      mouseHeld_ = false;
      Input::touchUp(0, {float(e.button.x), float(e.button.y)});
      break;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may be given an id; a move or release of an unknown finger yields
      // -1.
      int id = fingerTouch(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;  // a finger we never saw go down
      // SDL gives finger positions as fractions of the window: 0.5 across a width of 1280 is pixel
      // 640.
      Vec2 p{e.tfinger.x * float(windowW_), e.tfinger.y * float(windowH_)};
      if (e.type == SDL_FINGERDOWN) {
        Input::touchDown(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        Input::touchMove(id, p);
      } else {
        Input::touchUp(id, p);
        // Frees the id for the next finger, once the release has been sent under it.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    }

    case SDL_KEYDOWN: keyEvent(e.key, true); break;
    case SDL_KEYUP: keyEvent(e.key, false); break;
    case SDL_TEXTINPUT:
      if (TextKeyboard::visible()) TextKeyboard::type(e.text.text);
      break;

    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        Log::warn("INPUT", std::string("cannot open a gamepad: ") + SDL_GetError());
        break;
      }
      // An added event carries a device index, but a removed event carries an instance id, so the
      // pads are stored by instance id.
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // already open (SDL reports pads present at start twice at most)
        break;
      }
      pads_[id] = pad;
      const char* name = SDL_GameControllerName(pad);
      Log::info("INPUT", std::string("gamepad connected: ") + (name ? name : "unnamed"));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) break;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      // A pad pulled out while in use sends no more stick events, so the stick is centred here, or
      // the last deflection would stay.
      stickX_ = stickY_ = 0;
      updateStick();
      // Held buttons are not tracked here, so a release is sent for each mapped button, pressed or
      // not.
      for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (auto key = keyForPadButton(SDL_GameControllerButton(b))) Input::keyUp(*key);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The axis runs from -32768 to 32767, so its lowest value would come out just below -1
      // without the clamp.
      float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stickX_ = v;
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stickY_ = v;
      } else {
        break;
      }
      updateStick();
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto key = keyForPadButton(SDL_GameControllerButton(e.cbutton.button));
      if (!key) break;
      // Tested before the text field, so a button held when the field opens is still released.
      if (e.type == SDL_CONTROLLERBUTTONUP) {
        Input::keyUp(*key);
      } else if (TextKeyboard::visible()) {
        // A player on the sofa can still accept (A) or dismiss (B) the text field.
        if (*key == Key::PadA || *key == Key::PadB) TextKeyboard::finish(*key == Key::PadA);
      } else {
        Input::keyDown(*key);
      }
      break;
    }
    default: break;
  }
  return !quit_;
}
