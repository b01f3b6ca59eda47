// Crafted full blocks: planks, cobblestone, stone bricks, bricks, metal blocks, wool, sponge, hay,
// sandstone and glass. Patterns repeat on 16 px so that walls of them join without seams.
#include <algorithm>
#include <cmath>

#include "content/art/art_parts.hpp"

namespace art {

Pixmap plankTile(const Ramp& wood, int seed) {
  Pixmap p(kTile, kTile);
  const int joints[4] = {5, 12, 2, 9};
  for (int plank = 0; plank < 4; ++plank) {
    int y0 = plank * 4;
    for (int x = 0; x < kTile; ++x) {
      p.set(x, y0, wood.light);
      for (int y = y0 + 1; y < y0 + 3; ++y) {
        float g = noise(x / 3, y + plank * 7, seed);  // grain runs along the plank in 3 px streaks
        p.set(x, y, g > 0.72f ? shade(wood.mid, 0.88f) : (g < 0.12f ? shade(wood.mid, 1.07f) : wood.mid));
      }
      p.set(x, y0 + 3, wood.dark);
    }
    int j = joints[plank];
    for (int y = y0; y < y0 + 3; ++y) p.set(j, y, wood.dark);
    for (int y = y0 + 1; y < y0 + 3; ++y) p.set(j + 1, y, wood.light);
  }
  return p;
}

Pixmap cobbleTile(int seed) {
  // Wrapped Voronoi cells: each stone lit towards its top-left, mortar where two cells meet.
  const float seeds[][2] = {{2.5f, 2.5f}, {9.5f, 1.5f}, {14.5f, 6.5f}, {6.0f, 7.5f}, {1.5f, 11.5f},
                            {10.5f, 11.0f}, {5.5f, 14.5f}, {14.0f, 14.5f}};
  constexpr int n = int(std::size(seeds));
  const uint32_t tones[] = {rgba(122, 122, 124), rgba(136, 136, 138), rgba(112, 112, 114), rgba(128, 128, 130)};
  Pixmap p(kTile, kTile);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      float best = 1e9f, second = 1e9f, bdx = 0, bdy = 0;
      int bi = 0;
      for (int i = 0; i < n; ++i) {
        float dx = x + 0.5f - seeds[i][0], dy = y + 0.5f - seeds[i][1];
        dx -= kTile * std::round(dx / kTile);
        dy -= kTile * std::round(dy / kTile);
        float d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
          second = best;
          best = d;
          bi = i;
          bdx = dx;
          bdy = dy;
        } else if (d < second) {
          second = d;
        }
      }
      uint32_t c;
      if (second - best < 1.1f) c = rgba(70, 70, 74);
      else if (second - best < 2.0f && bdx + bdy > 0) c = shade(tones[(bi + seed) % 4], 0.8f);
      else if (bdx + bdy < -2.5f) c = shade(tones[(bi + seed) % 4], 1.18f);
      else c = tones[(bi + seed) % 4];
      if (noise(x, y, seed) > 0.9f) c = shade(c, 0.92f);
      p.set(x, y, c);
    }
  return p;
}

namespace {

/// A rectangle lit from the top-left: light top and left edges, dark bottom and right.
void bevel(Pixmap& p, int x, int y, int w, int h, const Ramp& r) {
  fillRect(p, x, y, w, h, r.mid);
  fillRect(p, x, y, w, 1, r.light);
  fillRect(p, x, y, 1, h, r.light);
  fillRect(p, x, y + h - 1, w, 1, r.dark);
  fillRect(p, x + w - 1, y, 1, h, r.dark);
}

/// Rows of bricks with mortar, every other row offset by half a brick.
Pixmap brickWall(int rowHeight, int brickWidth, const uint32_t* tones, int toneCount, uint32_t mortar, int seed) {
  Pixmap p(kTile, kTile, mortar);
  for (int row = 0; row * rowHeight < kTile; ++row) {
    int offset = (row % 2) * (brickWidth / 2);
    for (int b = -1; b * brickWidth < kTile; ++b) {
      int x0 = b * brickWidth + offset;
      uint32_t c = tones[size_t(int(noise(b + 3, row, seed) * toneCount))];
      for (int y = row * rowHeight; y < row * rowHeight + rowHeight - 1; ++y)
        for (int x = x0; x < x0 + brickWidth - 1; ++x) {
          int wx = ((x % kTile) + kTile) % kTile;
          uint32_t t = c;
          if (y == row * rowHeight) t = shade(c, 1.14f);
          else if (y == row * rowHeight + rowHeight - 2) t = shade(c, 0.86f);
          if (noise(wx, y, seed + 1) > 0.88f) t = shade(t, 0.9f);
          p.set(wx, y, t);
        }
    }
  }
  return p;
}

}  // namespace

