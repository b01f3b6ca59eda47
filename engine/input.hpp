#pragma once
#include <vector>

#include "engine/math.hpp"

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A finger on the screen (the mouse is touch 0 on desktop). Positions are screen pixels, y down.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  /// It began on a shown on-screen control: it belongs to that control, not to the world.
  bool overUi = false;
};

/// Keys and gamepad buttons the game maps onto its on-screen controls.
enum class Key {
  Left, Right, Up, Down, A, D, W, S, E, Q, I, Space, Escape, Enter, Backspace, Tab,
  F, L, B,
  Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, F11,
  PadA, PadB, PadX, PadY, PadStart, PadLeftShoulder, PadRightShoulder,
  Count
};

/// Input state of the current frame. The backend (or a script) feeds events at any time; they become
/// the frame's touches, with phases, when the frame begins.
namespace Input {
const std::vector<Touch>& touches();
int touchCount();
const Touch& getTouch(int i);
/// The last screen position of a pointer (touch or mouse).
Vec2 pointerPosition();
/// Where a mouse rests over the screen without a button held (desktop), if it does: a touch screen
/// has no such pointer.
bool hovering();
Vec2 hoverPosition();

bool keyHeld(Key k);
/// Went down this frame.
bool keyPressed(Key k);
/// The deflection that keys, the gamepad's left stick and a script give the on-screen joystick (-1..1).
Vec2 stickFromKeys();

// ---- feeding (backend, script runner, tests) ----
void touchDown(int id, Vec2 screen);
void touchMove(int id, Vec2 screen);
void touchUp(int id, Vec2 screen);
void keyDown(Key k);
void keyUp(Key k);
void setGamepadStick(Vec2 v);
/// The mouse moved to `screen` over the window (held or not); `inside` false when it left the window.
void hoverMove(Vec2 screen, bool inside = true);
/// Holds a scripted joystick deflection until changed (0, 0 releases it).
void setScriptStick(Vec2 v);
/// Marks a touch as belonging to the UI (the UI pass sets it when a touch begins on a control).
void markOverUi(int touchId);

// ---- engine ----
/// Turns queued events into this frame's touches: began/moved/held/ended.
void beginFrame();
void reset();
}  // namespace Input
