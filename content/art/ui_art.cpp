// Screen pictures for the interface (1 px = 1 screen pixel before the UI's own scaling): the
// joystick, action buttons with their icons, inventory slots, panels, the heart, a white block.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/art_parts.hpp"

namespace art {
namespace {

const uint32_t kGlyph = rgba(250, 250, 250), kGlyphLine = rgba(24, 24, 30);

// Puts every picture under the "ui/" prefix at scale 1. The pixmap is taken by value so that it
// can be moved on into the sheet.
void addUi(SpriteSheet& sheet, const std::string& name, Pixmap p) { sheet.add("ui/" + name, std::move(p), 1.0f); }

/// A translucent round button face with a light rim: the base of every action icon.
Pixmap roundBase(int size) {
  Pixmap p(size, size);
  float c = size / 2.0f;
  disc(p, c, c, c - 0.5f, rgba(255, 255, 255, 150));
  // Replaces the inside of the white disc instead of mixing with it, leaving a 1.5 px rim around a
  // dark face.
  disc(p, c, c, c - 2.0f, rgba(20, 24, 34, 130));
  for (int y = 0; y < size; ++y)  // a soft highlight on the upper half of the rim
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c, d = std::sqrt(dx * dx + dy * dy);
      // The distance limits match the two discs above, so only rim pixels change. At size 32 the
      // highlight covers those more than 4.8 px above the centre.
      if (d > c - 2.0f && d <= c - 0.5f && dy < -c * 0.3f) p.set(x, y, rgba(255, 255, 255, 200));
    }
  return p;
}

/// An icon: the base with a picture centred on it.
Pixmap iconOn(const Pixmap& glyph) {
  Pixmap p = roundBase(32);
  // Blending lets the face show through the clear parts of the glyph. An odd remainder is rounded
  // down: a glyph 13 px high starts at row 9, half a pixel above true centre. An empty pixmap
  // leaves the bare base.
  blit(p, glyph, (32 - glyph.w) / 2, (32 - glyph.h) / 2);
  return p;
}

/// A white glyph with a dark outline, from text art ('#' = glyph).
Pixmap whiteGlyph(std::initializer_list<std::string_view> rows) {
  Pixmap g = pixelArt(rows, {{'#', kGlyph}});
  // The margin comes first because outline draws only inside the picture; a glyph touching its
  // edge would lose its rim there. The result is 2 px wider and higher than the text art.
  Pixmap out = padded(g, 1, 1, 1, 1);
  outline(out, kGlyphLine);
  return out;
}

// Resizes a sprite already in the sheet to a square. If the name is not there yet, a blank picture
// of the same size is returned and the icon shows just its base.
Pixmap fromSheet(const SpriteSheet& sheet, const std::string& name, int size) {
  if (!sheet.has(name)) return Pixmap(size, size);
  return scaled(sheet.info(sheet.find(name)).pixels, size, size);
}

Pixmap joystickBase() {
  Pixmap p(96, 96);
  // Each disc overwrites the middle of the one before, so the order must run from large to small.
  // The pairs leave a 2 px outer ring and a 1 px inner ring.
  disc(p, 48, 48, 47.5f, rgba(255, 255, 255, 110));
  disc(p, 48, 48, 45.5f, rgba(20, 24, 34, 90));
  disc(p, 48, 48, 30, rgba(255, 255, 255, 40));
  disc(p, 48, 48, 29, rgba(20, 24, 34, 90));
  // Small arrowheads at the four sides.
  for (int k = 0; k < 4; ++k) {
    // Quarter turns put the four arrowheads 38 px from the centre, pointing outwards.
    float a = k * 3.14159265f / 2, cx = 48 + 38 * std::cos(a), cy = 48 + 38 * std::sin(a);
    for (int i = 0; i < 4; ++i) {
      // Four strokes across the pointing direction build the triangle: i = 0 is the tip, 3 px
      // further out with no width, and i = 3 is the base, reaching 3 px to either side.
      float along = 3 - i, half = float(i);
      float bx = cx + std::cos(a) * along, by = cy + std::sin(a) * along;
      stroke(p, bx - std::sin(a) * half, by + std::cos(a) * half, bx + std::sin(a) * half, by - std::cos(a) * half,
             0.6f, rgba(255, 255, 255, 170));
    }
  }
  return p;
}

Pixmap joystickKnob() {
  Pixmap p(48, 48);
  disc(p, 24, 24, 23.5f, rgba(30, 34, 44, 170));
  disc(p, 24, 24, 21.5f, rgba(220, 224, 234, 190));
  // The lighter discs shift towards the top-left, which makes the flat knob look rounded.
  disc(p, 21, 20, 14, rgba(238, 240, 248, 200));
  disc(p, 18, 16, 6, rgba(255, 255, 255, 220));
  return p;
}

Pixmap slot() {
  Pixmap p(40, 40, rgba(20, 20, 24, 230));
  fillRect(p, 1, 1, 38, 38, rgba(139, 139, 139, 220));
  fillRect(p, 1, 1, 38, 2, rgba(70, 70, 74, 235));   // sunk: dark on the top-left
  fillRect(p, 1, 1, 2, 38, rgba(70, 70, 74, 235));
  // The light edges start at 3, past the 2 px dark ones, so they do not overwrite the dark top and
  // left sides where they meet.
  fillRect(p, 3, 37, 36, 2, rgba(226, 226, 230, 235));  // light on the bottom-right
  fillRect(p, 37, 3, 2, 36, rgba(226, 226, 230, 235));
  return p;
}

Pixmap slotSelect() {
  Pixmap p(44, 44);
  // Nested rectangles, each overwriting the middle of the last: 1 px dark, 3 px yellow, 1 px dark.
  // The final fill with colour 0 punches a clear 34 px hole, so what lies under the frame stays
  // visible.
  fillRect(p, 0, 0, 44, 44, rgba(20, 20, 24, 255));
  fillRect(p, 1, 1, 42, 42, rgba(255, 240, 140));
  fillRect(p, 1, 1, 42, 1, rgba(255, 255, 220));
  fillRect(p, 4, 4, 36, 36, rgba(20, 20, 24, 255));
  fillRect(p, 5, 5, 34, 34, 0);
  return p;
}

Pixmap panel() {
  Pixmap p(32, 32, rgba(22, 26, 36, 200));
  for (int i = 0; i < 32; ++i) {
    p.set(i, 0, rgba(226, 230, 240, 230));
    p.set(i, 31, rgba(226, 230, 240, 230));
    p.set(0, i, rgba(226, 230, 240, 230));
    p.set(31, i, rgba(226, 230, 240, 230));
  }
  // Must follow the border loop, which draws the corners as well.
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) p.set(x, y, 0);  // rounded corners
  fillRect(p, 1, 1, 30, 1, rgba(255, 255, 255, 60));
  return p;
}

