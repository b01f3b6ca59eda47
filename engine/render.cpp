/*
 * Connects the drawable components to their scene and converts between screen and world points.
 * Sprites, labels and lights put a raw pointer to themselves in the scene's lists when attached
 * and take it out when detached; the camera joins no list. Each type also names its values to
 * Fields.
 */
#include "engine/render.hpp"

#include <algorithm>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"

void SpriteRenderer::fields(Fields& f) const {
  f.add("sprite", sprite);
  f.add("color", color);
  f.add("sortingOrder", sortingOrder);
  f.add("rowBands", rowBands);
  f.add("lit", lit);
}
void SpriteRenderer::attached() { object().scene().spriteRenderers().push_back(this); }
void SpriteRenderer::detached() {
  // The object is deleted soon after this call, so a pointer left here would dangle. In teardown
  // the scene has already emptied the list.
  if (Scene& s = object().scene(); !s.tearingDown()) std::erase(s.spriteRenderers(), this);
}

void TextLabel::fields(Fields& f) const {
  f.add("text", text);
  f.add("height", height);
  f.add("color", color);
  f.add("sortingOrder", sortingOrder);
  f.add("box", box);
  f.add("readableHeight", readableHeight);
}
void TextLabel::attached() { object().scene().textLabels().push_back(this); }
void TextLabel::detached() {
  if (Scene& s = object().scene(); !s.tearingDown()) std::erase(s.textLabels(), this);
}

void Camera::fields(Fields& f) const {
  f.add("halfHeight", halfHeight);
  f.add("worldLight", worldLight);
}

void PointLight::fields(Fields& f) const {
  f.add("radius", radius);
  f.add("intensity", intensity);
  f.add("color", color);
  f.add("glow", glow);
  f.add("glowSize", glowSize);
  f.add("glowStrength", glowStrength);
  f.add("glowOrder", glowOrder);
}
void PointLight::attached() { object().scene().pointLights().push_back(this); }
void PointLight::detached() {
  if (Scene& s = object().scene(); !s.tearingDown()) std::erase(s.pointLights(), this);
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
  Vec3 c = object().position();
  float ppu = pixelsPerUnit();
  // Screen y runs down and world y up, hence the minus. At 1280x720 and halfHeight 9 a unit is 40
  // pixels: from a camera at the origin, pixel (1280, 0) is (16, 9).
  return {c.x + (screen.x - float(screenWidth) / 2) / ppu, c.y - (screen.y - float(screenHeight) / 2) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  Vec3 c = object().position();
  float ppu = pixelsPerUnit();
  // The inverse of screenToWorld: (16, 9) gives (1280, 0) again.
  return {float(screenWidth) / 2 + (world.x - c.x) * ppu, float(screenHeight) / 2 - (world.y - c.y) * ppu};
}
