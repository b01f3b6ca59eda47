// Item icons: the picture of a drop lying in the world and of the item in a slot. Block items
// reuse their tile; everything else is drawn here. One style: 2-4 tones per material lit from the
// top-left, and a dark 1 px outline round the shape.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/art_parts.hpp"

namespace art {
namespace {

// Draws a small picture for each item and stores it in the shared sprite sheet under an "item/"
// name. addItemIcons() drives it: a helper paints a tile-sized pixmap, passes it through
// finished() for the dark edge, and addIcon() registers the result. Some helpers paint from
// scratch, while others start from a "block/" picture already in the same sheet. The block tiles
// must therefore be added before addItemIcons() runs, because a tile that is not found is silently
// replaced by a blank pixmap.
const uint32_t kLine = rgba(34, 24, 22);

// The "item/" prefix keeps an icon apart from the block tile of the same name, so "item/stone" and
// "block/stone" can share one sheet.
void addIcon(SpriteSheet& sheet, const std::string& name, Pixmap p) {
  sheet.add("item/" + name, std::move(p), kIconPixelsPerUnit);
}

/// A shape drawn with a transparent margin gets its outline; edges touching the border are darkened.
Pixmap finished(Pixmap p) {
  // The outline comes first, while the margin is still empty. A tile that fills the whole canvas
  // has no margin to hold one, so the loop below gives it a dark frame out of its own border
  // pixels.
  outline(p, kLine);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if ((x == 0 || y == 0 || x == p.w - 1 || y == p.h - 1) && alpha(p.at(x, y)) > 0)
        p.set(x, y, withAlpha(mix(p.at(x, y), kLine, 0.75f), std::max(alpha(p.at(x, y)), 200)));
  return p;
}

/// A block's icon: its tile with the outline style of the icons.
Pixmap fromTile(const SpriteSheet& sheet, const std::string& tile) {
  // The conditional yields a new Pixmap, so finished() works on a copy and the block's own tile in
  // the sheet keeps its undarkened edges.
  Pixmap p = sheet.has("block/" + tile) ? sheet.info(sheet.find("block/" + tile)).pixels : Pixmap(kTile, kTile);
  return finished(std::move(p));
}

Pixmap apple(const Ramp& skin, bool sparkle) {
  Pixmap p(kTile, kTile);
  shadedEllipse(p, 7.5f, 9.3f, 6.2f, 5.6f, skin);
  // Clears one pixel beside the stem, making a dent in the crown. It has to happen before
  // finished(), so that the outline treats the dent as outside the fruit.
  p.set(7, 4, 0);
  p.set(8, 4, skin.dark);
  stroke(p, 8, 5, 9.4f, 1.6f, 0.55f, rgba(104, 70, 34));
  drawPixelArt(p, 10, 1, {".gg", "gGg", "gg."}, {{'g', rgba(66, 140, 44)}, {'G', rgba(120, 196, 80)}});
  if (sparkle) {
    // The first entry must spell out std::pair: the list's element type is deduced from it, and
    // the bare braces after it cannot supply one. The same holds for the other coordinate lists
    // here.
    for (auto [x, y] : {std::pair{4, 7}, {11, 11}, {3, 11}}) p.set(x, y, rgba(255, 255, 230));
    p.set(12, 7, rgba(255, 255, 230));
  }
  return finished(p);
}

Pixmap egg() {
  Pixmap p(kTile, kTile);
  // The ellipse runs from y 2.2 to 15.0, so the bottom row stays empty for the outline.
  shadedEllipse(p, 8, 8.6f, 5.2f, 6.4f, {rgba(196, 176, 140), rgba(232, 218, 186), rgba(246, 238, 216), rgba(255, 255, 248)}, 0.22f);
  p.set(10, 11, rgba(210, 190, 150));
  p.set(6, 12, rgba(216, 198, 160));
  return finished(p);
}

Pixmap bread() {
  Pixmap p(kTile, kTile);
  Ramp crust{rgba(140, 80, 30), rgba(196, 126, 50), rgba(224, 162, 76), rgba(244, 198, 120)};
  shadedEllipse(p, 8, 9.5f, 7, 4.8f, crust);
  // At this row the ellipse is only about 7.7 px wide; the 14 px strip squares it off into a flat
  // base.
  fillRect(p, 1, 13, 14, 1, crust.dark);
  for (int k = 0; k < 3; ++k) {  // the scored top
    // The cuts start at x = 4, 7 and 10. Each is two light pixels rising to the right, with a dark
    // one under the upper pixel for depth.
    int x = 4 + k * 3;
    p.set(x, 8, rgba(250, 226, 170));
    p.set(x + 1, 7, rgba(250, 226, 170));
    p.set(x + 1, 8, crust.dark);
  }
  return finished(p);
}

Pixmap drumstick() {
  Pixmap p(kTile, kTile);
  uint32_t bone = rgba(238, 232, 216), boneDark = rgba(190, 180, 160);
  // The bone goes down first, because its inner end at (8, 8) lies inside the meat ellipse drawn
  // later and must be hidden by it.
  stroke(p, 8, 8, 12.5f, 12.5f, 1.1f, bone);
  disc(p, 13.2f, 11.6f, 1.3f, bone);
  disc(p, 11.6f, 13.2f, 1.3f, bone);
  p.set(13, 13, boneDark);
  p.set(12, 14, boneDark);
  shadedEllipse(p, 6.4f, 6.4f, 5.4f, 4.8f, {rgba(108, 52, 22), rgba(164, 88, 40), rgba(200, 124, 60), rgba(236, 170, 100)});
  p.set(9, 9, rgba(108, 52, 22));
  return finished(p);
}

Pixmap cookie() {
  Pixmap p(kTile, kTile);
  shadedEllipse(p, 8, 8, 6.5f, 6.5f, {rgba(150, 92, 40), rgba(204, 146, 76), rgba(224, 172, 100), rgba(240, 200, 130)});
  uint32_t chip = rgba(78, 44, 24), chipLight = rgba(120, 74, 44);
  // Each chip is an L of three dark pixels with a lighter one on top. These are plain writes, not
  // clipped to the cookie, so a new chip must fit inside the 6.5 px radius or it will bulge the
  // outline.
  for (auto [x, y] : {std::pair{5, 5}, {9, 4}, {10, 9}, {5, 10}, {8, 7}, {12, 6}}) {
    p.set(x, y, chip);
    p.set(x + 1, y, chip);
    p.set(x, y + 1, chip);
    p.set(x, y - 1, chipLight);
  }
  return finished(p);
}

Pixmap gunpowder() {
  Pixmap p(kTile, kTile);
  Ramp g{rgba(64, 64, 68), rgba(104, 104, 108), rgba(134, 134, 138), rgba(170, 170, 174)};
  for (int y = 4; y < 15; ++y)
    for (int x = 1; x < 15; ++x) {
      // Upper half of an ellipse centred on (8, 14) with radii 7 and 9.5, sampled at pixel
      // centres. Row 5 comes out 6 px wide (x 5 to 10) and row 13 is 14 px wide (x 1 to 14).
      // Skipping y > 13 cuts the heap flat and leaves room below for the outline.
      float nx = (x + 0.5f - 8) / 7, ny = (y + 0.5f - 14) / 9.5f;
      if (nx * nx + ny * ny > 1 || y > 13) continue;
      float n = noise(x, y, 301);
      uint32_t c = n > 0.8f ? g.high : n > 0.45f ? g.light : n > 0.15f ? g.mid : g.dark;
      // nx > 0.35 begins at column 10, where (10.5 - 8) / 7 is about 0.36. From there the middle
      // tone disappears, and only grains with noise of 0.6 or more stay bright.
      if (nx > 0.35f && n < 0.6f) c = g.dark;  // the shaded right slope
      p.set(x, y, c);
    }
  return finished(p);
}

/// Blade from the guard up to the tip, top-right; handle bottom-left.
Pixmap sword(const Ramp& blade, const Ramp& handle) {
  Pixmap p(kTile, kTile);
  stroke(p, 4.5f, 11.5f, 13.2f, 2.8f, 1.15f, blade.mid);
  // The light edge lies on the upper left of the blade and the dark one a pixel down and right of
  // it, with the middle tone of the stroke between them.
  line(p, 5, 10, 12, 3, blade.light);
  line(p, 6, 11, 13, 4, blade.dark);
  p.set(13, 2, blade.high);
  p.set(9, 6, blade.high);
  stroke(p, 2.2f, 13.8f, 5.2f, 10.8f, 0.8f, handle.mid);
  line(p, 2, 13, 4, 11, handle.light);
  // Runs at right angles to the blade and is drawn after both blade and handle, so it covers the
  // place where they meet.
  stroke(p, 2.4f, 8.6f, 7.4f, 13.6f, 0.9f, handle.dark);  // cross guard
  line(p, 3, 9, 6, 12, handle.mid);
  disc(p, 1.9f, 14.1f, 1.0f, handle.light);
  return finished(p);
}

Pixmap pickaxe(const Ramp& head, const Ramp& handle) {
  Pixmap p(kTile, kTile);
  stroke(p, 2.0f, 14.0f, 10.0f, 6.0f, 0.85f, handle.mid);
  line(p, 2, 13, 9, 6, handle.light);
  // The head: an arc across the top-right, thicker in the middle.
  for (float a = 12; a <= 78; a += 1.5f) {
    float t = a * 3.14159265f / 180;
    // Disc radius along the arc: at 45 degrees 1.25 + 0.25 = 1.5 px, falling to 0.7 + 0.25 = 0.95
    // px at the tips, 12 and 78 degrees. The 33 is the distance from the middle to either end, so
    // it must change along with the loop's limits.
    float r = 1.25f - 0.55f * std::abs(a - 45) / 33;
    // The arc is centred near the foot of the handle, at (2.4, 13.6), and the sine is subtracted
    // because y grows downwards. A step of 1.5 degrees moves about 0.3 px, well under the disc
    // radius, so the discs merge without gaps.
    disc(p, 2.4f + 12.4f * std::cos(t), 13.6f - 12.4f * std::sin(t), r + 0.25f, head.mid);
  }
  for (float a = 20; a <= 70; a += 2) {
    float t = a * 3.14159265f / 180;
    // Shades the inner rim at radius 11.6 and lights the outer one at 13.3. The loop stops at 20
    // and 70 degrees, which leaves the tips plain and keeps these pixels within 1 to 14, clear of
    // the border.
    p.set(int(2.4f + 11.6f * std::cos(t)), int(13.6f - 11.6f * std::sin(t)), head.dark);
    p.set(int(2.4f + 13.3f * std::cos(t)), int(13.6f - 13.3f * std::sin(t)), head.light);
  }
  p.set(10, 3, head.high);
  return finished(p);
}

Pixmap coalLump() {
  // The empty rows and columns round the lump are part of the drawing: finished() needs them for
  // the outline. Dots have no palette entry and stand for empty pixels.
  Pixmap p = pixelArt({"................",
                       "................",
                       ".......hm.......",
                       ".....hhmmmd.....",
                       "....hmmmmmmd....",
                       "...hmmhmmmmdd...",
                       "..hmmmmmmmmmdd..",
                       "..mmmmmmhmmmmd..",
                       ".hmmhmmmmmmmddd.",
                       ".mmmmmmmmmmmmdd.",
                       "..mmmmmmmmmddd..",
                       "..dmmmmmmmdddd..",
                       "...ddmmmdddd....",
                       ".....ddddd......",
                       "................",
                       "................"},
                      {{'h', rgba(92, 92, 100)}, {'m', rgba(46, 46, 52)}, {'d', rgba(26, 26, 30)}});
  return finished(p);
}

/// A bar seen from the front and above: front face, top face going back to the right, right side.
Pixmap ingot(const Ramp& r) {
  Pixmap p(kTile, kTile);
  fillRect(p, 1, 8, 10, 4, r.mid);
  fillRect(p, 1, 11, 10, 1, r.dark);
  // Each step moves one pixel right and up, adding a row of the top face and a column of the side
  // just beneath that row's right end. For k = 3 the row is y = 5, x 4 to 13, and the column is x
  // = 13, y 6 to 8.
  for (int k = 1; k <= 3; ++k) {
    fillRect(p, 1 + k, 8 - k, 10, 1, k == 3 ? r.high : r.light);
    fillRect(p, 10 + k, 9 - k, 1, 3, r.dark);
  }
  p.set(10, 8, r.light);
  p.set(3, 9, r.high);
  p.set(4, 9, r.light);
  p.set(6, 6, r.high);
  return finished(p);
}

Pixmap gem() {
  Ramp r{rgba(24, 140, 146), rgba(74, 214, 210), rgba(150, 240, 236), rgba(236, 255, 255)};
  Pixmap p(kTile, kTile);
  // The upper part widens from x 5-10 at row 3 to x 2-13 at row 6. The lower part starts at that
  // same width and narrows to x 7-8 at row 12, so changing one slope means adjusting the other.
  // Both halves split their tones at x = 8.
  for (int y = 3; y < 7; ++y)
    for (int x = 5 - (y - 3); x <= 10 + (y - 3); ++x)
      p.set(x, y, y == 3 ? r.high : (x < 8 ? r.light : r.mid));
  for (int y = 7; y < 13; ++y)
    for (int x = 2 + (y - 7); x <= 13 - (y - 7); ++x) p.set(x, y, x < 8 ? r.mid : r.dark);
  fillRect(p, 2, 7, 12, 1, r.light);
  line(p, 5, 7, 7, 12, r.light);  // facets
  line(p, 10, 7, 8, 12, shade(r.dark, 0.85f));
  p.set(6, 4, rgba(255, 255, 255));
  return finished(p);
}

Pixmap woolBall() {
  Pixmap p(kTile, kTile);
  Ramp w{rgba(186, 186, 182), rgba(222, 222, 218), rgba(240, 240, 238), rgba(255, 255, 255)};
  shadedEllipse(p, 6, 9, 4.5f, 4.2f, w);
  shadedEllipse(p, 10.5f, 9.5f, 4.2f, 4.0f, w);
  // Drawn last of the three clumps, so it overlaps the two lower ones and appears in front.
  shadedEllipse(p, 8.5f, 6, 4.4f, 3.8f, w);
  for (auto [x, y] : {std::pair{5, 8}, {9, 5}, {10, 10}, {7, 11}}) {
    p.set(x, y, w.dark);
    p.set(x + 1, y + 1, w.dark);
  }
  return finished(p);
}

Pixmap carrotRoot() {
  Pixmap p(kTile, kTile);
  Ramp o{rgba(186, 80, 14), rgba(236, 124, 28), rgba(252, 160, 56), rgba(255, 200, 110)};
  for (float t = 0; t <= 1.0f; t += 0.02f) {  // a root tapering from the top-right to a tip at the bottom-left
    float x = 10.2f - 8 * t, y = 5.8f + 8 * t;
    // Overlapping discs form the taper: radius 3.05 at the top, 1.75 halfway at (6.2, 9.8), and
    // 0.45 at the tip. Steps are about 0.23 px apart, so even the thin end stays unbroken.
    disc(p, x, y, 2.6f * (1 - t) + 0.45f, o.mid);
  }
  line(p, 8, 6, 3, 11, o.light);
  p.set(9, 5, o.high);
  for (auto [x, y] : {std::pair{6, 10}, {9, 9}, {4, 12}}) p.set(x, y, o.dark);
  line(p, 12, 7, 7, 12, o.dark);
  // Drawn after the root to cover its top end. The highest leaves lie on row 0, where there is no
  // room for an outline, so finished() darkens the leaf pixels themselves.
  drawPixelArt(p, 9, 0, {"...g.g", ".g.gG.", "..gGg.", "GggG..", ".gG...", "..G..."},
               {{'g', rgba(58, 132, 40)}, {'G', rgba(106, 184, 70)}});
  return finished(p);
}

Pixmap wheatSheaf() {
  // The binding is 5 px wide while the stalks beside it narrow to 3, so it stands out by one pixel
  // on each side.
  Pixmap p = pixelArt({"................",
                       "..Y...Y..Y...Y..",
                       ".YyY.YyYYyY.YyY.",
                       ".yYy.yYyyYy.yYy.",
                       "..yw.Yyw.yYwyw..",
                       "...s.yw.s.wys...",
                       "....s.s.s.s.s...",
                       ".....sssss.s....",
                       "......sss.......",
                       ".....bBBBb......",
                       "......sss.......",
                       ".....sssss......",
                       "....s.s.s.s.....",
                       "...s..s.s..s....",
                       "..s...s.s...s...",
                       "................"},
                      {{'Y', rgba(250, 226, 120)}, {'y', rgba(220, 180, 66)}, {'w', rgba(170, 128, 42)},
                       {'s', rgba(196, 168, 80)}, {'b', rgba(120, 70, 30)}, {'B', rgba(170, 104, 48)}});
  return finished(p);
}

Pixmap bedIcon() {
  Pixmap p(kTile, kTile);
  // The art is only 12 rows high; the offset of 2 centres it, putting the bed itself on rows 5 to
  // 12.
  blit(p, pixelArt({"................",
                            "................",
                            "................",
                            ".hh.............",
                            ".hm.............",
                            ".hmwwwrrrrrrrr..",
                            ".hmWWwRRRRRRRRf.",
                            ".hmwwwrrrrrrrrf.",
                            ".hmssssssssssmf.",
                            ".hmdddddddddddf.",
                            ".dd..........dd.",
                            "................"},
                           {{'h', rgba(214, 180, 120)}, {'m', rgba(176, 140, 88)}, {'d', rgba(118, 86, 50)},
                            {'f', rgba(176, 140, 88)}, {'w', rgba(244, 242, 236)}, {'W', rgba(255, 255, 255)},
                            {'r', rgba(186, 40, 40)}, {'R', rgba(220, 74, 64)}, {'s', rgba(214, 210, 198)}}),
       0, 2);
  return finished(p);
}

/// Posts joined by rails: the look of a fence. Wooden fences show two slim posts, stone ones one
/// thick post between two wall pieces.
Pixmap fenceIcon(const SpriteSheet& sheet, const std::string& post, const std::string& rail, int postShift) {
  Pixmap p(kTile, kTile);
  auto tile = [&](const std::string& n) {
    return sheet.has("block/" + n) ? sheet.info(sheet.find("block/" + n)).pixels : Pixmap(kTile, kTile);
  };
  Pixmap r = tile(rail), q = tile(post);
  float railShade = postShift == 0 ? 0.78f : 1.0f;  // a wall piece sits behind its post
  // Columns 0 and 15 are left out so the ends of the rails get an outline.
  for (int y = 0; y < kTile; ++y)
    for (int x = 1; x < kTile - 1; ++x) blend(p, x, y, shade(r.at(x, y), railShade));
  // With a shift of 4 the post tile is drawn 4 px to either side, and x + shift runs from -4 to
  // 19, so blend() has to cope with positions off the canvas. With 0 both passes land on the same
  // spot, which leaves opaque pixels unchanged.
  for (int shift : {-postShift, postShift})
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) blend(p, x + shift, y, q.at(x, y));
  // The negative padding trims the top and bottom rows and the next call adds them back empty, so
  // the icon keeps its size.
  Pixmap cut = padded(p, 0, -1, 0, -1);  // leave room for the outline above and below
  return finished(padded(cut, 0, 1, 0, 1));
}

Pixmap pistonIcon(const SpriteSheet& sheet) {
  Pixmap p = sheet.has("block/piston") ? sheet.info(sheet.find("block/piston")).pixels : Pixmap(kTile, kTile);
  // The plate is looked up separately and laid over the body; without it the icon still shows the
  // body.
  if (sheet.has("block/pistonPlate")) blit(p, sheet.info(sheet.find("block/pistonPlate")).pixels, 0, 0);
  return finished(p);
}

/// The sign with a few lines of writing on its face (a placed sign's face waits for its own text).
Pixmap signIcon(const SpriteSheet& sheet) {
  Pixmap p = sheet.has("block/sign") ? sheet.info(sheet.find("block/sign")).pixels : Pixmap(kTile, kTile);
  const uint32_t chalk = rgba(236, 226, 200);
  // Uneven lengths of 10, 7 and 9 px with a bare row between them make the strips read as writing.
  // They go onto a copy, so the block's sign face stays blank.
  fillRect(p, 3, 3, 10, 1, chalk);
  fillRect(p, 3, 5, 7, 1, chalk);
  fillRect(p, 3, 7, 9, 1, chalk);
  return finished(p);
}

/// Water as a solid-looking tile (the block is see-through; an icon must read on any slot).
Pixmap waterIcon(const SpriteSheet& sheet) {
  Pixmap p = sheet.has("block/water") ? sheet.info(sheet.find("block/water")).pixels : Pixmap(kTile, kTile);
  // Replaces whatever alpha the tile had, and must come before finished(). As 235 is above the
  // minimum of 200 there, the border ends up as opaque as the middle.
  for (uint32_t& c : p.px) c = withAlpha(c, 235);
  return finished(p);
}

}  // namespace

