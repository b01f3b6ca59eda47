// Sky gradient, sun, moon, clouds and the explosion's four frames.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "content/art/art_parts.hpp"

namespace art {
namespace {

// The sun's scale also serves the moon and the clouds.
constexpr float kSkyPixelsPerUnit = 8.0f, kSunPixelsPerUnit = 5.0f;

Pixmap sky() {
  Pixmap p(8, 256);
  uint32_t top = rgba(84, 146, 228), bottom = rgba(196, 228, 252);
  for (int y = 0; y < p.h; ++y) {
    // Dividing by the height minus one makes the last row reach t = 1, the full bottom colour. The
    // easing below flattens the gradient at both ends.
    float t = float(y) / float(p.h - 1);
    for (int x = 0; x < p.w; ++x) p.set(x, y, mix(top, bottom, t * t * (3 - 2 * t)));
  }
  return p;
}

Pixmap sun() {
  Pixmap p(16, 16);
  uint32_t ray = rgba(255, 196, 40);
  for (int k = 0; k < 8; ++k) {  // eight short rays
    float a = k * 3.14159265f / 4;
    // Rays start at 6.2 less their 0.6 radius, so they stay clear of the 5.2 disc drawn
    // afterwards.
    stroke(p, 8 + 6.2f * std::cos(a), 8 + 6.2f * std::sin(a), 8 + 7.4f * std::cos(a), 8 + 7.4f * std::sin(a), 0.6f,
           ray);
  }
  disc(p, 8, 8, 5.2f, rgba(255, 214, 60));
  disc(p, 8, 8, 4.2f, rgba(255, 238, 120));
  disc(p, 7.2f, 7.2f, 2.4f, rgba(255, 252, 210));
  return p;
}

Pixmap moon() {
  Pixmap p(16, 16);
  disc(p, 8, 8, 6.2f, rgba(232, 232, 214));
  // This works because disc overwrites: colour 0 erases the pixels, whereas blending it would
  // leave the moon whole.
  disc(p, 11.2f, 6.4f, 5.4f, 0);  // the dark part cuts a crescent
  // Darkens moon pixels with a clear neighbour to the right or below. They stay visible, so
  // recolouring one does not affect the test for the next.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (alpha(p.at(x, y)) && (alpha(p.at(x + 1, y)) == 0 || alpha(p.at(x, y + 1)) == 0)) p.set(x, y, rgba(196, 196, 176));
  p.set(4, 8, rgba(200, 200, 182));  // craters
  p.set(5, 11, rgba(200, 200, 182));
  p.set(6, 4, rgba(250, 250, 240));
  return p;
}

Pixmap cloud(int variant) {
  Pixmap p(48, 16);
  static const std::tuple<float, float, float> puffs[3][6] = {
      {{10, 10, 5}, {19, 7, 6.5f}, {29, 8, 6}, {37, 10, 5}, {24, 11, 5}, {15, 11, 4}},
      {{8, 11, 4}, {16, 8, 5.5f}, {25, 6, 6}, {34, 8, 5.5f}, {41, 11, 4}, {28, 11, 5}},
      {{12, 10, 5.5f}, {21, 8, 5}, {27, 9, 5}, {35, 9, 6}, {6, 12, 3.5f}, {42, 12, 3.5f}}};
  // Overlapping puffs keep alpha 235, since each disc replaces the pixels instead of adding to
  // them.
  for (auto [x, y, r] : puffs[variant % 3]) disc(p, x, y, r, rgba(255, 255, 255, 235));
  // Has to run before the shading loop, which skips clear pixels; otherwise these two rows would
  // be tinted too.
  for (int y = 14; y < 16; ++y) fillRect(p, 0, y, 48, 1, 0);  // a flat bottom
  // The underside in the shade.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) {
      if (!alpha(p.at(x, y))) continue;
      // Rows 12 and 13 get the shade; higher up, a pixel with nothing above it gets the brighter
      // top edge.
      if (y >= 12) p.set(x, y, rgba(220, 228, 240, 235));
      else if (!alpha(p.at(x, y - 1))) p.set(x, y, rgba(255, 255, 255, 250));
    }
  return p;
}

/// A blast at `t` from 0 (flash) to 1 (smoke clearing): a ragged fireball that grows, cools and fades.
Pixmap explosion(float t) {
  Pixmap p(32, 32);
  // The square root makes the blast grow fastest at first: radius 7 at t = 0, 11.75 at 0.25 and
  // 16.5 at 1.
  float radius = 7 + 9.5f * std::sqrt(t);
  // Smoke is fully opaque until t = 0.3, then fades to an alpha of 76 at t = 1.
  int fade = int(255 * std::clamp(1.3f - t, 0.0f, 1.0f));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
      float d = std::sqrt(dx * dx + dy * dy);
      // The rim varies between 0.8 and 1.15 of the radius. The seed moves with t (401, 404, 407
      // and 411 for the four frames), so each frame has its own ragged edge, while the grain below
      // keeps its seed and stays in place.
      float edge = radius * (0.8f + 0.35f * smoothNoise(x / 3.0f, y / 3.0f, 11, 401 + int(t * 10)));
      if (d > edge) continue;
      // Heat falls towards the rim and with time. At t = 1 even the centre has at most 0.35, so no
      // yellow or white is left.
      float heat = 1 - d / edge - t * 0.9f + 0.25f * noise(x, y, 403);
      uint32_t c;
      if (heat > 0.65f) c = rgba(255, 250, 210);
      else if (heat > 0.42f) c = rgba(255, 216, 70);
      else if (heat > 0.2f) c = rgba(250, 136, 30);
      else if (heat > 0.02f) c = rgba(206, 60, 20);
      else c = noise(x, y, 404) > 0.5f ? rgba(90, 84, 80) : rgba(120, 114, 108);  // smoke
      // Only smoke takes the fade; burning pixels stay opaque.
      p.set(x, y, withAlpha(c, heat > 0.02f ? 255 : fade));
    }
  return p;
}

