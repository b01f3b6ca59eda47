// Ground tiles: dirt and its grassy and snowy tops, stone and its ores, bedrock, sand, ice, water, lava.
// Every one repeats seamlessly: the noise wraps every 16 px and nothing is drawn along the edges.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/art_parts.hpp"

namespace art {
namespace {

/// Picks one of the tones by a mix of blotchy and grainy noise.
Pixmap mottled(const std::vector<uint32_t>& tones, int seed, float blotch, float grain, float scale = 4.0f) {
  Pixmap p(kTile, kTile);
  int period = int(kTile / scale);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      float v = blotch * smoothNoise(x / scale, y / scale, period, seed) + grain * noise(x, y, seed + 7);
      v /= (blotch + grain);
      int i = std::clamp(int(v * tones.size()), 0, int(tones.size()) - 1);
      p.set(x, y, tones[size_t(i)]);
    }
  return p;
}

Pixmap dirt() {
  Pixmap p = mottled({rgba(96, 66, 44), rgba(116, 81, 55), rgba(134, 95, 65), rgba(134, 95, 65), rgba(150, 108, 75)},
                     11, 0.55f, 0.45f);
  // Two small pebbles, lit from the top-left, with their shadow in the soil.
  const int pebbles[][3] = {{3, 5, 2}, {11, 11, 1}};
  for (auto& q : pebbles) {
    fillRect(p, q[0], q[1], q[2], 1, rgba(150, 128, 104));
    fillRect(p, q[0], q[1] + 1, q[2] + 1, 1, rgba(124, 102, 82));
    fillRect(p, q[0] + 1, q[1] + 2, q[2], 1, rgba(84, 58, 40));
  }
  // Dark root fibres.
  line(p, 7, 2, 9, 3, rgba(88, 60, 40));
  line(p, 13, 6, 14, 8, rgba(88, 60, 40));
  line(p, 4, 13, 6, 12, rgba(88, 60, 40));
  return p;
}

/// Dirt with a cover on top whose lower edge hangs down unevenly (grass, snow).
Pixmap coveredDirt(const Ramp& cover, int seed) {
  Pixmap p = dirt();
  for (int x = 0; x < kTile; ++x) {
    int depth = 4 + (noise(x, 0, seed) > 0.5f) + (noise(x, 1, seed) > 0.75f) + (x % 5 == 2 ? 1 : 0);
    for (int y = 0; y < depth; ++y) {
      uint32_t c = cover.mid;
      if (y == 0) c = noise(x, y, seed + 3) > 0.3f ? cover.light : cover.high;
      else if (noise(x, y, seed + 5) > 0.78f) c = cover.light;
      else if (noise(x, y, seed + 6) > 0.8f) c = cover.dark;
      p.set(x, y, c);
    }
    p.set(x, depth, cover.dark);  // the shadow the cover throws on the dirt
    if (noise(x, 9, seed) > 0.6f) p.set(x, depth + 1, shade(p.at(x, depth + 1), 0.82f));
  }
  return p;
}

Pixmap stone() {
  Pixmap p = mottled({rgba(104, 104, 106), rgba(120, 120, 122), rgba(130, 130, 132), rgba(130, 130, 132),
                      rgba(144, 144, 146)},
                     23, 0.6f, 0.4f);
  // Short dark cracks with a light lip above them give the rock some depth.
  const int cracks[][4] = {{2, 3, 5, 4}, {9, 7, 12, 6}, {4, 12, 6, 13}, {12, 13, 14, 14}};
  for (auto& c : cracks) {
    line(p, c[0], c[1], c[2], c[3], rgba(92, 92, 96));
    p.set(c[0], c[1] - 1, rgba(156, 156, 158));
  }
  return p;
}

struct OreLook {
  uint32_t high, mid, dark;
  /// A rim round each nugget, darker than the rock (0: only a shade below it), for ores whose colour
  /// alone is close to the stone's.
  uint32_t rim = 0;
};

/// Stone with clusters of coloured specks, each lit on its top-left pixel.
Pixmap ore(const OreLook& look, const std::vector<std::pair<int, int>>& clusters, int shapeSeed) {
  Pixmap p = stone();
  // Each nugget: a small blob, 'h' highlight, 'm' body, 'd' shade; a dark rim in the rock below-right.
  static const char* shapes[3][3] = {{".hm.", "hmmd", ".md."}, {"hm.", "mmd", "md."}, {".hh.", "hmmd", "mmd."}};
  int i = shapeSeed;
  for (auto [cx, cy] : clusters) {
    const auto& shape = shapes[i++ % 3];
    for (int y = 0; y < 3; ++y)
      for (int x = 0; shape[y][x]; ++x) {
        char k = shape[y][x];
        if (k == '.') continue;
        p.set(cx + x, cy + y, k == 'h' ? look.high : (k == 'm' ? look.mid : look.dark));
        if ((y == 2 || shape[y + 1][x] == '.') && alpha(p.at(cx + x, cy + y + 1)) != 0)
          p.set(cx + x, cy + y + 1, rgba(90, 90, 94));
      }
  }
  return p;
}

/// Stone with large nuggets, each ringed by a dark rim, so that the ore reads at a glance against the rock
/// by its shape as well as by its colour.
Pixmap rimmedOre(const OreLook& look, const std::vector<std::pair<int, int>>& nuggets) {
  Pixmap p = stone();
  static const char* shapes[2][4] = {{".hm.", "hmmd", "mmdd", ".dd."}, {"hhm.", "hmmd", ".mdd", "..d."}};
  int n = 0;
  for (auto [cx, cy] : nuggets) {
    const auto& shape = shapes[n++ % 2];
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < 4 && y < 4 && shape[y][x] != '.'; };
    for (int y = -1; y <= 4; ++y)
      for (int x = -1; x <= 4; ++x) {
        if (inside(x, y)) {
          char k = shape[y][x];
          p.set(cx + x, cy + y, k == 'h' ? look.high : (k == 'm' ? look.mid : look.dark));
        } else if (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1)) {
          p.set(cx + x, cy + y, look.rim);
        }
      }
  }
  return p;
}

