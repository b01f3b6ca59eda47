/*
 * Shrinks by box averaging: each output pixel maps back to a block of source pixels, whose four
 * 8-bit channels are summed apart and divided by the block's size.
 */
#include "engine/picture_fit.hpp"

#include <algorithm>
#include <cstdint>

Pixmap fitWithin(Pixmap p, int side) {
  if (side <= 0 || (p.w <= side && p.h <= side)) return p;
  float factor = float(std::max(p.w, p.h)) / float(side);
  // A 1000x2 picture with side 100 has factor 10; its height truncates to 0 and is raised to 1.
  int w = std::max(1, int(float(p.w) / factor)), h = std::max(1, int(float(p.h) / factor));
  Pixmap out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Neighbouring blocks share an edge, so none overlap: 5 columns into 2 gives 0-1 and 2-4.
      int x0 = x * p.w / w, x1 = std::max(x0 + 1, (x + 1) * p.w / w);
      int y0 = y * p.h / h, y1 = std::max(y0 + 1, (y + 1) * p.h / h);
      uint64_t sum[4] = {};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          uint32_t c = p.px[size_t(sy) * size_t(p.w) + size_t(sx)];
          for (int k = 0; k < 4; ++k) sum[k] += (c >> (8 * k)) & 0xFF;
        }
      uint64_t n = uint64_t(x1 - x0) * uint64_t(y1 - y0);
      uint32_t c = 0;
      for (int k = 0; k < 4; ++k) c |= uint32_t(sum[k] / n) << (8 * k);
      out.px[size_t(y) * size_t(w) + size_t(x)] = c;
    }
  return out;
}
