// Furniture, doors, fences, ladders, stairs, devices: tiles with a shape (transparent around it)
// or a built front, all lit from the top-left with a dark outline where they meet the air.
#include <algorithm>

#include "content/art/art_parts.hpp"

namespace art {
namespace {

const uint32_t kOutline = rgba(40, 28, 18);
const uint32_t kIronDark = rgba(70, 70, 78), kIron = rgba(150, 150, 160), kIronLight = rgba(206, 206, 214);

/// Keeps only the pixels of `texture` inside the rectangle.
void copyRect(Pixmap& dst, const Pixmap& texture, int x, int y, int w, int h) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) dst.set(xx, yy, texture.at(xx, yy));
}

/// Light top-left rims and dark bottom-right rims on the outer edges of the opaque shape.
void rimLight(Pixmap& p, float lightF, float darkF) {
  Pixmap src = p;
  auto clear = [&](int x, int y) { return !src.inside(x, y) || alpha(src.at(x, y)) == 0; };
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      if (clear(x, y)) continue;
      if (clear(x + 1, y) || clear(x, y + 1)) p.set(x, y, shade(src.at(x, y), darkF));
      else if (clear(x - 1, y) || clear(x, y - 1)) p.set(x, y, shade(src.at(x, y), lightF));
    }
}

Pixmap chest() {
  Ramp w{rgba(118, 72, 30), rgba(170, 112, 50), rgba(196, 138, 66), rgba(222, 170, 98)};
  Pixmap p(kTile, kTile);
  fillRect(p, 1, 2, 14, 14, kOutline);
  fillRect(p, 2, 3, 12, 4, w.light);          // lid
  fillRect(p, 2, 3, 12, 1, w.high);
  fillRect(p, 2, 8, 12, 7, w.mid);            // body
  fillRect(p, 2, 8, 12, 1, w.light);
  fillRect(p, 13, 3, 1, 12, w.dark);          // shaded right side
  fillRect(p, 2, 11, 12, 1, shade(w.mid, 0.86f));  // plank seam
  fillRect(p, 2, 14, 12, 1, w.dark);
  // Iron corner bands.
  for (int x : {2, 12}) {
    fillRect(p, x, 3, 1, 12, kIronDark);
    p.set(x, 3, kIron);
  }
  // The latch across the lid's edge, with a keyhole.
  fillRect(p, 6, 6, 4, 5, kOutline);
  fillRect(p, 7, 6, 2, 4, rgba(232, 196, 80));
  p.set(7, 6, rgba(255, 236, 150));
  p.set(8, 8, kOutline);
  p.set(7, 9, rgba(176, 136, 40));
  p.set(8, 9, rgba(176, 136, 40));
  return p;
}

Pixmap craftingTable() {
  Ramp top{rgba(120, 84, 46), rgba(188, 148, 92), rgba(210, 172, 112), rgba(230, 196, 140)};
  Ramp side{rgba(70, 46, 24), rgba(128, 88, 50), rgba(150, 106, 62), rgba(170, 124, 76)};
  Pixmap p = plankTile(side, 141);
  // The work top, seen at a slight angle, with the crafting grid drawn on it.
  fillRect(p, 0, 0, kTile, 4, top.mid);
  fillRect(p, 0, 0, kTile, 1, top.high);
  for (int x = 1; x < kTile; x += 5) fillRect(p, x + 3, 1, 1, 2, top.dark);
  fillRect(p, 0, 3, kTile, 1, top.light);
  fillRect(p, 0, 4, kTile, 1, kOutline);
  // Legs at the corners.
  fillRect(p, 0, 5, 2, 11, side.dark);
  fillRect(p, 14, 5, 2, 11, side.dark);
  fillRect(p, 1, 5, 1, 11, side.light);
  // A hammer on the left, a saw on the right, hanging on the front.
  fillRect(p, 4, 6, 4, 2, kIron);
  fillRect(p, 4, 6, 4, 1, kIronLight);
  p.set(7, 7, kIronDark);
  fillRect(p, 5, 8, 1, 5, rgba(96, 60, 28));
  p.set(6, 8, rgba(150, 100, 50));
  for (int k = 0; k < 5; ++k) {
    fillRect(p, 9, 6 + k, 4 - k / 2, 1, k == 0 ? kIronLight : kIron);
    p.set(9, 6 + k, kIronLight);
  }
  for (int k = 0; k < 4; ++k) p.set(10 + k % 2 + (k / 2) * 2, 11, kIronDark);
  fillRect(p, 12, 11, 1, 3, rgba(96, 60, 28));
  return p;
}

