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
  float height = 0.35f;  ///< world units per line
  Color color{0.1f, 0.08f, 0.05f, 1};
  int sortingOrder = 100;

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
