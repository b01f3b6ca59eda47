/*
 * Does colour arithmetic on packed 32-bit pixels, with alpha in the top byte, and rasterises
 * shapes into a Pixmap. The shape functions overwrite through set, so a translucent or clear
 * colour replaces what was there, while blit and drawPixelArt go through blend and mix with it.
 * Functions that return a Pixmap build a new one and leave their argument alone. The noise depends
 * on nothing but coordinates and seed, so no state is kept between calls.
 */
#include "content/art/paint.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
// Clamping keeps a channel from spilling into its neighbour: shading a red of 200 by 1.4 gives
// 280, stored as 255.
int clampByte(float v) { return std::clamp(int(std::lround(v)), 0, 255); }
}  // namespace

uint32_t shade(uint32_t c, float f) {
  return rgba(clampByte(red(c) * f), clampByte(green(c) * f), clampByte(blue(c) * f), alpha(c));
}

uint32_t mix(uint32_t a, uint32_t b, float t) {
  auto m = [t](int x, int y) { return clampByte(x + (y - x) * t); };
  return rgba(m(red(a), red(b)), m(green(a), green(b)), m(blue(a), blue(b)), m(alpha(a), alpha(b)));
}

uint32_t withAlpha(uint32_t c, int a) { return (c & 0x00FFFFFFu) | (uint32_t(std::clamp(a, 0, 255)) << 24); }

float noise(int x, int y, int seed) {
  // Unsigned arithmetic lets negative coordinates and overflow wrap modulo 2^32, which is well
  // defined.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // A float holds 24 bits exactly, so the largest quotient, 16777215 / 16777216, stays below 1.
  return float(h & 0xFFFFFF) / float(0x1000000);
}

float smoothNoise(float x, float y, int period, int seed) {
  // The remainder keeps the sign of v, hence the second step: with period 4, -1 becomes 3 and 4
  // becomes 0, which joins the last cell to the first.
  auto wrap = [period](int v) { return ((v % period) + period) % period; };
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // Eases the fraction so the slope is zero at lattice points and cells meet without creases: 0.25
  // becomes 0.15625.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = noise(wrap(x0), wrap(y0), seed), b = noise(wrap(x0 + 1), wrap(y0), seed);
  float c = noise(wrap(x0), wrap(y0 + 1), seed), d = noise(wrap(x0 + 1), wrap(y0 + 1), seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

void blend(Pixmap& p, int x, int y, uint32_t c) {
  if (!p.inside(x, y)) return;
  int sa = alpha(c);
  if (sa == 255) return p.set(x, y, c);
  if (sa == 0) return;
  uint32_t d = p.at(x, y);
  float a = sa / 255.0f, da = alpha(d) / 255.0f;
  float oa = a + da * (1 - a);
  if (oa <= 0) return;
  // Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha. Over a
  // clear pixel da is 0 and the source colour comes through unchanged.
  auto ch = [&](int s, int t) { return clampByte((s * a + t * da * (1 - a)) / oa); };
  p.set(x, y, rgba(ch(red(c), red(d)), ch(green(c), green(d)), ch(blue(c), blue(d)), clampByte(oa * 255)));
}

void fillRect(Pixmap& p, int x, int y, int w, int h, uint32_t c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) p.set(xx, yy, c);
}

void line(Pixmap& p, int x0, int y0, int x1, int y1, uint32_t c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    p.set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use this one value, so a step can move in x and y together. From (7,2) to (9,3)
    // err starts at 1 and the pixels are (7,2), (8,3), (9,3).
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void stroke(Pixmap& p, float x0, float y0, float x1, float y1, float radius, uint32_t c) {
  int minX = int(std::floor(std::min(x0, x1) - radius - 1)), maxX = int(std::ceil(std::max(x0, x1) + radius + 1));
  int minY = int(std::floor(std::min(y0, y1) - radius - 1)), maxY = int(std::ceil(std::max(y0, y1) + radius + 1));
  float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Projects the pixel centre onto the segment. The clamp rounds the ends, and a zero-length
      // segment draws a disc instead of dividing by zero.
      float t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f) : 0.0f;
      float dx = px - t * vx, dy = py - t * vy;
      if (dx * dx + dy * dy <= radius * radius) p.set(x, y, c);
    }
}

