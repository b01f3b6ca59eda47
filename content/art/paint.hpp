#pragma once
// Small pixel-art toolkit shared by the art files: colour arithmetic, a coordinate hash for
// repeatable texture noise, and shape primitives that write straight into a Pixmap.
#include <cstddef>  // pixmap.hpp uses size_t
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/pixmap.hpp"

namespace art {

inline int red(uint32_t c) { return int((c >> 16) & 255); }
inline int green(uint32_t c) { return int((c >> 8) & 255); }
inline int blue(uint32_t c) { return int(c & 255); }
inline int alpha(uint32_t c) { return int(c >> 24); }

/// Three to four tones of one material, lit from the top-left.
struct Ramp {
  uint32_t dark, mid, light, high;
};

/// Scales the colour channels by `f` (alpha kept): 0.7 is a shadow, 1.2 a highlight.
uint32_t shade(uint32_t c, float f);
/// Linear mix from a (t = 0) to b (t = 1), alpha included.
uint32_t mix(uint32_t a, uint32_t b, float t);
uint32_t withAlpha(uint32_t c, int a);

/// Repeatable noise in [0, 1) for a pixel and a seed: the same tile comes out every start.
float noise(int x, int y, int seed);
/// Smooth value noise in [0, 1) that wraps every `period` pixels, so a 16 px tile repeats seamlessly.
float smoothNoise(float x, float y, int period, int seed);

/// Alpha-blends `c` over the pixel (outside the picture: ignored).
void blend(Pixmap& p, int x, int y, uint32_t c);
void fillRect(Pixmap& p, int x, int y, int w, int h, uint32_t c);
/// A one-pixel line from (x0, y0) to (x1, y1), both ends included.
void line(Pixmap& p, int x0, int y0, int x1, int y1, uint32_t c);
/// A capsule: every pixel whose centre lies within `radius` of the segment (pixel coordinates).
void stroke(Pixmap& p, float x0, float y0, float x1, float y1, float radius, uint32_t c);
/// A filled disc or ellipse, pixel centres tested against the shape.
void disc(Pixmap& p, float cx, float cy, float r, uint32_t c);
void ellipse(Pixmap& p, float cx, float cy, float rx, float ry, uint32_t c);

/// An ellipse shaded as a ball lit from the top-left with the ramp's four tones; `taperTop` narrows
/// its upper half (an egg).
void shadedEllipse(Pixmap& p, float cx, float cy, float rx, float ry, const Ramp& r, float taperTop = 0);

/// Adds a 1 px outline of colour `c` on transparent pixels that touch an opaque one (4-neighbours).
void outline(Pixmap& p, uint32_t c);
/// Copies `src` onto `dst` at (x, y) with alpha blending.
void blit(Pixmap& dst, const Pixmap& src, int x, int y);
Pixmap flippedX(const Pixmap& p);
/// A copy whose pixels are mixed `amount` (0..1) of the way towards `towards`, alpha kept: a flash.
Pixmap washed(const Pixmap& p, uint32_t towards, float amount);
/// A copy with transparent margins added (or cut, for negative values).
Pixmap padded(const Pixmap& p, int left, int top, int right, int bottom);
/// Nearest-neighbour resize.
Pixmap scaled(const Pixmap& p, int w, int h);

/// A picture drawn as text: one string per row, one character per pixel, looked up in `palette`;
/// characters not in the palette (use '.') stay transparent. Rows may differ in length.
Pixmap pixelArt(std::initializer_list<std::string_view> rows, std::initializer_list<std::pair<char, uint32_t>> palette);
/// The same, drawn onto `p` at (x, y) with alpha blending.
void drawPixelArt(Pixmap& p, int x, int y, std::initializer_list<std::string_view> rows,
                  std::initializer_list<std::pair<char, uint32_t>> palette);



}  // namespace art