Pixmap button() {
  Pixmap p(32, 16);
  // Two overlapping rectangles, one narrower and one shorter, leave just the four corner pixels
  // clear.
  fillRect(p, 1, 0, 30, 16, rgba(24, 36, 60));
  fillRect(p, 0, 1, 32, 14, rgba(24, 36, 60));
  // Rows 1 to 14 map to t = 0 to 1, so the first and last rows get the pure end colours.
  for (int y = 1; y < 15; ++y) fillRect(p, 1, y, 30, 1, mix(rgba(120, 170, 236), rgba(58, 96, 170), (y - 1) / 13.0f));
  fillRect(p, 2, 1, 28, 1, rgba(190, 220, 255));
  // Restores the border colour at the corners of the gradient, so the inside looks rounded too.
  for (auto [x, y] : {std::pair{1, 1}, {30, 1}, {1, 14}, {30, 14}}) p.set(x, y, rgba(24, 36, 60));
  return p;
}

Pixmap heart() {
  Pixmap p = pixelArt({"................",
                       "................",
                       "..rrrr....rrrr..",
                       ".rhhrrr..rrrrrr.",
                       ".rhrrrrrrrrrrrd.",
                       ".rrrrrrrrrrrrrd.",
                       ".rrrrrrrrrrrrrd.",
                       "..rrrrrrrrrrrd..",
                       "...rrrrrrrrrd...",
                       "....rrrrrrrd....",
                       ".....rrrrrd.....",
                       "......rrrd......",
                       ".......rd.......",
                       "................"},
                      {{'r', rgba(222, 36, 44)}, {'h', rgba(255, 150, 150)}, {'d', rgba(150, 16, 26)}});
  // The art is 14 rows high, so one row down centres it in 16. Its own blank columns at the sides
  // leave room for the outline without padding.
  Pixmap out(16, 16);
  blit(out, p, 0, 1);
  outline(out, rgba(40, 10, 14));
  return out;
}