void ellipse(Pixmap& p, float cx, float cy, float rx, float ry, uint32_t c) {
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) p.set(x, y, c);
    }
}

void disc(Pixmap& p, float cx, float cy, float r, uint32_t c) { ellipse(p, cx, cy, r, r, c); }

void shadedEllipse(Pixmap& p, float cx, float cy, float rx, float ry, const Ramp& r, float taperTop) {
  for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
    for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
      float ny = (y + 0.5f - cy) / ry;
      // Above the centre ny is negative and the half-width shrinks: with taperTop 0.3 and ny -0.5
      // it is 0.85 of rx.
      float nx = (x + 0.5f - cx) / (rx * (1 - taperTop * std::max(0.0f, -ny)));
      float d = nx * nx + ny * ny;
      if (d > 1) continue;
      // The last term lifts the middle. The centre scores 0.35 (light), nx = ny = -0.5 scores
      // 0.875 (high), and +0.5 scores -0.525 (dark).
      float light = -(nx * 0.62f + ny * 0.78f) + 0.35f * (1 - d);
      p.set(x, y, light > 0.62f ? r.high : light > 0.12f ? r.light : light > -0.42f ? r.mid : r.dark);
    }
}

void outline(Pixmap& p, uint32_t c) {
  // Neighbours are read from a copy; otherwise fresh outline pixels would count as opaque and the
  // outline would spread along the scan.
  Pixmap src = p;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      if (alpha(src.at(x, y)) > 40) continue;
      if (alpha(src.at(x - 1, y)) > 40 || alpha(src.at(x + 1, y)) > 40 || alpha(src.at(x, y - 1)) > 40 ||
          alpha(src.at(x, y + 1)) > 40)
        p.set(x, y, c);
    }
}

void blit(Pixmap& dst, const Pixmap& src, int x, int y) {
  for (int sy = 0; sy < src.h; ++sy)
    for (int sx = 0; sx < src.w; ++sx) blend(dst, x + sx, y + sy, src.at(sx, sy));
}

Pixmap flippedX(const Pixmap& p) {
  Pixmap out(p.w, p.h);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) out.set(p.w - 1 - x, y, p.at(x, y));
  return out;
}

Pixmap washed(const Pixmap& p, uint32_t towards, float amount) {
  Pixmap out = p;
  // Hides the namespace's mix and does not clamp, so amount must stay within 0..1 for results to
  // stay within a byte.
  auto mix = [amount](uint32_t from, uint32_t to, int shift) {
    float a = float((from >> shift) & 255), b = float((to >> shift) & 255);
    return int(std::lround(a + (b - a) * amount));
  };
  for (uint32_t& c : out.px) c = rgba(mix(c, towards, 16), mix(c, towards, 8), mix(c, towards, 0), int(c >> 24));
  return out;
}

Pixmap padded(const Pixmap& p, int left, int top, int right, int bottom) {
  Pixmap out(std::max(0, p.w + left + right), std::max(0, p.h + top + bottom));
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) out.set(x + left, y + top, p.at(x, y));
  return out;
}

Pixmap scaled(const Pixmap& p, int w, int h) {
  Pixmap out(w, h);
  if (p.w == 0 || p.h == 0) return out;
  // Integer division picks the source pixel: going from 10 to 20 wide, column 7 reads column 3.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.set(x, y, p.at(x * p.w / w, y * p.h / h));
  return out;
}

void drawPixelArt(Pixmap& p, int x, int y, std::initializer_list<std::string_view> rows,
                  std::initializer_list<std::pair<char, uint32_t>> palette) {
  int row = 0;
  for (std::string_view r : rows) {
    for (size_t col = 0; col < r.size(); ++col)
      for (auto& [key, color] : palette)
        if (key == r[col]) {
          blend(p, x + int(col), y + row, color);
          // The first palette entry with a matching key wins.
          break;
        }
    ++row;
  }
}

Pixmap pixelArt(std::initializer_list<std::string_view> rows, std::initializer_list<std::pair<char, uint32_t>> palette) {
  int w = 0;
  // The longest row sets the width; shorter rows leave their right end clear.
  for (std::string_view r : rows) w = std::max(w, int(r.size()));
  Pixmap p(w, int(rows.size()));
  drawPixelArt(p, 0, 0, rows, palette);
  return p;
}

}  // namespace art