Pixmap bedrock() {
  return mottled({rgba(28, 28, 30), rgba(52, 52, 54), rgba(84, 84, 86), rgba(120, 120, 122), rgba(150, 150, 152)},
                 31, 0.5f, 0.5f, 2.0f);
}

/// Loose grains: pale yellow, speckled darker and lighter grain by grain, with no layers (sandstone,
/// its crafted block, is the banded, warmer one).
Pixmap sand() {
  Pixmap p = mottled({rgba(210, 194, 136), rgba(222, 208, 152), rgba(222, 208, 152), rgba(232, 220, 168)}, 41, 0.4f,
                     0.6f);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      float g = noise(x, y, 43);
      if (g > 0.92f) p.set(x, y, rgba(176, 152, 96));
      else if (g < 0.05f) p.set(x, y, rgba(248, 242, 206));
      else if (g > 0.88f) p.set(x, y, rgba(196, 176, 118));
    }
  return p;
}

Pixmap ice() {
  Pixmap p(kTile, kTile);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      float v = smoothNoise(x / 4.0f, y / 4.0f, 4, 51);
      p.set(x, y, v > 0.55f ? rgba(172, 210, 248, 225) : rgba(150, 192, 240, 225));
    }
  // Diagonal glints and a frosty crack.
  for (int k = 0; k < 4; ++k) {
    p.set(3 + k, 5 - k, rgba(228, 242, 255, 240));
    p.set(10 + k, 14 - k, rgba(228, 242, 255, 240));
  }
  p.set(12, 3, rgba(240, 250, 255, 240));
  line(p, 5, 9, 8, 12, rgba(120, 166, 222, 230));
  line(p, 8, 12, 8, 14, rgba(120, 166, 222, 230));
  return p;
}

Pixmap water() {
  Pixmap p(kTile, kTile, rgba(44, 94, 214, 150));
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      float v = smoothNoise(x / 4.0f, y / 2.0f, 4, 61);
      if (v > 0.7f) p.set(x, y, rgba(70, 124, 232, 160));
      else if (v < 0.2f) p.set(x, y, rgba(36, 80, 196, 160));
    }
  // Short ripple dashes.
  const int dashes[][3] = {{2, 3, 3}, {10, 6, 4}, {5, 11, 3}, {12, 13, 2}};
  for (auto& d : dashes)
    for (int k = 0; k < d[2]; ++k) p.set(d[0] + k, d[1], rgba(130, 176, 246, 175));
  return p;
}

Pixmap lava() {
  Pixmap p(kTile, kTile);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      float v = 0.7f * smoothNoise(x / 4.0f, y / 4.0f, 4, 71) + 0.3f * smoothNoise(x / 2.0f, y / 2.0f, 8, 72);
      uint32_t c = rgba(226, 92, 18);
      if (v > 0.72f) c = rgba(255, 236, 120);
      else if (v > 0.6f) c = rgba(255, 184, 40);
      else if (v > 0.45f) c = rgba(246, 130, 24);
      else if (v < 0.22f) c = rgba(168, 40, 10);
      p.set(x, y, c);
    }
  return p;
}

}  // namespace

void addTerrainTiles(SpriteSheet& sheet) {
  addTile(sheet, "dirt", dirt());
  addTile(sheet, "grass", coveredDirt({rgba(62, 122, 38), rgba(88, 156, 50), rgba(112, 182, 64), rgba(146, 206, 88)}, 5));
  addTile(sheet, "grassSnow",
          coveredDirt({rgba(180, 196, 216), rgba(226, 236, 246), rgba(244, 248, 255), rgba(255, 255, 255)}, 9));
  addTile(sheet, "stone", stone());
  addTile(sheet, "coal", ore({rgba(70, 70, 74), rgba(34, 34, 36), rgba(18, 18, 20)},
                             {{1, 2}, {9, 1}, {6, 7}, {11, 10}, {2, 12}}, 0));
  // Rust-orange nuggets in dark rims: neither the grey rock nor gold's yellow.
  addTile(sheet, "iron", rimmedOre({rgba(252, 216, 178), rgba(226, 146, 92), rgba(164, 88, 50), rgba(62, 44, 36)},
                                   {{2, 1}, {10, 3}, {3, 9}, {10, 10}}));
  addTile(sheet, "gold", ore({rgba(255, 252, 170), rgba(250, 212, 52), rgba(196, 140, 20)},
                             {{2, 3}, {10, 1}, {8, 7}, {1, 11}, {11, 12}}, 2));
  addTile(sheet, "diamond", ore({rgba(220, 255, 252), rgba(92, 230, 222), rgba(26, 150, 150)},
                                {{3, 2}, {11, 3}, {8, 9}, {1, 11}}, 2));
  addTile(sheet, "bedrock", bedrock());
  addTile(sheet, "sand", sand());
  addTile(sheet, "ice", ice());
  addTile(sheet, "water", water());
  addTile(sheet, "lava", lava());
}

}  // namespace art
