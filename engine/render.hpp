#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sprite.hpp"

/// Draws a sprite at its object's world position, scaled (and mirrored by a negative x scale) by the
/// object's world scale, tinted by `color`. Drawn in order of `sortingOrder`, then depth (far first).
class SpriteRenderer : public Component {
public:
  Sprite sprite;
  Color color;
  int sortingOrder = 0;
  bool flipY = false;
  /// The picture changes only from top to bottom (a sky's gradient): it is drawn as one flat band per
  /// pixel row, which looks the same stretched and costs a software renderer a few fills instead of
  /// scaling and blending every pixel. Its first column gives the colours; it is never rotated.
  bool rowBands = false;
  /// Lit sprites take the camera's `worldLight` and the point lights round them; the sky, the sun and
  /// the moon are not lit (they carry their own tint).
  bool lit = true;

  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite s, int order = 0) : sprite(s), sortingOrder(order) {}
  const char* className() const override { return "SpriteRenderer"; }
  void fields(Fields& f) const override;
  void attached() override;
  void detached() override;
};

/// Text shown in the world (a sign's label), centred on its object.
class TextLabel : public Component {
public:
  std::string text;
  float height = 0.35f;  ///< world units per line; with a `box`, the largest the text is drawn
  Color color{0.1f, 0.08f, 0.05f, 1};
  int sortingOrder = 100;
  /// The rectangle (world units, centred on the object) the text must stay inside: it is broken into
  /// lines and shrunk until it fits, keeping whole words down to `readableHeight`. Zero: one line at
  /// `height`, as wide as it runs.
  Vec2 box;
  float readableHeight = 0;

  const char* className() const override { return "TextLabel"; }
  void fields(Fields& f) const override;
  void attached() override;
  void detached() override;
};

/// The orthographic main camera: it sees `halfHeight` units above and below its position, and as much
/// to the sides as the screen's shape allows.
class Camera : public Component {
public:
  float halfHeight = 9.0f;
  Color background{0.45f, 0.7f, 0.95f, 1};
  /// The light over the world: every lit sprite's colour is multiplied by it (and brightened by the
  /// point lights near it). White = full daylight, which skips the lighting altogether.
  Color worldLight{1, 1, 1, 1};
  /// The screen in pixels; the backend keeps it up to date.
  int screenWidth = 1280, screenHeight = 720;

  const char* className() const override { return "Camera"; }
  void fields(Fields& f) const override;

  float pixelsPerUnit() const { return float(screenHeight) / (2.0f * halfHeight); }
  float halfWidth() const { return halfHeight * float(screenWidth) / float(screenHeight); }
  /// A screen point (pixels, y down) to the world, through this camera.
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec2 world) const;
};

/// A light in the world (a torch, the glow round the character): lit sprites within `radius` are
/// brightened towards `color`, fading out to the edge. It matters only where `worldLight` is below
/// white, and its `glow` picture (drawn additively, `glowSize` units across) shows only that much.
class PointLight : public Component {
public:
  float radius = 5;
  float intensity = 1;  ///< at the centre, 0..1: how much of the darkness it takes away
  Color color{1, 0.86f, 0.62f, 1};
  Sprite glow;
  float glowSize = 3;
  float glowStrength = 0.5f;  ///< the glow's alpha at full darkness
  /// The glow is drawn over the world sprites of this sorting order and below, under those of a higher
  /// one (a torch's flame stays behind the creatures and the character); by default over every sprite.
  int glowOrder = kGlowOverAll;
  static constexpr int kGlowOverAll = 1 << 30;

  const char* className() const override { return "PointLight"; }
  void fields(Fields& f) const override;
  void attached() override;
  void detached() override;
};
