/*
 * Builds screen elements as child objects, each with a UiRect for its place and, as needed, an
 * Image, Text or Button on top. The larger builders are made of the smaller ones: a text button is
 * an icon button with a label inside, and a toggle adds an icon, a box and a tick. The components
 * at the end work on finished elements: two compare their element with another object in
 * lateUpdate, and one answers an animation event.
 */
#include "content/ui_kit.hpp"

#include <algorithm>

#include "engine/Animator.hpp"
#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"

namespace ui_kit {
namespace {
// The offset is kept as the object's local position, while anchor, size and pivot go into its
// UiRect. Code that moves an element later therefore changes the local position, as the components
// below do.
Object& placed(Scene& s, Object& parent, const std::string& name, const Place& at) {
  Object& o = s.create(name, &parent);
  o.add<UiRect>(at.anchor, at.size, at.pivot);
  o.setLocalPosition({at.offset.x, at.offset.y, 0});
  return o;
}

// An empty `onClick` leaves the button without an action until a caller assigns one.
void bindClick(Object& o, std::function<void()> onClick) {
  auto& b = o.add<Button>();
  b.onClick = std::move(onClick);
}
}  // namespace

Object& group(Scene& s, Object& parent, const std::string& name, const Place& at) {
  return placed(s, parent, name, at);
}

Object& panel(Scene& s, Object& parent, const std::string& name, const Place& at, Color color, bool hitTarget) {
  Object& o = placed(s, parent, name, at);
  o.add<Image>(Sprite{}, color, hitTarget);
  return o;
}

Object& picture(Scene& s, Object& parent, const std::string& name, Sprite sprite, const Place& at, bool hitTarget,
                Color color) {
  Object& o = placed(s, parent, name, at);
  o.add<Image>(sprite, color, hitTarget);
  return o;
}

Object& label(Scene& s, Object& parent, const std::string& name, const std::string& text, float fontSize,
              const Place& at, Color color, TextAlign align, bool bold) {
  Object& o = placed(s, parent, name, at);
  auto& t = o.add<Text>(text, fontSize, color);
  t.align = align;
  t.bold = bold;
  return o;
}

Object& iconButton(Scene& s, Object& parent, const std::string& name, Sprite sprite, const Place& at,
                   std::function<void()> onClick) {
  // The picture is made a hit target here, since the default for pictures is not to be one.
  Object& o = picture(s, parent, name, sprite, at, true);
  bindClick(o, std::move(onClick));
  return o;
}

Object& textButton(Scene& s, Object& parent, const std::string& name, const std::string& caption, const Place& at,
                   std::function<void()> onClick) {
  Object& o = iconButton(s, parent, name, SpriteSheet::global().find("ui/button"), at, std::move(onClick));
  label(s, o, "caption", caption, at.size.y * 0.42f, {{0.5f, 0.5f}, {0, 0}, at.size}, palette::text, TextAlign::Center,
        true);
  return o;
}

Object& toggleButton(Scene& s, Object& parent, const std::string& name, const std::string& caption, Sprite icon,
                     const Place& at) {
  Object& o = iconButton(s, parent, name, SpriteSheet::global().find("ui/button"), at);
  // The box stands further in than the icon: it is drawn solid and would otherwise meet the face's rim.
  const float h = at.size.y, inset = h * 0.18f, boxInset = h * 0.3f, mark = h * 0.62f;
  // All measures follow from the height. At h = 80 the icon is 46.5 x 49.6 and starts 14.4 from
  // the left edge, while the box is 49.6 square and ends 24 from the right edge.
  picture(s, o, "icon", icon, {{0, 0.5f}, {inset, 0}, {mark * 15 / 16, mark}, {0, 0.5f}});
  // The caption keeps clear of the icon and the box: a bold capital is about 0.8 of the font size wide.
  const float room = at.size.x - 2 * (boxInset + mark);
  // The caption is centred, so the box's share is kept free on both sides. A 400 x 80 button
  // leaves 252.8: 8 letters keep the full font of 32, 12 letters shrink to about 26.3. An empty
  // caption counts as one letter to avoid dividing by zero.
  const float font = std::min(h * 0.4f, room / (0.8f * float(std::max<size_t>(caption.size(), 1))));
  label(s, o, "caption", caption, font, {{0.5f, 0.5f}, {0, 0}, {room, h}}, palette::text, TextAlign::Center, true);
  // The box is not a hit target, unlike a panel by default, because the button around it is what
  // takes the touch.
  Object& box = panel(s, o, "box", {{1, 0.5f}, {-boxInset, 0}, {mark, mark}, {1, 0.5f}}, palette::panelSolid, false);
  Object& tick = picture(s, box, "tick", SpriteSheet::global().find("ui/tick"), {{0.5f, 0.5f}, {0, 0}, {mark * 0.84f, mark * 0.6f}},
                         false, palette::accent);
  tick.hide();
  return o;
}

// The icon must be created before the count, because the header promises them as child 0 and child
// 1. The button gets no action here, so the caller binds it.
Object& slotButton(Scene& s, Object& parent, const std::string& name, const Place& at, Sprite icon) {
  Object& o = picture(s, parent, name, SpriteSheet::global().find("ui/slot"), at, true);
  o.add<Button>();
  float inner = at.size.x * 0.7f;
  picture(s, o, "icon", icon, {{0.5f, 0.5f}, {0, 0}, {inner, inner}});
  Object& count = label(s, o, "count", "", at.size.y * 0.3f, {{1, 1}, {-4, -1}, {at.size.x, at.size.y * 0.4f}, {1, 1}},
                        palette::text, TextAlign::Right, true);
  (void)count;
  return o;
}
}  // namespace ui_kit