Pixmap flame() {
  Pixmap g = pixelArt({"....o.....",
                       "....oo....",
                       "...ooo....",
                       "...oyoo...",
                       "..ooyyo.o.",
                       "..oyyyoo..",
                       ".ooyyyyoo.",
                       ".oyywwyyo.",
                       ".oyywwwyo.",
                       ".oyywwyyo.",
                       "..oyyyyo..",
                       "...oooo..."},
                      {{'o', rgba(240, 110, 30)}, {'y', rgba(255, 208, 60)}, {'w', rgba(255, 250, 210)}});
  // Doubled before the outline is added, so the flame's pixels are 2 px wide but its rim stays 1
  // px. With the margin it measures 22 x 26.
  Pixmap big = scaled(g, 20, 24);
  Pixmap out = padded(big, 1, 1, 1, 1);
  outline(out, kGlyphLine);
  return out;
}

Pixmap coin() {
  Pixmap p(16, 16);
  // Shrinking radii leave a 1 px dark edge and a 2 px bright ring around the duller face.
  disc(p, 8, 8, 7.5f, rgba(150, 96, 10));
  disc(p, 8, 8, 6.5f, rgba(246, 196, 46));
  disc(p, 8, 8, 4.5f, rgba(226, 166, 26));
  fillRect(p, 7, 5, 2, 6, rgba(255, 236, 130));  // the stamp
  p.set(5, 4, rgba(255, 250, 210));
  p.set(4, 5, rgba(255, 250, 210));
  return p;
}

Pixmap padlock() {
  Pixmap p = pixelArt({"....kkkk....",
                       "...k....k...",
                       "..k......k..",
                       "..k......k..",
                       "..k......k..",
                       ".kkkkkkkkkk.",
                       ".kyyyyyyyyk.",
                       ".kyyyddyyyk.",
                       ".kyyyddyyyk.",
                       ".kyyyydyyyk.",
                       ".kyyyyyyyyk.",
                       ".kkkkkkkkkk."},
                      {{'k', rgba(40, 34, 26)}, {'y', rgba(232, 186, 60)}, {'d', rgba(90, 64, 20)}});
  // The dark edge is part of the text art, so no outline call is needed, and doubling makes that
  // edge 2 px thick.
  return scaled(p, 24, 24);
}

/// A round arrow button pointing left (or right, mirrored).
Pixmap arrow(bool right) {
  Pixmap glyph = whiteGlyph({"....##", "...###", "..####", ".#####", "######", ".#####", "..####", "...###", "....##"});
  // Here the outline is scaled along with the glyph, from 8 x 11 to 12 x 16. At 1.5 times, source
  // columns are repeated unevenly: columns 0 to 4 read 0, 0, 1, 2, 2.
  Pixmap big = scaled(glyph, 12, 16);
  Pixmap p = iconOn(big);
  if (!right) return p;
  // Mirrors the finished button, base included. The round base is the same on both sides, so only
  // the arrow appears to turn.
  Pixmap m(p.w, p.h);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) m.set(p.w - 1 - x, y, p.at(x, y));
  return m;
}