Pixmap bookshelf() {
  Ramp w = oakWood();
  Pixmap p = plankTile(w, 151);
  const uint32_t books[] = {rgba(168, 46, 38), rgba(52, 82, 164), rgba(52, 126, 62), rgba(196, 164, 58),
                            rgba(118, 64, 136), rgba(140, 86, 44), rgba(60, 140, 150)};
  const int widths[] = {2, 1, 2, 2, 1, 2, 2, 2, 1, 2, 1};
  for (int shelf = 0; shelf < 2; ++shelf) {
    int y0 = 2 + shelf * 7, h = 5;
    fillRect(p, 1, y0, 14, h, rgba(52, 34, 20));  // the dark back of the shelf
    int x = 1, i = shelf * 3;
    while (x < 15) {
      int bw = std::min(widths[i % 11], 15 - x);
      uint32_t c = books[(i * 3 + shelf) % 7];
      int top = y0 + ((i * 5 + shelf) % 3 == 0 ? 1 : 0);  // some books are shorter
      fillRect(p, x, top, bw, y0 + h - top, c);
      fillRect(p, x, top, bw, 1, shade(c, 1.3f));
      if (bw > 1) fillRect(p, x + bw - 1, top + 1, 1, y0 + h - top - 1, shade(c, 0.72f));
      p.set(x, top + 2, shade(c, 1.45f));  // a label on the spine
      x += bw;
      ++i;
    }
    fillRect(p, 0, y0 + h, kTile, 1, w.dark);  // shelf board shadow
  }
  return p;
}

Pixmap noteblock() {
  Ramp w{rgba(62, 36, 24), rgba(112, 66, 44), rgba(136, 84, 58), rgba(158, 104, 74)};
  Pixmap p = plankTile(w, 161);
  fillRect(p, 0, 0, kTile, 1, w.high);
  fillRect(p, 0, 0, 1, kTile, w.light);
  fillRect(p, 0, 15, kTile, 1, w.dark);
  fillRect(p, 15, 0, 1, kTile, w.dark);
  // Two beamed notes in cream.
  uint32_t n = rgba(246, 228, 180), s = rgba(40, 22, 14);
  drawPixelArt(p, 3, 2,
               {"..ssssssss.",
                "..snnnnnnns",
                "..snnnnnnns",
                "..sns...sns",
                "..sns...sns",
                "..sns...sns",
                ".ssns..ssns",
                "snnns.snnns",
                "snnns.snnns",
                ".sss...sss."},
               {{'n', n}, {'s', s}});
  return p;
}

Pixmap tnt() {
  Pixmap p(kTile, kTile);
  // Sticks of dynamite, each 4 px: lit, body, body, shadow.
  for (int x = 0; x < kTile; ++x) {
    int k = x % 4;
    uint32_t c = k == 0 ? rgba(232, 72, 52) : (k == 3 ? rgba(132, 24, 18) : rgba(196, 40, 30));
    for (int y = 0; y < kTile; ++y) p.set(x, y, c);
  }
  fillRect(p, 0, 0, kTile, 1, rgba(246, 120, 96));
  // The paper band with "TNT".
  fillRect(p, 0, 5, kTile, 6, rgba(238, 234, 224));
  fillRect(p, 0, 5, kTile, 1, rgba(90, 20, 14));
  fillRect(p, 0, 10, kTile, 1, rgba(190, 184, 170));
  fillRect(p, 0, 11, kTile, 1, rgba(90, 20, 14));
  drawPixelArt(p, 2, 6, {"kkk.k..k.kkk", ".k..kk.k..k.", ".k..k.kk..k.", ".k..k..k..k."}, {{'k', rgba(24, 20, 20)}});
  return p;
}