void addItemIcons(SpriteSheet& sheet) {
  // Items that place a block and look like it.
  for (const char* name : {"chest", "leaves", "wood", "stone", "lava", "torch", "craftingTable", "grana", "sand",
                           "wood2", "door", "merdevine", "stepenice", "bookshelf", "noteblock", "tnt",
                           "ironBlock", "diamondBlock", "goldBlock", "anvil", "cactus", "sandBlock", "seno",
                           "ironBar", "leaves2", "granaDesert", "stoneBlock", "trapdoor", "door2", "stepenice2",
                           "cobblestone", "brick", "glassBlue", "glassRed", "sandBlock2", "sponge"})
    addIcon(sheet, name, fromTile(sheet, name));
  addIcon(sheet, "grass", fromTile(sheet, "grass"));  // places dirt; the grassy top says "ground"
  addIcon(sheet, "water", waterIcon(sheet));
  addIcon(sheet, "bed", bedIcon());
  // "fence" is the post tile and "fence2" the rail; the 4 sets two posts apart, while the 0 for
  // stone gives a single post over a darkened wall.
  addIcon(sheet, "fence", fenceIcon(sheet, "fence", "fence2", 4));
  addIcon(sheet, "stoneFence", fenceIcon(sheet, "stoneFence", "stoneFence2", 0));
  addIcon(sheet, "piston", pistonIcon(sheet));
  addIcon(sheet, "sign", signIcon(sheet));

  // Food.
  addIcon(sheet, "apple", apple({rgba(132, 14, 22), rgba(198, 30, 36), rgba(234, 70, 60), rgba(255, 170, 150)}, false));
  addIcon(sheet, "appleGolden",
          apple({rgba(178, 120, 16), rgba(236, 186, 40), rgba(254, 222, 88), rgba(255, 250, 190)}, true));
  addIcon(sheet, "egg", egg());
  addIcon(sheet, "bread", bread());
  addIcon(sheet, "chickenEat", drumstick());
  addIcon(sheet, "cookie", cookie());
  addIcon(sheet, "carrot", carrotRoot());

  // Materials.
  addIcon(sheet, "psenica", wheatSheaf());
  addIcon(sheet, "barut", gunpowder());
  addIcon(sheet, "coal", coalLump());
  addIcon(sheet, "iron", ingot({rgba(112, 110, 110), rgba(174, 172, 170), rgba(206, 204, 202), rgba(236, 236, 234)}));
  addIcon(sheet, "gold", ingot({rgba(190, 130, 20), rgba(244, 198, 48), rgba(255, 224, 100), rgba(255, 248, 190)}));
  addIcon(sheet, "diamond", gem());
  addIcon(sheet, "wool", woolBall());

  // Tools and weapons: stone blades on wooden handles.
  Ramp wood{rgba(92, 62, 30), rgba(146, 102, 52), rgba(186, 140, 84), rgba(214, 176, 120)};
  Ramp stone{rgba(84, 84, 90), rgba(140, 140, 146), rgba(184, 184, 190), rgba(226, 226, 232)};
  // Serves as the blade and head of the wooden tools. Its middle tone (178, 138, 80) is much
  // lighter than the handle's (112, 76, 38), so the two parts stay distinct although both are
  // wood.
  Ramp plank{rgba(120, 86, 44), rgba(178, 138, 80), rgba(206, 170, 110), rgba(230, 204, 150)};
  Ramp handle{rgba(70, 46, 22), rgba(112, 76, 38), rgba(146, 104, 58), rgba(176, 134, 84)};
  addIcon(sheet, "stoneSword", sword(stone, handle));
  addIcon(sheet, "woodSword", sword(plank, handle));
  addIcon(sheet, "stonePickaxe", pickaxe(stone, wood));
  addIcon(sheet, "woodPickaxe", pickaxe(plank, handle));
}

}  // namespace art