void UiWorldMirror::fields(Fields& f) const { f.add("target", target); }

// Runs in lateUpdate and copies the target afresh each time, so nothing has to be told when the
// target moves or changes its sprite.
void UiWorldMirror::lateUpdate() {
  Image* image = object().get<Image>();
  UiRect* rect = object().get<UiRect>();
  if (!image || !rect) return;
  Object* t = target.get();
  SpriteRenderer* sr = t ? t->get<SpriteRenderer>() : nullptr;
  Camera* cam = object().scene().mainCamera();
  if (!t || !t->shown() || !sr || !sr->sprite.valid() || !cam) {
    // Only the alpha is cleared. Copying the target's whole colour at the end brings it back once
    // the target can be drawn again.
    image->color.a = 0;  // draws nothing
    return;
  }
  const SpriteInfo& info = SpriteSheet::global().info(sr->sprite);
  float scale = UiLayout::scale();
  Vec2 screen = cam->worldToScreen(t->position().xy());
  Vec2 world = t->worldScale();
  // With 90 screen pixels per unit and a UI scale of 1.5 this is 60, so a sprite 1.6 units wide at
  // world scale 1 becomes 96 reference pixels wide.
  float ppu = cam->pixelsPerUnit() / scale;  // reference pixels per world unit
  // The position set below is counted from the screen's corner, so the anchor must be the (0, 0)
  // corner and the pivot the sprite's middle.
  rect->anchor = {0, 0};
  rect->pivot = {0.5f, 0.5f};
  // A mirrored object has a negative scale, but a size must stay positive.
  rect->size = {info.widthUnits() * std::fabs(world.x) * ppu, info.heightUnits() * std::fabs(world.y) * ppu};
  object().setLocalPosition({screen.x / scale, screen.y / scale, 0});
  image->sprite = sr->sprite;
  image->color = sr->color;
}

void ShiftWhileShown::fields(Fields& f) const {
  f.add("watched", watched);
  f.add("shift", shift);
  f.add("reanchor", reanchor);
  f.add("shownAnchor", shownAnchor);
}

// Acts only when the watched object's state changes, and moves by a difference, so other moves of
// the object in between are kept. A watched object that is gone counts as hidden. `shift`,
// `reanchor` and `shownAnchor` must stay the same while shifted, or the way back will not cancel
// the way out.
void ShiftWhileShown::lateUpdate() {
  Object* w = watched.get();
  bool want = w && w->shown();
  if (want == shifted_) return;
  UiRect* rect = reanchor ? object().get<UiRect>() : nullptr;
  // Remembered before the anchor is overwritten below, as the way back needs it both for the gap
  // and to restore it.
  if (want && rect) homeAnchor_ = rect->anchor;
  Vec2 from = rect ? homeAnchor_ : Vec2{}, to = rect ? shownAnchor : Vec2{};
  // On the reference screen the new anchor lies this far from the old one; the move keeps the
  // object where `shift` puts it there.
  Vec3 anchorGap{(from.x - to.x) * UiLayout::referenceWidth, (from.y - to.y) * UiLayout::referenceHeight, 0};
  Vec3 at = object().localPosition();
  // Going from anchor x 0.5 to 1 at width 1280 gives a gap of -640. An object at x 0 with a shift
  // of 100 then stands at -540 from the right edge, which is 740, just 100 right of where it was.
  object().setLocalPosition(want ? at + shift + anchorGap : at - shift - anchorGap);
  if (rect) rect->anchor = want ? to : from;
  shifted_ = want;
}

void RewindOnDisable::fields(Fields& f) const { f.add("clip", clip); }

// The clip's name serves as the trigger's name. Other events are ignored, as is an object without
// an Animator.
void RewindOnDisable::onAnimationEvent(const std::string& message) {
  if (message != "disable") return;
  if (Animator* a = object().get<Animator>()) a->setTrigger(clip);
}
