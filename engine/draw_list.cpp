/*
 * Turns a scene into one flat list of draw commands in screen pixels, where a command's place in
 * the list decides what covers what. A build fixes the screen size, gathers the light inside the
 * camera's rectangle, then appends world sprites mixed with lamp glows, world texts, the UI tree
 * and, if open, the keyboard overlay. Light has to be gathered before the sprites are added,
 * because both their tint and the glows read it. The culler, light, counters and scratch vectors
 * are shared by successive builds, so two builds must not overlap.
 */
#include "engine/draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/keyboard.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/sprite_culler.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "engine/world_light.hpp"

namespace {
SpriteCuller culler;
DrawListStats stats;
std::vector<VisibleSprite> visible;  // kept between frames for its capacity
// Refilled only when a camera with a usable height draws the world; otherwise it keeps the
// previous lamps, which nothing reads in that frame.
WorldLight light;

/// Maps the world through the main camera onto the screen.
struct View {
  Vec2 centre;
  float ppu = 1;
  float screenW = 0, screenH = 0;
  // The visible area in world units; sprites, labels and lamps are all selected against it.
  WorldRect rect;

  // World y grows upwards and screen y downwards, hence the minus. On a 1280 x 720 screen with ppu
  // 100 and centre (0, 0), the world point (1, 2) lands on (740, 160).
  Vec2 toScreen(Vec2 world) const {
    return {screenW / 2 + (world.x - centre.x) * ppu, screenH / 2 - (world.y - centre.y) * ppu};
  }
};

void setSource(DrawCommand& c, const SpriteInfo& info) {
  c.srcX = info.atlasX;
  c.srcY = info.atlasY;
  c.srcW = info.pixels.w;
  c.srcH = info.pixels.h;
}

/// A row-band sprite's picture as one filled rectangle per pixel row, tinted, the rows off the screen left out.
void addRowBands(const DrawCommand& sprite, const SpriteInfo& info, const View& view, DrawList& list) {
  // Only the first pixel of each row is read, so this suits pictures whose rows each have a single
  // colour. A sprite 200 pixels high with 4 rows becomes bands 50 pixels high.
  const Pixmap& p = info.pixels;
  if (p.w <= 0 || p.h <= 0) return;
  float rowH = sprite.h / float(p.h);
  for (int r = 0; r < p.h; ++r) {
    float top = sprite.y + float(r) * rowH;
    if (top + rowH < 0 || top > view.screenH) continue;
    // Flipping vertically reads the rows from the bottom up while the bands are still laid from
    // top to bottom.
    uint32_t px = p.at(0, sprite.flipY ? p.h - 1 - r : r);
    auto unit = [](uint32_t v, int shift) { return float((v >> shift) & 255) / 255.0f; };
    DrawCommand band = sprite;
    band.kind = DrawCommand::Kind::Rect;
    band.y = top;
    band.h = rowH;
    // Pixels are packed with alpha in the top byte, then red, green and blue: 0x80FF0000 is full
    // red at about half opacity before the tint.
    band.color = {unit(px, 16) * sprite.color.r, unit(px, 8) * sprite.color.g, unit(px, 0) * sprite.color.b,
                  unit(px, 24) * sprite.color.a};
    list.commands.push_back(std::move(band));
  }
}

/// The lamps' glows over the world, as strong as the night is dark: a few additive pictures, each
/// drawn after the sprites of its lamp's glow order.
class Glows {
public:
  // Sorts lamp indices rather than lamps, and equal orders keep the lamps' own sequence. The index
  // list is static, so only one Glows may be in use at a time. With the light inactive it stays
  // empty and addBelow does nothing.
  Glows(const View& view, const SpriteSheet& sheet, DrawList& list) : view_(view), sheet_(sheet), list_(list) {
    order_.clear();
    if (!light.active()) return;
    for (size_t i = 0; i < light.lamps().size(); ++i) order_.push_back(i);
    std::stable_sort(order_.begin(), order_.end(), [](size_t a, size_t b) {
      return light.lamps()[a].glowOrder < light.lamps()[b].glowOrder;
    });
  }
  /// Adds the glows that go under sprites of `sortingOrder` (all that are left, by default).
  void addBelow(int sortingOrder = PointLight::kGlowOverAll + 1) {
    // The cursor only moves forward, so callers must pass sorting orders that never decrease. The
    // comparison is strict: a glow of order 5 comes after the sprites of order 5 and before the
    // first of order 6.
    for (; next_ < order_.size() && light.lamps()[order_[next_]].glowOrder < sortingOrder; ++next_)
      add(light.lamps()[order_[next_]]);
  }

private:
  void add(const WorldLight::Lamp& l) {
    float alpha = l.glowStrength * light.darkness();
    // Glows too faint to notice are dropped, and the negated size test also rejects a NaN size.
    if (!l.glow.valid() || l.glow.id >= sheet_.count() || alpha <= 0.01f || !(l.glowSize > 0)) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.layer = DrawLayer::World;
    Vec2 topLeft = view_.toScreen({l.at.x - l.glowSize / 2, l.at.y + l.glowSize / 2});
    c.x = topLeft.x;
    c.y = topLeft.y;
    c.w = c.h = l.glowSize * view_.ppu;
    c.color = {l.color.r, l.color.g, l.color.b, std::min(alpha, 1.0f)};
    c.additive = true;
    setSource(c, sheet_.info(l.glow));
    list_.commands.push_back(std::move(c));
  }
  static inline std::vector<size_t> order_;  // kept between frames for its capacity
  const View& view_;
  const SpriteSheet& sheet_;
  DrawList& list_;
  size_t next_ = 0;
};

void addWorldSprites(Scene& scene, const View& view, const SpriteSheet& sheet, DrawList& list) {
  visible.clear();
  culler.collect(scene, sheet, view.rect, visible);
  // Sorting order (content), then depth far to near, then creation order.
  std::sort(visible.begin(), visible.end(), [](const VisibleSprite& a, const VisibleSprite& b) {
    // The rank settles ties, which std::sort alone would leave in an unspecified order that could
    // flicker between frames.
    int orderA = a.renderer->sortingOrder, orderB = b.renderer->sortingOrder;
    if (orderA != orderB) return orderA < orderB;
    if (a.geometry.position.z != b.geometry.position.z) return a.geometry.position.z > b.geometry.position.z;
    return a.rank < b.rank;
  });
  Glows glows(view, sheet, list);
  for (const VisibleSprite& v : visible) {
    glows.addBelow(v.renderer->sortingOrder);
    const SpriteGeometry& g = v.geometry;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.layer = DrawLayer::World;
    c.source = v.renderer->object().id();
    // The pivot is a fraction measured from the bottom left, while commands start at the top left.
    // A 2 x 3 sprite at (10, 0) with pivot (0.5, 0) has its top left at (9, 3) in the world.
    Vec2 topLeft = view.toScreen({g.position.x - g.pivotX * g.w, g.position.y + (1 - g.pivotY) * g.h});
    c.x = topLeft.x;
    c.y = topLeft.y;
    c.w = g.w * view.ppu;
    c.h = g.h * view.ppu;
    c.centre = {g.pivotX * c.w, (1 - g.pivotY) * c.h};
    c.angle = -g.rotation;  // counter-clockwise in the world is clockwise-negative on a y-down screen
    c.flipX = g.flipX;
    c.flipY = g.flipY;
    c.color = v.renderer->color;
    // Light is sampled once, at the middle of the bounds, so a sprite has one shade all over; its
    // alpha is left alone.
    if (light.active() && v.renderer->lit) {
      const WorldRect& b = g.bounds;
      Color k = light.at({(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2});
      c.color = {c.color.r * k.r, c.color.g * k.g, c.color.b * k.b, c.color.a};
    }
    const SpriteInfo& info = sheet.info(v.renderer->sprite);
    // Bands are stacked by y alone, so a rotated sprite is drawn from the atlas instead.
    if (v.renderer->rowBands && g.rotation == 0) {
      addRowBands(c, info, view, list);
      continue;
    }
    setSource(c, info);
    list.commands.push_back(std::move(c));
  }
  // Counts sprites, not commands: a row-band sprite may add many commands, and glows are not
  // included.
  stats.spritesDrawn = int(visible.size());
  // Flushes the glows that no later sprite triggered, including all of them when no sprite is
  // visible.
  glows.addBelow();
}

void addWorldTexts(Scene& scene, const View& view, DrawList& list) {
  std::vector<TextLabel*> labels;
  for (TextLabel* l : scene.textLabels())
    if (l->object().shown() && !l->text.empty() && l->height > 0) labels.push_back(l);
  // Labels with equal sorting order keep the scene's order.
  std::stable_sort(labels.begin(), labels.end(),
                   [](const TextLabel* a, const TextLabel* b) { return a->sortingOrder < b->sortingOrder; });
  for (TextLabel* l : labels) {
    Vec3 p = l->object().position();
    bool boxed = l->box.x > 0 && l->box.y > 0;
    float halfW = l->box.x / 2, halfH = l->box.y / 2;
    if (!boxed) {
      // The text's width is only known to the font; a generous guess keeps labels at the edge.
      int lines = 1 + int(std::count(l->text.begin(), l->text.end(), '\n'));
      // For "Hello" at height 1 this gives a half width of 3 and a half height of 1. The size
      // counts bytes and line breaks too, which only makes the guess wider.
      halfW = float(l->text.size()) * l->height * 0.4f + l->height;
      halfH = float(lines) * l->height;
    }
    if (!WorldRect{p.x - halfW, p.y - halfH, p.x + halfW, p.y + halfH}.overlaps(view.rect)) continue;
    int pixels = int(std::lround(l->height * view.ppu));
    // A label that rounds to less than one pixel is skipped.
    if (pixels < 1) continue;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.layer = DrawLayer::WorldText;
    c.source = l->object().id();
    Vec2 s = view.toScreen(p.xy());
    c.x = s.x;
    c.y = s.y;
    // An unboxed label keeps its position as the anchor with a zero-sized rectangle; a boxed one
    // moves to the box's top left and gets its size.
    if (boxed) {
      c.x -= halfW * view.ppu;
      c.y -= halfH * view.ppu;
      c.w = l->box.x * view.ppu;
      c.h = l->box.y * view.ppu;
      c.fit = true;
      c.readablePixels = int(std::lround(l->readableHeight * view.ppu));
    }
    c.text = l->text;
    c.fontPixels = pixels;
    c.color = l->color;
    c.align = TextAlign::Center;
    list.commands.push_back(std::move(c));
  }
}

DrawCommand uiRect(const Object& o, const ScreenRect& r, Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Rect;
  c.layer = DrawLayer::Ui;
  c.source = o.id();
  c.x = r.x;
  c.y = r.y;
  c.w = r.w;
  c.h = r.h;
  c.color = color;
  return c;
}

// Without a valid sprite the element becomes a plain coloured rectangle, but an id beyond the
// sheet draws nothing. A negative world scale shows as a mirrored picture.
void addUiPicture(const Object& o, const ScreenRect& r, Sprite sprite, Color color, const SpriteSheet& sheet,
                  DrawList& list) {
  if (color.a <= 0) return;
  if (!sprite.valid()) {
    list.commands.push_back(uiRect(o, r, color));
    return;
  }
  if (sprite.id >= sheet.count()) return;
  DrawCommand c = uiRect(o, r, color);
  c.kind = DrawCommand::Kind::Sprite;
  Vec2 scale = o.worldScale();
  c.flipX = scale.x < 0;
  c.flipY = scale.y < 0;
  setSource(c, sheet.info(sprite));
  list.commands.push_back(std::move(c));
}

/// A held button's look, passed down to its children: colours darkened, rectangles shrunk round the
/// button's centre.
struct PressLook {
  bool active = false;
  Vec2 centre;

  // Scales distances from the button's centre, so children move inwards along with it. With a
  // factor of 0.9 and a centre at x 100, a left edge at 50 moves to 55.
  ScreenRect apply(ScreenRect r) const {
    if (!active) return r;
    float k = Ui::pressedScale;
    return {centre.x + (r.x - centre.x) * k, centre.y + (r.y - centre.y) * k, r.w * k, r.h * k};
  }
  Color apply(Color c) const {
    if (!active) return c;
    float k = Ui::pressedShade;
    return {c.r * k, c.g * k, c.b * k, c.a};
  }
};

// Walks the tree depth first, so children cover their parent, and a hidden object hides its whole
// subtree. An object without a UiRect draws nothing itself but still has its children visited. The
// press look is passed by value, so it reaches descendants but not siblings.
void addUiObject(const Object& o, const SpriteSheet& sheet, Sprite knob, PressLook press, DrawList& list) {
  if (!o.shown()) return;
  if (const UiRect* rect = o.get<UiRect>()) {
    ScreenRect r = rect->screenRect();
    // Only the outermost held button sets the look; a held button inside it is not shrunk twice.
    // The centre is taken before shrinking.
    if (!press.active)
      if (const Button* b = o.get<Button>(); b && b->interactable && b->held()) press = {true, r.centre()};
    r = press.apply(r);
    const Image* image = o.get<Image>();
    if (image) addUiPicture(o, r, image->sprite, press.apply(image->color), sheet, list);
    if (const Text* t = o.get<Text>(); t && !t->text.empty() && t->color.a > 0) {
      DrawCommand c = uiRect(o, r, press.apply(t->color));
      c.kind = DrawCommand::Kind::Text;
      c.text = t->text;
      c.fontPixels = std::max(1, int(std::lround(t->fontSize * UiLayout::scale() * (press.active ? Ui::pressedScale : 1))));
      c.bold = t->bold;
      c.shadow = t->shadow;
      c.align = t->align;
      c.wrap = true;
      list.commands.push_back(std::move(c));
    }
    if (const Joystick* joy = o.get<Joystick>()) {
      // The knob: half the base's size, moved by the deflection.
      float side = std::min(r.w, r.h) * 0.5f;
      // The rectangle already carries any press look, so the knob follows a shrunken base.
      Vec2 centre = r.centre() + joy->knobOffset() * UiLayout::scale();
      ScreenRect k{centre.x - side / 2, centre.y - side / 2, side, side};
      Color tint{1, 1, 1, image ? image->color.a : 1.0f};
      if (knob.valid())
        addUiPicture(o, k, knob, tint, sheet, list);
      else
        list.commands.push_back(uiRect(o, k, Color{1, 1, 1, 0.5f * tint.a}));
    }
  }
  for (int i = 0; i < o.childCount(); ++i)
    if (const Object* child = o.child(i)) addUiObject(*child, sheet, knob, press, list);
}

void addKeyboardOverlay(float w, float h, DrawList& list) {
  float s = UiLayout::scale();
  auto rect = [&](float x, float y, float rw, float rh, Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Rect;
    d.layer = DrawLayer::Keyboard;
    d.x = x;
    d.y = y;
    d.w = rw;
    d.h = rh;
    d.color = c;
    list.commands.push_back(d);
    return d;
  };
  rect(0, 0, w, h, {0, 0, 0, 0.6f});
  // The field sits in the upper part of the screen, where a phone's keyboard would leave it visible.
  float boxW = std::min(w * 0.85f, 900 * s), boxH = 76 * s;
  float boxX = (w - boxW) / 2, boxY = h * 0.28f - boxH / 2;
  float border = std::max(2.0f, 3 * s);
  // The border is a larger rectangle behind the box, so the box must be added after it.
  rect(boxX - border, boxY - border, boxW + 2 * border, boxH + 2 * border, {0.55f, 0.75f, 0.95f, 1});
  rect(boxX, boxY, boxW, boxH, {0.98f, 0.98f, 0.96f, 1});

  DrawCommand field;
  field.kind = DrawCommand::Kind::Text;
  field.layer = DrawLayer::Keyboard;
  float pad = 16 * s;
  field.x = boxX + pad;
  field.y = boxY;
  field.w = boxW - 2 * pad;
  field.h = boxH;
  field.text = TextKeyboard::text();
  field.fontPixels = std::max(1, int(std::lround(36 * s)));
  field.color = {0.08f, 0.08f, 0.1f, 1};
  field.align = TextAlign::Left;
  field.editField = true;
  field.caretShown = std::fmod(Time::realtime(), 1.0) < 0.5;  // half a second on, half off
  list.commands.push_back(std::move(field));

  DrawCommand hint;
  hint.kind = DrawCommand::Kind::Text;
  hint.layer = DrawLayer::Keyboard;
  hint.x = 0;
  hint.y = boxY + boxH + border + 12 * s;
  hint.w = w;
  hint.h = 36 * s;
  // A phone's keyboard (and a touch screen's in a browser) has a Done key, and no Escape.
  hint.text = Platform::kind() == PlatformKind::Other ? "Enter = done, Esc = cancel" : "Tap Done on the keyboard";
  hint.fontPixels = std::max(1, int(std::lround(24 * s)));
  hint.color = {1, 1, 1, 0.9f};
  hint.shadow = true;
  list.commands.push_back(std::move(hint));
}
}  // namespace

DrawList buildDrawList(Scene& scene, int screenW, int screenH) {
  screenW = std::max(1, screenW);
  screenH = std::max(1, screenH);
  UiLayout::setScreen(screenW, screenH);
  DrawList list;
  const SpriteSheet& sheet = SpriteSheet::global();
  // Cleared first, so a frame without a usable camera doesn't report the previous frame's counts.
  stats = {};
  stats.renderersTotal = int(scene.spriteRenderers().size());

  if (Camera* cam = scene.mainCamera()) {
    cam->screenWidth = screenW;
    cam->screenHeight = screenH;
    list.clear = cam->background;
    // On a bad height, NaN included, the background colour and the UI are still drawn; only the
    // world is left out.
    if (cam->halfHeight > 0 && std::isfinite(cam->halfHeight)) {
      View view;
      Vec3 p = cam->object().position();
      view.centre = p.xy();
      view.ppu = cam->pixelsPerUnit();
      view.screenW = float(screenW);
      view.screenH = float(screenH);
      float hw = cam->halfWidth(), hh = cam->halfHeight;
      view.rect = {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
      light.gather(scene, *cam, view.rect);
      stats.lampsInView = int(light.lamps().size());
      addWorldSprites(scene, view, sheet, list);
      // Valid only after addWorldSprites, which runs the culler.
      stats.renderersChecked = culler.checkedLastFrame();
      stats.renderersInGrid = culler.gridCount();
      addWorldTexts(scene, view, list);
    } else {
      static bool warned = false;
      if (!warned) Log::warn("RENDER", "the main camera's halfHeight is not positive; the world is not drawn");
      warned = true;
    }
  }

  Sprite knob = sheet.has("ui/joystickKnob") ? sheet.find("ui/joystickKnob") : Sprite{};
  addUiObject(scene.canvas(), sheet, knob, PressLook{}, list);
  if (TextKeyboard::visible()) addKeyboardOverlay(float(screenW), float(screenH), list);
  return list;
}

// Refers to the shared counters, which the next build overwrites; copy them to compare frames.
const DrawListStats& lastDrawListStats() { return stats; }