Pixmap pistonBody() {
  Pixmap p(kTile, kTile);
  Pixmap stone = cobbleTile(3);
  copyRect(p, stone, 0, 4, kTile, 12);
  rimLight(p, 1.15f, 0.7f);
  // The iron rod, seen above the body when the plate is pushed up.
  fillRect(p, 6, 0, 4, 5, kIron);
  fillRect(p, 6, 0, 1, 5, kIronLight);
  fillRect(p, 9, 0, 1, 5, kIronDark);
  // The rod's slot in the body.
  fillRect(p, 5, 5, 6, 3, rgba(52, 52, 56));
  fillRect(p, 6, 5, 4, 2, kIron);
  return p;
}

Pixmap pistonPlate() {
  Pixmap p(kTile, kTile);
  Ramp w = oakWood();
  fillRect(p, 0, 0, kTile, 4, w.mid);
  fillRect(p, 0, 0, kTile, 1, w.high);
  fillRect(p, 0, 1, 1, 3, w.light);
  fillRect(p, 0, 3, kTile, 1, w.dark);
  fillRect(p, 15, 0, 1, 4, w.dark);
  for (int x : {3, 10}) p.set(x, 2, shade(w.mid, 0.85f));
  p.set(5, 1, shade(w.mid, 0.9f));
  return p;
}

Pixmap bed() {
  Pixmap p(2 * kTile, kTile);
  Ramp w = oakWood();
  Ramp red{rgba(128, 24, 24), rgba(186, 40, 40), rgba(214, 70, 62), rgba(236, 110, 96)};
  // Frame with legs, a tall headboard on the left and a low footboard on the right.
  fillRect(p, 0, 3, 3, 11, w.mid);
  fillRect(p, 0, 3, 3, 1, w.high);
  fillRect(p, 0, 3, 1, 11, w.light);
  fillRect(p, 29, 7, 3, 7, w.mid);
  fillRect(p, 29, 7, 3, 1, w.high);
  fillRect(p, 3, 11, 26, 2, w.mid);
  fillRect(p, 3, 11, 26, 1, w.light);
  fillRect(p, 0, 13, 32, 1, w.dark);
  fillRect(p, 1, 14, 2, 2, w.dark);
  fillRect(p, 29, 14, 2, 2, w.dark);
  // Mattress, pillow, blanket.
  fillRect(p, 3, 8, 26, 3, rgba(226, 222, 210));
  fillRect(p, 3, 10, 26, 1, rgba(190, 186, 176));
  fillRect(p, 4, 5, 7, 3, rgba(248, 246, 240));
  fillRect(p, 4, 5, 7, 1, rgba(255, 255, 255));
  fillRect(p, 10, 6, 1, 2, rgba(206, 202, 194));
  fillRect(p, 11, 6, 18, 4, red.mid);
  fillRect(p, 11, 6, 18, 1, red.light);
  fillRect(p, 11, 9, 18, 1, red.dark);
  fillRect(p, 11, 6, 2, 4, red.high);  // the folded-back edge
  fillRect(p, 13, 6, 1, 4, red.dark);
  outline(p, kOutline);
  return p;
}

