/*
 * Places UI objects on the screen and turns touches and keys into button presses and joystick
 * values. Rectangles are worked out on demand by walking up the parents, so hit tests see the tree
 * as it is at that moment. Drawing order decides what lies on top: objects are collected parent
 * first and read back to front. processInput handles the touches before the hotkeys, and remembers
 * between frames which touch holds which control.
 */
#include "engine/ui.hpp"

#include <algorithm>
#include <map>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace UiLayout {
namespace {
int width = 1280, height = 720;
}
void setScreen(int w, int h) {
  // At least 1 each way keeps scale() above zero, since refRectOf divides by it.
  width = std::max(1, w);
  height = std::max(1, h);
}
int screenWidth() { return width; }
int screenHeight() { return height; }
float scale() { return std::min(float(width) / referenceWidth, float(height) / referenceHeight); }
}  // namespace UiLayout

namespace {
// The rectangle of a UI object in reference pixels of the canvas, and its accumulated scale.
struct RefRect {
  float x, y, w, h;
  Vec2 scale;
};

// Recurses up to the first object without a parent or UiRect, which stands for the whole screen in
// reference pixels. On a 1600 x 720 screen the scale is 1 and that rectangle is 1600 wide, not
// 1280, so an anchor at 1 lies on the real screen edge.
RefRect refRectOf(const Object& o) {
  const Object* p = o.parent();
  const UiRect* r = o.get<UiRect>();
  if (!p || !r) {
    float s = UiLayout::scale();
    return {0, 0, float(UiLayout::screenWidth()) / s, float(UiLayout::screenHeight()) / s, {1, 1}};
  }
  RefRect pr = refRectOf(*p);
  Vec2 scl{pr.scale.x * o.localScale().x, pr.scale.y * o.localScale().y};
  Vec3 lp = o.localPosition();
  // The object's offset is scaled by its parent's scale only; its own scale changes just its size
  // and its children. With the anchor point at x 200, no offset, size 100, scale 0.5 and pivot
  // 0.5, the width is 50 and the left edge 175.
  float ax = pr.x + r->anchor.x * pr.w + lp.x * pr.scale.x;
  float ay = pr.y + r->anchor.y * pr.h + lp.y * pr.scale.y;
  // A negative scale mirrors the children's offsets through scl, but the size stays positive so
  // that contains() still works.
  float w = r->size.x * std::fabs(scl.x), h = r->size.y * std::fabs(scl.y);
  return {ax - r->pivot.x * w, ay - r->pivot.y * h, w, h, scl};
}

bool isHitTarget(const Object& o) {
  if (auto* img = o.get<Image>(); img && img->hitTarget) return true;
  if (auto* t = o.get<Text>()) (void)t;
  return o.get<Button>() || o.get<Joystick>();
}

// Appends in drawing order, a parent before its children. A hidden object cuts off its whole
// subtree, but a child is tested even where the point misses its parent's rectangle.
void collectHits(Object& o, Vec2 p, std::vector<Object*>& out) {
  if (!o.shown()) return;
  if (o.get<UiRect>() && isHitTarget(o) && o.get<UiRect>()->screenRect().contains(p)) out.push_back(&o);
  for (int i = 0; i < o.childCount(); ++i)
    if (Object* c = o.child(i)) collectHits(*c, p, out);
}

// These entries outlast a frame, so they hold ids: the object may be gone by the time the touch
// moves or lifts.
std::map<int, ObjectId> pressedButtons;  // touch id -> button object
std::map<int, ObjectId> joystickTouches;  // touch id -> joystick object
std::function<void(Object&)> pressFeedback;
constexpr double kHotkeyFlashSeconds = 0.12;

void feedBack(Object& button) {
  if (pressFeedback) pressFeedback(button);
}

bool boundTo(const Button& b, Key key) { return std::find(b.hotkeys.begin(), b.hotkeys.end(), key) != b.hotkeys.end(); }

bool isWithin(const Object* o, const Object& ancestor) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// The shown buttons of the canvas bound to `key`, in drawing order.
void collectBound(Object& o, Key key, std::vector<Button*>& out) {
  if (!o.shown()) return;
  if (Button* b = o.get<Button>(); b && boundTo(*b, key)) out.push_back(b);
  for (int i = 0; i < o.childCount(); ++i)
    if (Object* c = o.child(i)) collectBound(*c, key, out);
}
}  // namespace