Pixmap stoneBrickTile() {
  Ramp r{rgba(92, 92, 96), rgba(134, 134, 138), rgba(162, 162, 166), rgba(180, 180, 184)};
  Pixmap p(kTile, kTile, r.dark);
  // Top row two bricks, bottom row two bricks offset by a quarter; 1 px mortar.
  bevel(p, 0, 0, 8, 8, r);
  bevel(p, 8, 0, 8, 8, r);
  bevel(p, 12, 8, 8, 8, r);
  bevel(p, -4, 8, 8, 8, r);
  bevel(p, 4, 8, 8, 8, r);
  for (int x = 0; x < 4; ++x) p.set(x, 8, r.light);  // the wrapped brick's top edge
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x)
      if (p.at(x, y) == r.mid && noise(x, y, 81) > 0.8f) p.set(x, y, shade(r.mid, 0.94f));
  // A hairline crack in one brick.
  line(p, 9, 3, 11, 5, shade(r.dark, 1.1f));
  return p;
}

namespace {

/// A solid metal or gem block: bevelled border, inner panel, diagonal shine.
Pixmap metalBlock(const Ramp& r, bool facets) {
  Pixmap p(kTile, kTile);
  bevel(p, 0, 0, kTile, kTile, {r.dark, r.mid, r.high, r.dark});
  fillRect(p, 1, 1, 14, 1, r.light);
  fillRect(p, 1, 1, 1, 14, r.light);
  // Inner panel, sunk: dark on its top-left, light on its bottom-right.
  fillRect(p, 3, 3, 10, 1, r.dark);
  fillRect(p, 3, 3, 1, 10, r.dark);
  fillRect(p, 3, 12, 10, 1, r.light);
  fillRect(p, 12, 3, 1, 10, r.light);
  for (int k = 0; k < 3; ++k) p.set(5 + k, 7 - k, r.high);
  p.set(9, 10, r.light);
  p.set(10, 9, r.light);
  if (facets) {
    line(p, 4, 4, 11, 11, shade(r.mid, 0.85f));
    line(p, 11, 4, 4, 11, shade(r.mid, 0.85f));
    p.set(7, 5, r.high);
    p.set(5, 7, r.high);
  }
  p.set(0, 0, r.dark);
  return p;
}

Pixmap wool() {
  Pixmap p(kTile, kTile);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      float v = smoothNoise(x / 2.0f, y / 2.0f, 8, 91);
      p.set(x, y, v > 0.62f ? rgba(248, 248, 246) : (v < 0.3f ? rgba(212, 212, 208) : rgba(232, 232, 229)));
    }
  // Curly fibres: small dark arcs with a light top.
  const int curls[][2] = {{2, 3}, {9, 1}, {12, 7}, {5, 9}, {1, 13}, {10, 13}};
  for (auto& c : curls) {
    p.set(c[0], c[1], rgba(200, 200, 196));
    p.set(c[0] + 1, c[1] + 1, rgba(196, 196, 192));
    p.set(c[0] + 2, c[1], rgba(200, 200, 196));
    p.set(c[0] + 1, c[1] - 1, rgba(255, 255, 255));
  }
  return p;
}

Pixmap sponge() {
  Pixmap p(kTile, kTile);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x)
      p.set(x, y, smoothNoise(x / 4.0f, y / 4.0f, 4, 95) > 0.5f ? rgba(214, 206, 82) : rgba(200, 190, 70));
  // Pores: dark pits, lit on their lower rim.
  const int pores[][3] = {{2, 2, 2}, {8, 1, 1}, {12, 3, 2}, {5, 6, 1}, {10, 8, 2}, {1, 9, 1},
                          {6, 11, 2}, {13, 12, 1}, {3, 14, 1}, {11, 14, 1}, {14, 8, 1}};
  for (auto& q : pores) {
    fillRect(p, q[0], q[1], q[2], q[2], rgba(142, 130, 36));
    fillRect(p, q[0], q[1] + q[2], q[2], 1, rgba(232, 226, 120));
  }
  return p;
}

Pixmap hay() {
  Pixmap p(kTile, kTile);
  for (int x = 0; x < kTile; ++x)
    for (int y = 0; y < kTile; ++y) {
      float v = noise(x, y / 3, 101);  // straws run up and down in 3 px lengths
      uint32_t c = v > 0.75f ? rgba(236, 204, 86) : (v < 0.25f ? rgba(186, 148, 44) : rgba(214, 178, 60));
      p.set(x, y, c);
    }
  // Two bindings round the bale.
  for (int band : {3, 11}) {
    fillRect(p, 0, band, kTile, 1, rgba(150, 84, 36));
    fillRect(p, 0, band + 1, kTile, 1, rgba(112, 58, 24));
  }
  return p;
}

/// Sandstone's warm ochre, deeper than loose sand's pale yellow.
Ramp sandstoneRamp() { return {rgba(160, 110, 62), rgba(212, 164, 104), rgba(232, 192, 134), rgba(244, 212, 160)}; }

