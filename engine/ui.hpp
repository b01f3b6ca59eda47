#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"
#include "engine/sprite.hpp"

class Scene;
class Object;

/// The UI is laid out in a reference resolution (landscape 1280 x 720) and scaled to the screen.
namespace UiLayout {
constexpr float referenceWidth = 1280, referenceHeight = 720;
void setScreen(int width, int height);
int screenWidth();
int screenHeight();
/// Screen pixels per reference pixel: the reference frame fits the screen whole.
float scale();
}  // namespace UiLayout

/// A rectangle on screen, pixels, y down.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

/// Places a UI object within its parent: the object's local x, y are reference pixels (y down) from the
/// `anchor` point of the parent's rectangle (0..1 each way) to the object's `pivot` point; `size` is in
/// reference pixels, multiplied by the object's scale (a health bar shrinks by its x scale round a left pivot).
class UiRect : public Component {
public:
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};

  UiRect() = default;
  UiRect(Vec2 anchor_, Vec2 size_, Vec2 pivot_ = {0.5f, 0.5f}) : anchor(anchor_), pivot(pivot_), size(size_) {}
  const char* className() const override { return "UiRect"; }
  void fields(Fields& f) const override;
  /// Where the object lies on the screen now.
  ScreenRect screenRect() const;
};

/// A picture on the UI. `hitTarget` pictures catch touches (and so keep them off the world).
class Image : public Component {
public:
  Sprite sprite;
  Color color;
  bool hitTarget = true;

  Image() = default;
  explicit Image(Sprite s, Color c = {}, bool hit = true) : sprite(s), color(c), hitTarget(hit) {}
  const char* className() const override { return "Image"; }
  void fields(Fields& f) const override;
};

enum class TextAlign { Left, Center, Right };

/// A text on the UI (the dump shows what it shows as "text").
class Text : public Component {
public:
  std::string text;
  float fontSize = 28;  ///< reference pixels
  Color color;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool shadow = true;

  Text() = default;
  explicit Text(std::string t, float size = 28, Color c = {}) : text(std::move(t)), fontSize(size), color(c) {}
  const char* className() const override { return "Text"; }
  void fields(Fields& f) const override;
};

/// A button: `onPointerDown` fires as a touch goes down on it (or a child of it), `onClick` when that
/// touch is lifted over it. `hotkeys` press it from the keyboard or gamepad.
class Button : public Component {
public:
  std::function<void()> onClick;
  std::function<void()> onPointerDown;
  std::vector<Key> hotkeys;
  bool interactable = true;

  const char* className() const override { return "Button"; }
  void fields(Fields& f) const override;
  /// Fires both handlers as a tap would (and shows the button pressed for a moment).
  void press();
  /// True from a touch going down on the button until it is lifted, and for a moment after a hotkey
  /// press: the drawing shows the button pressed (darker and slightly smaller) meanwhile.
  bool held() const;

private:
  double flashUntil_ = -1;  // real time until which a hotkey press shows
};

/// The on-screen joystick: a touch that begins inside it and drags gives -1..1 on both axes (y up);
/// with no touch, keys and the gamepad's stick drive it.
class Joystick : public Component {
public:
  /// The drag, in reference pixels, that gives a full deflection.
  float range = 90;

  const char* className() const override { return "Joystick"; }
  void fields(Fields& f) const override;
  float horizontal() const;
  float vertical() const;
  Vec2 value() const { return {horizontal(), vertical()}; }
  /// The knob's offset from the centre in reference pixels, for drawing.
  Vec2 knobOffset() const;

  // Engine (UI pass).
  void beginDrag(int touchId, Vec2 screen);
  void drag(Vec2 screen);
  void endDrag();
  int touchId() const { return touch_; }

private:
  int touch_ = -1;
  Vec2 dragValue_;
};

namespace Ui {
/// The shown UI objects that are hit targets under a screen point, topmost (last drawn) first.
std::vector<Object*> hitTest(Scene& scene, Vec2 screen);
/// The UI pass of a frame: touches beginning on controls press buttons and grab the joystick; lifted
/// touches click; hotkeys press their buttons. Runs after the frame's input is gathered.
void processInput(Scene& scene);
/// The button that a hit belongs to: the object itself or its nearest ancestor with a Button.
Button* buttonOf(Object* hit);
/// True when a touch on the button would land on it (or on its children) somewhere: nothing that
/// catches touches is drawn over all of it. A button without a place on screen counts as reachable.
bool reachable(Scene& scene, const Button& button);
/// The button that `key` presses now: the topmost reachable shown button of the canvas bound to it,
/// else the first shown button elsewhere in the scene bound to it; nullptr when there is none.
Button* hotkeyTarget(Scene& scene, Key key);
/// Called with the button's object whenever a touch goes down on a button or a hotkey presses it
/// (content plays the tap sound here). Empty by default.
void setPressFeedback(std::function<void(Object&)> feedback);
/// How a held button is drawn: its colours times `pressedShade`, its rectangle (and its children's)
/// shrunk by `pressedScale` round its centre.
inline constexpr float pressedShade = 0.72f;
inline constexpr float pressedScale = 0.92f;
}  // namespace Ui