/// A film frame with a play mark: the rewarded advert's button icon.
Pixmap video() {
  // The outline also runs inside the frame and around the play mark, wherever a clear pixel
  // touches a white one; the rest shows the button face.
  return iconOn(whiteGlyph({"############", "#..........#", "#...#......#", "#...##.....#", "#...###....#",
                            "#...##.....#", "#...#......#", "#..........#", "############"}));
}

/// A raised left hand, palm out (thumb on the right): the left-handed switch's icon.
Pixmap leftHand() {
  // Returned without the round base, as a 15 x 16 picture. The gaps between the fingers are one
  // pixel wide, so the outline fills them and keeps the fingers apart.
  return whiteGlyph({"...#.#.#.....", "...#.#.#.#...", "...#.#.#.#...", "...#.#.#.#...", "...#.#.#.#...",
                     "...#######...", "...#######.#.", "...#######.##", "...########..", "...#######...",
                     "...######....", "....#####....", "....#####....", "....#####...."});
}

/// A check mark: a switch that is on.
Pixmap tick() {
  return whiteGlyph({"..........##", ".........###", "........###.", "##.....###..", "###...###...",
                     ".###.###....", "..#####.....", "...###......"});
}

}  // namespace

// Draws each interface picture and adds it to the sheet. The item sprites "item/chickenEat" and
// "item/chest" have to be in the sheet before this runs, or the eat and inventory buttons come out
// without a picture.
void addUiArt(SpriteSheet& sheet) {
  addUi(sheet, "joystickBase", joystickBase());
  addUi(sheet, "joystickKnob", joystickKnob());
  addUi(sheet, "jump", iconOn(whiteGlyph({".....##.....", "....####....", "...######...", "..########..",
                                          ".##########.", "############", "....####....", "....####....",
                                          "....####....", "....####....", "....####...."})));
  addUi(sheet, "eat", iconOn(fromSheet(sheet, "item/chickenEat", 22)));
  // The throw and attack buttons carry the selected item's own icon over these (the game screen
  // draws it); the throw button's speed lines trail behind where the item sits.
  Pixmap throwIcon = iconOn(Pixmap());
  // Each line starts 1 px further right and is 1 px shorter, so all three end at column 10: widths
  // 7, 6 and 5 at rows 10, 14 and 18.
  for (int k = 0; k < 3; ++k) fillRect(throwIcon, 4 + k, 10 + 4 * k, 7 - k, 2, kGlyph);
  addUi(sheet, "throw", throwIcon);
  addUi(sheet, "sleep", iconOn(whiteGlyph({"...........#######", "...........#######", "..............##.",
                                           ".............##..", "............##...", "...........##....",
                                           "...........#######", "#####......#######", "#####.............",
                                           "..##..............", ".##...............", "#####.............",
                                           "#####............."})));
  addUi(sheet, "lighter", iconOn(flame()));
  addUi(sheet, "attack", iconOn(Pixmap()));
  addUi(sheet, "pause", iconOn(whiteGlyph({"###..###", "###..###", "###..###", "###..###", "###..###", "###..###",
                                           "###..###", "###..###", "###..###", "###..###", "###..###", "###..###"})));
  addUi(sheet, "inventory", iconOn(fromSheet(sheet, "item/chest", 22)));
  addUi(sheet, "slot", slot());
  addUi(sheet, "slotSelect", slotSelect());
  // A fully clear picture, as colour 0 has zero alpha.
  addUi(sheet, "blankTrans", Pixmap(16, 16, 0));
  addUi(sheet, "panel", panel());
  addUi(sheet, "button", button());
  addUi(sheet, "heart", heart());
  addUi(sheet, "white", Pixmap(4, 4, rgba(255, 255, 255)));
  addUi(sheet, "coin", coin());
  addUi(sheet, "lock", padlock());
  addUi(sheet, "arrowLeft", arrow(false));
  addUi(sheet, "arrowRight", arrow(true));
  addUi(sheet, "video", video());
  addUi(sheet, "leftHand", leftHand());
  addUi(sheet, "tick", tick());
}

}  // namespace art
