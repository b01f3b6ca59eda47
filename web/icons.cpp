// blockstrip_icons: draws the page's icons from the game's own art (a grass block and a stone pickaxe on
// the menu's sky), for the manifest and the home screen. Built for the browser and run by Node at build
// time (web/CMakeLists.txt): blockstrip_icons FOLDER writes FOLDER/icon-192.png and FOLDER/icon-512.png.
#include <algorithm>
#include <cstdio>
#include <string>

#include "content/art/art.hpp"
#include "engine/backend.hpp"
#include "engine/pixmap.hpp"
#include "engine/sprite.hpp"

namespace {
constexpr uint32_t kSky = rgba(115, 179, 242);  // the menu's sky

uint32_t over(uint32_t back, uint32_t front) {
  const uint32_t a = front >> 24;
  if (a == 255) return front;
  if (a == 0) return back;
  auto mix = [a](uint32_t b, uint32_t f) { return (f * a + b * (255 - a)) / 255; };
  const uint32_t r = mix((back >> 16) & 255, (front >> 16) & 255), g = mix((back >> 8) & 255, (front >> 8) & 255),
                 b = mix(back & 255, front & 255);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

/// Draws `picture` scaled up by a whole `scale` (nearest, as the game draws its pixel art) at x, y.
void stamp(Pixmap& into, const Pixmap& picture, int x, int y, int scale) {
  for (int py = 0; py < picture.h * scale; ++py)
    for (int px = 0; px < picture.w * scale; ++px) {
      const int tx = x + px, ty = y + py;
      if (into.inside(tx, ty)) into.set(tx, ty, over(into.at(tx, ty), picture.at(px / scale, py / scale)));
    }
}

Pixmap icon(const SpriteSheet& sheet, int size) {
  Pixmap p(size, size, kSky);
  const Pixmap& block = sheet.info(sheet.find("block/grass")).pixels;
  const Pixmap& pickaxe = sheet.info(sheet.find("item/stonePickaxe")).pixels;
  // The block fills about 60 % of the icon (inside the round mask a home screen may cut), the pickaxe
  // leans on its top right corner.
  const int scale = std::max(1, size * 6 / 10 / std::max(1, block.w));
  const int bw = block.w * scale, bh = block.h * scale;
  const int bx = (size - bw) / 2 - size / 20, by = (size - bh) / 2 + size / 14;
  stamp(p, block, bx, by, scale);
  const int pscale = std::max(1, scale * 2 / 3);
  stamp(p, pickaxe, bx + bw - pickaxe.w * pscale * 2 / 3, by - pickaxe.h * pscale / 3, pscale);
  return p;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: blockstrip_icons FOLDER\n");
    return 2;
  }
  SpriteSheet& sheet = SpriteSheet::global();
  drawGameArt(sheet);
  for (int size : {192, 512})
    if (!savePng(icon(sheet, size), std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png")) return 1;
  return 0;
}