/// A door leaf filling the cell: vertical planks in a frame, two panels, a knob.
Pixmap door(const Ramp& w, bool window) {
  Pixmap p(kTile, kTile);
  fillRect(p, 2, 0, 12, 16, w.mid);
  for (int x : {5, 8, 11}) fillRect(p, x, 0, 1, 16, shade(w.mid, 0.88f));
  fillRect(p, 2, 0, 12, 1, w.high);
  fillRect(p, 2, 0, 1, 16, w.light);
  fillRect(p, 13, 0, 1, 16, w.dark);
  fillRect(p, 2, 15, 12, 1, w.dark);
  if (window) {
    fillRect(p, 4, 2, 8, 5, w.dark);
    fillRect(p, 5, 3, 6, 3, rgba(168, 210, 236));
    fillRect(p, 5, 3, 2, 1, rgba(230, 246, 255));
    fillRect(p, 7, 3, 2, 3, w.dark);  // the muntin between the panes
    fillRect(p, 4, 9, 3, 5, w.dark);
    fillRect(p, 9, 9, 3, 5, w.dark);
    fillRect(p, 5, 10, 1, 3, w.light);
    fillRect(p, 10, 10, 1, 3, w.light);
  } else {
    for (int y0 : {2, 9}) {
      fillRect(p, 4, y0, 8, 5, shade(w.mid, 0.84f));
      fillRect(p, 4, y0, 8, 1, w.dark);
      fillRect(p, 4, y0, 1, 5, w.dark);
      fillRect(p, 4, y0 + 4, 8, 1, w.light);
      fillRect(p, 11, y0, 1, 5, w.light);
    }
  }
  fillRect(p, 11, 7, 2, 2, window ? kIronLight : rgba(236, 198, 70));
  p.set(12, 8, window ? kIronDark : rgba(168, 124, 30));
  fillRect(p, 2, 2, 1, 2, kIronDark);  // hinges
  fillRect(p, 2, 12, 1, 2, kIronDark);
  return p;
}

/// The door swung open, seen edge-on at its hinge.
Pixmap doorOpen(const Ramp& w, uint32_t knob) {
  Pixmap p(kTile, kTile);
  fillRect(p, 1, 0, 3, 16, w.mid);
  fillRect(p, 1, 0, 1, 16, w.light);
  fillRect(p, 3, 0, 1, 16, w.dark);
  fillRect(p, 1, 0, 3, 1, w.high);
  fillRect(p, 4, 7, 1, 2, knob);
  fillRect(p, 0, 2, 1, 2, kIronDark);
  fillRect(p, 0, 12, 1, 2, kIronDark);
  return p;
}

Ramp trapdoorWood() { return {rgba(96, 66, 36), rgba(150, 110, 64), rgba(176, 134, 84), rgba(196, 156, 104)}; }

Pixmap trapdoor() {
  Ramp w = trapdoorWood();
  Pixmap p = plankTile(w, 171);
  fillRect(p, 0, 0, kTile, 2, w.light);
  fillRect(p, 0, 14, kTile, 2, w.dark);
  fillRect(p, 0, 0, 2, kTile, w.light);
  fillRect(p, 14, 0, 2, kTile, w.dark);
  // Four square openings, shaded inside.
  for (int hy : {3, 9})
    for (int hx : {3, 9}) {
      fillRect(p, hx, hy, 4, 4, 0);
      fillRect(p, hx, hy, 4, 1, w.dark);
      fillRect(p, hx, hy, 1, 4, w.dark);
    }
  // Iron hinges on the left.
  fillRect(p, 0, 3, 4, 2, kIron);
  fillRect(p, 0, 11, 4, 2, kIron);
  fillRect(p, 0, 3, 4, 1, kIronLight);
  fillRect(p, 0, 11, 4, 1, kIronLight);
  return p;
}

Pixmap trapdoorOpen() {
  Ramp w = trapdoorWood();
  Pixmap p(kTile, kTile);
  fillRect(p, 0, 0, 3, 16, w.mid);
  fillRect(p, 0, 0, 1, 16, w.light);
  fillRect(p, 2, 0, 1, 16, w.dark);
  for (int y : {3, 4, 5, 6, 9, 10, 11, 12}) p.set(1, y, shade(w.dark, 0.7f));  // the openings, edge-on
  fillRect(p, 0, 0, 4, 2, kIron);
  fillRect(p, 0, 0, 4, 1, kIronLight);
  return p;
}

Pixmap fencePost() {
  Ramp w = oakWood();
  Pixmap p(kTile, kTile);
  fillRect(p, 6, 0, 4, 16, w.mid);
  fillRect(p, 6, 0, 1, 16, w.light);
  fillRect(p, 9, 0, 1, 16, w.dark);
  fillRect(p, 6, 0, 4, 1, w.high);
  p.set(7, 6, shade(w.mid, 0.85f));
  p.set(8, 11, shade(w.mid, 0.85f));
  return p;
}