/// Layered rock: a smooth light cap, then strata of different tones parted by thin dark seams that wave a
/// little (the waves wrap every 16 px, so walls join).
Pixmap sandstone() {
  Ramp r = sandstoneRamp();
  const uint32_t strata[] = {r.high, r.light, r.mid, shade(r.mid, 0.9f)};
  Pixmap p(kTile, kTile);
  for (int x = 0; x < kTile; ++x) {
    int wave = int(std::lround(std::sin(float(x) * 6.2831853f / 8) * 0.7f));
    const int seams[] = {4, 8 + wave, 12};  // each stratum's lower edge
    for (int y = 0; y < kTile; ++y) {
      int layer = 0;
      bool seam = false, lip = false;
      for (int s : seams) {
        seam = seam || y == s;
        lip = lip || y == s + 1;
        layer += y > s;
      }
      uint32_t c = seam ? r.dark : strata[layer];
      if (lip) c = shade(c, 1.06f);  // the layer below a seam catches the light
      else if (!seam && noise(x, y, 113) > 0.86f) c = shade(c, 0.94f);
      p.set(x, y, c);
    }
  }
  return p;
}

Pixmap carvedSandstone() {
  Ramp r = sandstoneRamp();
  Pixmap p(kTile, kTile);
  bevel(p, 0, 0, kTile, kTile, r);
  bevel(p, 2, 2, 12, 12, {r.light, r.mid, r.dark, r.dark});  // inverted: a sunk field
  fillRect(p, 2, 2, 12, 1, r.dark);
  fillRect(p, 2, 2, 1, 12, r.dark);
  fillRect(p, 2, 13, 12, 1, r.light);
  fillRect(p, 13, 2, 1, 12, r.light);
  // A carved sun in the middle.
  disc(p, 8, 8, 2.6f, r.dark);
  disc(p, 7.6f, 7.6f, 1.4f, r.light);
  for (auto [dx, dy] : {std::pair{0, -4}, {0, 4}, {-4, 0}, {4, 0}}) {
    p.set(7 + (dx > 0) + dx / 4 * 3, 7 + (dy > 0) + dy / 4 * 3, r.dark);
    p.set(8 + dx / 4 * 3 - (dx < 0), 8 + dy / 4 * 3 - (dy < 0), r.dark);
  }
  return p;
}

Pixmap glass(uint32_t tint, uint32_t frame) {
  Pixmap p(kTile, kTile, withAlpha(tint, 80));
  for (int i = 0; i < kTile; ++i) {
    p.set(i, 0, frame);
    p.set(i, kTile - 1, shade(frame, 0.8f));
    p.set(0, i, frame);
    p.set(kTile - 1, i, shade(frame, 0.8f));
  }
  // Shine streaks.
  uint32_t shine = rgba(255, 255, 255, 170);
  for (int k = 0; k < 4; ++k) p.set(3 + k, 6 - k, shine);
  for (int k = 0; k < 2; ++k) p.set(3 + k, 9 - k, shine);
  for (int k = 0; k < 3; ++k) p.set(10 + k, 13 - k, withAlpha(shine, 120));
  return p;
}

}  // namespace

void addMaterialTiles(SpriteSheet& sheet) {
  addTile(sheet, "wood2", plankTile(oakWood(), 121));
  addTile(sheet, "cobblestone", cobbleTile(0));
  addTile(sheet, "stoneBlock", stoneBrickTile());
  const uint32_t reds[] = {rgba(150, 62, 46), rgba(164, 72, 52), rgba(138, 56, 42)};
  addTile(sheet, "brick", brickWall(4, 8, reds, 3, rgba(178, 168, 156), 131));
  addTile(sheet, "ironBlock", metalBlock({rgba(150, 150, 156), rgba(206, 206, 210), rgba(228, 228, 232), rgba(252, 252, 255)}, false));
  addTile(sheet, "goldBlock", metalBlock({rgba(196, 140, 24), rgba(246, 204, 54), rgba(255, 228, 100), rgba(255, 250, 190)}, false));
  addTile(sheet, "diamondBlock", metalBlock({rgba(30, 150, 150), rgba(94, 222, 214), rgba(150, 242, 236), rgba(230, 255, 254)}, true));
  addTile(sheet, "wool", wool());
  addTile(sheet, "sponge", sponge());
  addTile(sheet, "seno", hay());
  addTile(sheet, "sandBlock", sandstone());
  addTile(sheet, "sandBlock2", carvedSandstone());
  addTile(sheet, "glassBlue", glass(rgba(110, 170, 250), rgba(60, 110, 210, 230)));
  addTile(sheet, "glassRed", glass(rgba(240, 90, 90), rgba(180, 40, 40, 230)));
}

}  // namespace art