ScreenRect UiRect::screenRect() const {
  RefRect r = refRectOf(object());
  float s = UiLayout::scale();
  // The reference frame is centred on the screen's spare room.
  return {r.x * s, r.y * s, r.w * s, r.h * s};
}

void UiRect::fields(Fields& f) const {
  f.add("anchor", anchor);
  f.add("pivot", pivot);
  f.add("size", size);
}
void Image::fields(Fields& f) const {
  f.add("sprite", sprite);
  f.add("color", color);
}
void Text::fields(Fields& f) const {
  f.add("text", text);
  f.add("fontSize", fontSize);
}
void Button::fields(Fields& f) const { f.add("interactable", interactable); }
void Joystick::fields(Fields& f) const {
  f.add("horizontal", horizontal());
  f.add("vertical", vertical());
}

// A whole tap at once: no entry goes into pressedButtons, so the flash time is what makes held()
// true afterwards. It runs on real time and so ends even while game time is stopped.
void Button::press() {
  if (!interactable) return;
  flashUntil_ = Time::realtime() + kHotkeyFlashSeconds;
  if (onPointerDown) onPointerDown();
  if (onClick) onClick();
}

bool Button::held() const {
  if (Time::realtime() < flashUntil_) return true;
  ObjectId own = object().id();
  return std::any_of(pressedButtons.begin(), pressedButtons.end(), [&](const auto& p) { return p.second == own; });
}

// A touch overrides the keys even when it rests at the centre and gives 0.
float Joystick::horizontal() const { return touch_ >= 0 ? dragValue_.x : Input::stickFromKeys().x; }
float Joystick::vertical() const { return touch_ >= 0 ? dragValue_.y : Input::stickFromKeys().y; }
Vec2 Joystick::knobOffset() const { return Vec2{horizontal(), -vertical()} * range; }

void Joystick::beginDrag(int id, Vec2 screen) {
  touch_ = id;
  drag(screen);
}
// Works from the joystick's centre, not from where the touch began. With range 90 and a UI scale
// of 1.5, full deflection takes 135 screen pixels: 45 to the right gives x = 0.33, and 270 is cut
// to 1. Dividing by the length keeps the direction.
void Joystick::drag(Vec2 screen) {
  auto* r = object().get<UiRect>();
  if (!r) return;
  ScreenRect rect = r->screenRect();
  Vec2 d = (screen - rect.centre()) / (range * UiLayout::scale());
  float len = d.length();
  if (len > 1) d = d / len;
  // Screen y runs down and the joystick's value runs up.
  dragValue_ = {d.x, -d.y};
}
void Joystick::endDrag() {
  touch_ = -1;
  dragValue_ = {};
}