Pixmap fenceRails() {
  Ramp w = oakWood();
  Pixmap p(kTile, kTile);
  for (int y0 : {3, 9}) {
    fillRect(p, 0, y0, kTile, 3, w.mid);
    fillRect(p, 0, y0, kTile, 1, w.light);
    fillRect(p, 0, y0 + 2, kTile, 1, w.dark);
    p.set(4, y0 + 1, shade(w.mid, 0.86f));
    p.set(11, y0 + 1, shade(w.mid, 0.86f));
  }
  return p;
}

Pixmap stoneFencePost() {
  Pixmap p(kTile, kTile);
  Pixmap stone = cobbleTile(5);
  copyRect(p, stone, 4, 1, 8, 15);
  copyRect(p, stone, 3, 0, 10, 3);  // a wider cap
  rimLight(p, 1.2f, 0.7f);
  return p;
}

/// The wall between two stone posts: lower than the posts and a shade darker, as it stands behind them.
Pixmap stoneFenceWall() {
  Pixmap p(kTile, kTile);
  Pixmap stone = cobbleTile(6);
  for (int y = 5; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) p.set(x, y, shade(stone.at(x, y), 0.86f));
  for (int x = 0; x < kTile; ++x) {
    p.set(x, 5, shade(stone.at(x, 5), 1.2f));
    p.set(x, 6, shade(stone.at(x, 6), 1.0f));
  }
  return p;
}

Pixmap ladder() {
  Ramp w{rgba(100, 70, 38), rgba(156, 114, 62), rgba(184, 140, 84), rgba(206, 166, 110)};
  Pixmap p(kTile, kTile);
  for (int y0 : {1, 5, 9, 13}) {
    fillRect(p, 3, y0, 10, 2, w.mid);
    fillRect(p, 3, y0, 10, 1, w.light);
    fillRect(p, 3, y0 + 2, 10, 1, withAlpha(kOutline, 120));  // the rung's shadow on the wall
  }
  for (int x0 : {1, 12}) {
    fillRect(p, x0, 0, 3, 16, w.mid);
    fillRect(p, x0, 0, 1, 16, w.light);
    fillRect(p, x0 + 2, 0, 1, 16, w.dark);
  }
  return p;
}

/// Stairs rising to the left: the lower half full width, the upper half on the left.
Pixmap stairs(const Pixmap& texture) {
  Pixmap p(kTile, kTile);
  copyRect(p, texture, 0, 8, kTile, 8);
  copyRect(p, texture, 0, 0, 8, 8);
  rimLight(p, 1.18f, 0.72f);
  return p;
}

/// A board on a post. Its face is dark stained wood, so that the light text written on it reads; the
/// sign's text label covers the face (x 1..14, y 1..10: 1.4 x 1.0 u, centred 0.2 u above the cell's
/// centre).
Pixmap sign() {
  Ramp w = oakWood();
  Pixmap p(kTile, kTile);
  fillRect(p, 7, 12, 2, 4, w.mid);  // the post
  fillRect(p, 8, 12, 1, 4, w.dark);
  fillRect(p, 7, 15, 2, 1, shade(w.dark, 0.8f));
  fillRect(p, 0, 0, 16, 12, w.mid);  // the frame, lit from the top-left
  fillRect(p, 0, 0, 16, 1, w.high);
  fillRect(p, 0, 0, 1, 12, w.light);
  fillRect(p, 0, 11, 16, 1, w.dark);
  fillRect(p, 15, 0, 1, 12, w.dark);
  const uint32_t face = rgba(46, 34, 26);
  fillRect(p, 1, 1, 14, 10, face);
  fillRect(p, 1, 1, 14, 1, shade(face, 0.7f));  // the frame's shadow on the face
  for (int y = 2; y < 11; ++y)                   // faint grain, kept dark under the text
    for (int x = 1; x < 15; ++x)
      if (noise(x / 3, y, 371) > 0.8f) p.set(x, y, shade(face, 1.18f));
  return p;
}

