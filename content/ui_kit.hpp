#pragma once
// Building blocks of the game's screens: panels, pictures, labels, buttons and slot buttons laid out in
// the reference resolution (1280 x 720, y down), and two small components the screens need.
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"

class Scene;
class Object;

namespace ui_kit {
/// The look shared by every screen.
namespace palette {
constexpr Color panel{0.07f, 0.08f, 0.11f, 0.72f};
// The backs of the panels that open over the screen are opaque: no button, sun or cloud shows through.
constexpr Color panelLight{0.16f, 0.18f, 0.24f, 1};
constexpr Color panelSolid{0.11f, 0.12f, 0.16f, 1};
constexpr Color chest{0.30f, 0.19f, 0.09f, 1};
constexpr Color text{0.97f, 0.97f, 0.94f, 1};
constexpr Color textDim{0.78f, 0.8f, 0.86f, 1};
constexpr Color accent{1.0f, 0.86f, 0.35f, 1};
constexpr Color health{0.86f, 0.16f, 0.16f, 1};
constexpr Color healthBack{0.12f, 0.04f, 0.04f, 0.85f};
constexpr Color black{0, 0, 0, 1};
}  // namespace palette

/// Where an element sits in its parent: the parent's `anchor` point (0..1 each way), an offset in
/// reference pixels to the element's `pivot` point, and its size.
struct Place {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{0, 0};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
};
/// Larger than any screen, centred: full-screen overlays.
inline Place fullScreen() { return {{0.5f, 0.5f}, {0, 0}, {4000, 4000}, {0.5f, 0.5f}}; }

/// An element with only a place: a group that other elements are laid out in.
Object& group(Scene& s, Object& parent, const std::string& name, const Place& at);
/// A plain rectangle of colour (panels, backgrounds, bars). A hit target unless told otherwise, so a
/// touch on an open panel never reaches the world.
Object& panel(Scene& s, Object& parent, const std::string& name, const Place& at, Color color = palette::panel,
              bool hitTarget = true);
/// A picture stretched over its place.
Object& picture(Scene& s, Object& parent, const std::string& name, Sprite sprite, const Place& at,
                bool hitTarget = false, Color color = {});
/// A text (not a hit target).
Object& label(Scene& s, Object& parent, const std::string& name, const std::string& text, float fontSize,
              const Place& at, Color color = palette::text, TextAlign align = TextAlign::Center, bool bold = false);
/// A picture that is a button; `onClick` may be empty (bound later).
Object& iconButton(Scene& s, Object& parent, const std::string& name, Sprite sprite, const Place& at,
                   std::function<void()> onClick = {});
/// A rounded button with a caption.
Object& textButton(Scene& s, Object& parent, const std::string& name, const std::string& caption, const Place& at,
                   std::function<void()> onClick = {});
/// A switch: a rounded button with `icon` at its left, the caption, and at its right a box whose child
/// "tick" shows while the switch is on (hidden at first; the switch's behaviour shows it).
Object& toggleButton(Scene& s, Object& parent, const std::string& name, const std::string& caption, Sprite icon,
                     const Place& at);
/// A slot button: the slot frame with child 0 the icon (`icon`, not a hit target) and child 1 the count
/// text (empty), in the bottom-right corner.
Object& slotButton(Scene& s, Object& parent, const std::string& name, const Place& at, Sprite icon);

/// A button event that calls `handler` on `target`, and does nothing once the target is gone.
template <class T>
std::function<void()> callOn(T& target, void (T::*handler)()) {
  return [ref = Ref<T>(target), handler] {
    if (T* t = ref.get()) (t->*handler)();
  };
}
}  // namespace ui_kit

/// Draws a world object's sprite on top of the UI: the drag indicator lives in world coordinates (the
/// controller moves it under the finger) yet must show above the open panels. This UI picture copies
/// the target's sprite, place and size every frame, and shows nothing while the target is hidden.
class UiWorldMirror : public Component {
public:
  ObjectRef target;

  const char* className() const override { return "UiWorldMirror"; }
  void fields(Fields& f) const override;
  void lateUpdate() override;
};

/// Moves its object by `shift` (reference pixels) while `watched` is shown, and back when it hides:
/// the short bar joins the open inventory screen. With `reanchor` it takes `shownAnchor` meanwhile (the
/// anchor of the panel it joins), so that it stays beside that panel on screens wider or narrower than
/// the reference; `shift` is then the move on a screen of the reference shape.
class ShiftWhileShown : public Component {
public:
  ObjectRef watched;
  Vec3 shift;
  bool reanchor = false;
  Vec2 shownAnchor;

  const char* className() const override { return "ShiftWhileShown"; }
  void fields(Fields& f) const override;
  void lateUpdate() override;

private:
  bool shifted_ = false;
  Vec2 homeAnchor_;
};

/// On the event "disable", puts its object's animator back on `clip` at its start, so that the next
/// time the object is shown that clip plays again (the sleep fade fades in each time).
class RewindOnDisable : public Component {
public:
  std::string clip;

  const char* className() const override { return "RewindOnDisable"; }
  void fields(Fields& f) const override;
  void onAnimationEvent(const std::string& message) override;
};