namespace Ui {
std::vector<Object*> hitTest(Scene& scene, Vec2 screen) {
  std::vector<Object*> hits;
  collectHits(scene.canvas(), screen, hits);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Button* buttonOf(Object* hit) {
  for (Object* o = hit; o; o = o->parent())
    if (auto* b = o->get<Button>()) return b;
  return nullptr;
}

bool reachable(Scene& scene, const Button& button) {
  const UiRect* r = button.object().get<UiRect>();
  if (!r) return true;
  // A finger may tap any part that shows: the centre and points towards the edges are tried.
  ScreenRect rect = r->screenRect();
  // Nine points, the centre first. For a button 200 wide at x 100 they lie at x 200, 140 and 260,
  // so a panel over its left half still leaves the points at 260 free.
  for (float fy : {0.5f, 0.2f, 0.8f})
    for (float fx : {0.5f, 0.2f, 0.8f}) {
      auto hits = hitTest(scene, {rect.x + fx * rect.w, rect.y + fy * rect.h});
      if (hits.empty() || isWithin(hits.front(), button.object())) return true;
    }
  return false;
}

// Whether the button is interactable plays no part here: a disabled one on top still takes the
// key, and press() then does nothing.
Button* hotkeyTarget(Scene& scene, Key key) {
  std::vector<Button*> bound;
  collectBound(scene.canvas(), key, bound);
  for (auto it = bound.rbegin(); it != bound.rend(); ++it)
    if (reachable(scene, **it)) return *it;
  // A button outside the canvas has no place on screen: the first shown one bound to the key.
  for (ObjectId id : scene.objects()) {
    Object* o = resolveObject(id);
    Button* b = o && o->shown() ? o->get<Button>() : nullptr;
    if (b && boundTo(*b, key) && !isWithin(o, scene.canvas())) return b;
  }
  return nullptr;
}

void setPressFeedback(std::function<void(Object&)> feedback) { pressFeedback = std::move(feedback); }

void processInput(Scene& scene) {
  for (const Touch& t : Input::touches()) {
    if (t.phase == TouchPhase::Began) {
      auto hits = hitTest(scene, t.position);
      if (hits.empty()) continue;
      Input::markOverUi(t.id);
      Object* top = hits.front();
      Joystick* joy = nullptr;
      // Only the topmost hit and its ancestors are searched, and a joystick among them wins over a
      // button.
      for (Object* o = top; o && !joy; o = o->parent()) joy = o->get<Joystick>();
      if (joy) {
        joy->beginDrag(t.id, t.position);
        joystickTouches[t.id] = joy->object().id();
      } else if (Button* b = buttonOf(top); b && b->interactable) {
        pressedButtons[t.id] = b->object().id();
        feedBack(b->object());
        if (b->onPointerDown) b->onPointerDown();
      }
    } else {
      if (auto it = joystickTouches.find(t.id); it != joystickTouches.end()) {
        Object* o = resolveObject(it->second);
        Joystick* joy = o ? o->get<Joystick>() : nullptr;
        if (joy && t.phase == TouchPhase::Ended) {
          joy->endDrag();
        } else if (joy) {
          joy->drag(t.position);
        }
        if (!joy || t.phase == TouchPhase::Ended) joystickTouches.erase(it);
      }
      if (t.phase == TouchPhase::Ended) {
        auto it = pressedButtons.find(t.id);
        if (it == pressedButtons.end()) continue;
        ObjectId pressed = it->second;
        // Erased before onClick runs, so this touch no longer counts in held() by then, and it is
        // forgotten even when the button has vanished or been hidden.
        pressedButtons.erase(it);
        Object* o = resolveObject(pressed);
        if (!o || !o->shown()) continue;
        // Tested afresh at the point of release: sliding off cancels the click, and sliding back
        // on before lifting restores it. Any hit within the button counts, not just the topmost.
        auto hits = hitTest(scene, t.position);
        bool over = std::any_of(hits.begin(), hits.end(), [&](Object* h) {
          for (Object* a = h; a; a = a->parent())
            if (a == o) return true;
          return false;
        });
        Button* b = o->get<Button>();
        if (over && b && b->interactable && b->onClick) b->onClick();
      }
    }
  }
  // Hotkeys act as a finger would: a key that went down this frame presses the topmost shown button
  // bound to it that a touch could reach, so a panel over the game (pause, an advert) keeps the keys
  // of the controls under it, and a panel's own close key comes before the one of the screen below.
  for (int k = 0; k < int(Key::Count); ++k) {
    if (!Input::keyPressed(Key(k))) continue;
    // Looked up anew for each key, so what an earlier key's handler showed or hid already counts.
    if (Button* b = hotkeyTarget(scene, Key(k))) {
      feedBack(b->object());
      b->press();
    }
  }
}
}  // namespace Ui

std::vector<Object*> Scene::uiAt(Vec2 screenPoint) { return Ui::hitTest(*this, screenPoint); }