Pixmap torch() {
  Pixmap p(kTile, kTile);
  // A soft glow first, then the stick and the flame over it.
  for (int y = 0; y < 12; ++y)
    for (int x = 2; x < 14; ++x) {
      float dx = x + 0.5f - 8, dy = y + 0.5f - 5;
      float d2 = dx * dx + dy * dy;
      if (d2 < 30) p.set(x, y, rgba(255, 210, 90, d2 < 14 ? 70 : 38));
    }
  fillRect(p, 7, 7, 2, 9, rgba(132, 92, 48));
  fillRect(p, 7, 7, 1, 9, rgba(170, 124, 70));
  fillRect(p, 7, 15, 2, 1, rgba(92, 62, 30));
  drawPixelArt(p, 6, 1, {".o..", ".oo.", "oyyo", "oywo", "oyyo", ".kk."},
               {{'o', rgba(240, 128, 30)}, {'y', rgba(255, 214, 70)}, {'w', rgba(255, 250, 210)},
                {'k', rgba(60, 36, 20)}});
  return p;
}

Pixmap anvil() {
  return pixelArt({"................",
                   "................",
                   "................",
                   "...hhhhhhhhhhhh.",
                   "hhhmmmmmmmmmmmmd",
                   ".hmmmmmmmmmmmmmd",
                   "...ddmmmmmmmmdd.",
                   ".....dmmmmmd....",
                   "......mmmmd.....",
                   "......hmmmd.....",
                   ".....hmmmmmd....",
                   "....hmmmmmmmd...",
                   "...hmmmmmmmmmd..",
                   "..hmmmmmmmmmmmd.",
                   "..dddddddddddddd",
                   "................"},
                  {{'h', rgba(128, 128, 138)}, {'m', rgba(82, 82, 90)}, {'d', rgba(44, 44, 50)}});
}

Pixmap ironBars() {
  Pixmap p(kTile, kTile);
  for (int x0 : {1, 5, 9, 13}) {
    fillRect(p, x0, 0, 2, 16, kIron);
    fillRect(p, x0, 0, 1, 16, kIronLight);
  }
  for (int y0 : {0, 7, 14}) {
    fillRect(p, 0, y0, 16, 2, kIron);
    fillRect(p, 0, y0, 16, 1, kIronLight);
    fillRect(p, 0, y0 + 1, 16, 1, kIronDark);
  }
  return p;
}

}  // namespace

void addFurnitureTiles(SpriteSheet& sheet) {
  addTile(sheet, "chest", chest());
  addTile(sheet, "craftingTable", craftingTable());
  addTile(sheet, "bookshelf", bookshelf());
  addTile(sheet, "noteblock", noteblock());
  addTile(sheet, "tnt", tnt());
  addTile(sheet, "piston", pistonBody());
  addTile(sheet, "pistonPlate", pistonPlate());
  sheet.add("block/bed", bed(), kTilePixelsPerUnit, 0.25f, 0.5f);
  addTile(sheet, "door", door(oakWood(), false));
  addTile(sheet, "doorOpen", doorOpen(oakWood(), rgba(236, 198, 70)));
  addTile(sheet, "door2", door(darkWood(), true));
  addTile(sheet, "door2Open", doorOpen(darkWood(), kIronLight));
  addTile(sheet, "trapdoor", trapdoor());
  addTile(sheet, "trapdoorOpen", trapdoorOpen());
  addTile(sheet, "fence", fencePost());
  addTile(sheet, "fence2", fenceRails());
  addTile(sheet, "stoneFence", stoneFencePost());
  addTile(sheet, "stoneFence2", stoneFenceWall());
  addTile(sheet, "merdevine", ladder());
  addTile(sheet, "stepenice", stairs(plankTile(oakWood(), 121)));
  addTile(sheet, "stepenice2", stairs(stoneBrickTile()));
  addTile(sheet, "sign", sign());
  addTile(sheet, "torch", torch());
  addTile(sheet, "anvil", anvil());
  addTile(sheet, "ironBar", ironBars());
}

}  // namespace art
