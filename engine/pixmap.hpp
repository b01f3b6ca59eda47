#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

/// A picture in memory: `w` x `h` pixels, row by row from the top, each 0xAARRGGBB.
struct Pixmap {
  int w = 0, h = 0;
  std::vector<uint32_t> px;

  Pixmap() = default;
  Pixmap(int width, int height, uint32_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  uint32_t at(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : 0; }
  void set(int x, int y, uint32_t c) {
    if (inside(x, y)) px[size_t(y) * w + x] = c;
  }
};

/// 0xAARRGGBB from components.
constexpr uint32_t rgba(int r, int g, int b, int a = 255) {
  return (uint32_t(a & 255) << 24) | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}