/// A soft round light, white, opaque in the middle and clear at the rim: tinted and added over the night.
Pixmap glow() {
  Pixmap p(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float dx = (x + 0.5f - 16) / 16, dy = (y + 0.5f - 16) / 16;
      // Zero from the rim outwards, which keeps the corners clear. Squaring it below softens the
      // falloff: halfway out k is 0.75 and alpha 143.
      float k = std::max(0.0f, 1 - (dx * dx + dy * dy));
      p.set(x, y, rgba(255, 255, 255, uint8_t(std::lround(255 * k * k))));
    }
  return p;
}

/// A frame round one cell: the target of a touch.
Pixmap cellOutline() {
  Pixmap p(16, 16);
  uint32_t light = rgba(255, 255, 255, 235), dark = rgba(20, 20, 24, 150);
  for (int i = 0; i < 16; ++i) {
    for (int t : {0, 15}) {
      p.set(i, t, dark);
      p.set(t, i, dark);
    }
    for (int t : {1, 14}) {
      // Keeps the light square within 1..14; without this its sides would run on through the dark
      // border.
      if (i < 1 || i > 14) continue;
      p.set(i, t, light);
      p.set(t, i, light);
    }
  }
  return p;
}

/// A spark of a burning fuse: a white-hot core with four yellow rays.
Pixmap spark() {
  Pixmap p(5, 5);
  uint32_t ray = rgba(255, 214, 90), tip = rgba(255, 150, 40, 200), core = rgba(255, 255, 236);
  for (int i : {1, 3}) {
    p.set(2, i, ray);
    p.set(i, 2, ray);
  }
  for (int i : {0, 4}) {
    p.set(2, i, tip);
    p.set(i, 2, tip);
  }
  p.set(2, 2, core);
  return p;
}

}  // namespace

void addSkyAndEffects(SpriteSheet& sheet) {
  sheet.add("sky", sky(), kSkyPixelsPerUnit);
  sheet.add("sun", sun(), kSunPixelsPerUnit);
  sheet.add("moon", moon(), kSunPixelsPerUnit);
  for (int i = 0; i < 3; ++i) sheet.add("cloud" + std::to_string(i), cloud(i), kSunPixelsPerUnit);
  // Dividing by 3 spreads the four frames over t = 0, 1/3, 2/3 and 1, so both ends of the blast
  // are shown.
  for (int i = 0; i < 4; ++i) sheet.add("explosion" + std::to_string(i), explosion(i / 3.0f), kTilePixelsPerUnit);
  sheet.add("fx/glow", glow(), 10);
  sheet.add("fx/chip", Pixmap(2, 2, rgba(255, 255, 255)), kTilePixelsPerUnit);
  sheet.add("fx/spark", spark(), kTilePixelsPerUnit);
  sheet.add("fx/cellOutline", cellOutline(), kTilePixelsPerUnit);
}

}  // namespace art
