// Trunks, leaves, saplings, the dead bush, the grass tuft, crops and the cactus.
// Plants standing in a cell grow from its bottom row (they sit on the block below).
#include <algorithm>
#include <cmath>

#include "content/art/art_parts.hpp"

namespace art {
namespace {

Pixmap bark() {
  Ramp b{rgba(62, 46, 28), rgba(104, 80, 50), rgba(126, 98, 64), rgba(146, 118, 80)};
  Pixmap p(kTile, kTile, b.mid);
  // Vertical furrows that wander a little; the pattern wraps top to bottom so trunks stack seamlessly.
  const int furrows[] = {1, 5, 9, 13};
  for (int i = 0; i < 4; ++i)
    for (int y = 0; y < kTile; ++y) {
      // One full sine turn spans kTile rows, so the row after the last would match row 0. Rounding
      // 0.9 times the sine gives a shift of -1, 0 or 1, and i * 5 staggers the furrows so they
      // don't bend in step.
      int x = furrows[i] + int(std::lround(std::sin((y + i * 5) * 6.2831853f / kTile) * 0.9f));
      p.set(x, y, b.dark);
      // A softer right edge: 0.86 turns the mid tone (126, 98, 64) into (108, 84, 55). The first
      // furrow can swing to column 0, which puts its light left edge at column -1.
      p.set(x + 1, y, shade(b.mid, 0.86f));
      p.set(x - 1, y, b.light);
    }
  // Runs after the furrows and touches just the pixels still equal to the mid tone, so the flecks
  // can't break a furrow or its edges. About one in seven of those pixels passes the threshold.
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x)
      if (p.at(x, y) == b.mid && noise(x, y, 201) > 0.86f) p.set(x, y, b.high);
  return p;
}

/// Leaf canopy: embossed clumps (lit on their top-left slopes) with a few holes to the sky.
Pixmap leaves(const Ramp& g, int seed) {
  Pixmap p(kTile, kTile);
  auto v = [&](int x, int y) {
    // Dividing by 3.2 makes 16 pixels span 5 noise cells, which equals the period, so the clumps
    // join across tile borders. The fine noise doesn't wrap by itself, hence the modulo: the
    // neighbour lookup at x = 16 must read column 0. The weights add up to 1, so the thresholds
    // below work on a 0 to 1 scale.
    return 0.75f * smoothNoise(x / 3.2f, y / 3.2f, 5, seed) + 0.25f * noise(((x % 16) + 16) % 16, ((y % 16) + 16) % 16, seed + 1);
  };
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      // The difference to the lower-right neighbour picks the tone. With here 0.60 and below 0.45
      // the drop of 0.15 gives light; with 0.40 and 0.55 the rise gives dark. The high tone is
      // left for nearly level spots above 0.7.
      float here = v(x, y), below = v(x + 1, y + 1);
      uint32_t c = g.mid;
      // Tested first, so a gap wins over any shading. The second noise keeps roughly a third of
      // the low pixels leafy, which frays the holes. Colour 0 has alpha 0 and is therefore clear.
      if (here < 0.22f && noise(x, y, seed + 2) > 0.35f) c = 0;  // a gap
      else if (here - below > 0.1f) c = g.light;
      else if (below - here > 0.12f) c = g.dark;
      else if (here > 0.7f) c = g.high;
      p.set(x, y, c);
    }
  return p;
}

// Keep each row at 16 characters when editing: pixelArt takes its width from the longest row, so
// one extra character would widen the whole picture. The stem runs down to the last row so that
// the plant meets the block below.
Pixmap sapling() {
  return pixelArt({"................",
                   "................",
                   "................",
                   "......hll.......",
                   ".....hlllld.....",
                   "..hll.lldd.hll..",
                   ".hllld.ds.hllld.",
                   ".lllddds.llllld.",
                   "..ddd..sdllldd..",
                   ".......s.ddd....",
                   ".......s........",
                   ".......ss.......",
                   ".......s........",
                   ".......s........",
                   ".......s........",
                   "......ssb......."},
                  {{'h', rgba(130, 200, 84)}, {'l', rgba(82, 156, 50)}, {'d', rgba(48, 108, 34)},
                   {'s', rgba(112, 82, 48)}, {'b', rgba(80, 58, 34)}});
}

// Same layout as the sapling, with a flatter crown in rows 4 to 6. The trunk stays in column 8,
// and the short twig on its left joins it in row 9.
Pixmap desertSapling() {
  return pixelArt({"................",
                   "................",
                   "................",
                   "................",
                   "...hhhll..hhl...",
                   "..hlllllldllld..",
                   "...dddd.sdddd...",
                   "........s.......",
                   "......s.s.......",
                   ".......ss.......",
                   "........s.......",
                   "........s.......",
                   "........s.......",
                   "........s.......",
                   "........s.......",
                   ".......bsb......"},
                  {{'h', rgba(196, 200, 96)}, {'l', rgba(154, 160, 60)}, {'d', rgba(108, 116, 38)},
                   {'s', rgba(126, 92, 56)}, {'b', rgba(90, 64, 38)}});
}

// The light tone sits on the twig ends alone; everything inward is dark, down to the two-pixel
// stem in the last two rows.
Pixmap deadBush() {
  return pixelArt({"................",
                   "................",
                   "................",
                   "................",
                   "...l......l.....",
                   "....d....d...l..",
                   ".l...d..d...d...",
                   "..d..d..d..d....",
                   "...d.d.dd.d..l..",
                   "....ddd.dd..d...",
                   ".l...dd.d.dd....",
                   "..dd..ddddd.....",
                   "....dd.ddd......",
                   "......ddd.......",
                   ".......dd.......",
                   ".......dd......."},
                  {{'l', rgba(168, 128, 76)}, {'d', rgba(124, 88, 48)}});
}

// The blades merge into a nearly solid dark base in the bottom rows, while the highlights mark
// their tips.
Pixmap tuft() {
  return pixelArt({"................",
                   "................",
                   "................",
                   "................",
                   "................",
                   "................",
                   ".........h......",
                   "...h.....l......",
                   "...l..h..l...h..",
                   "....l.l.l...l...",
                   ".h..l.ll.l..l...",
                   "..l.ld.l.l.ld.h.",
                   "..lldd.ldl.dl.l.",
                   "...ldd.ldd.dlld.",
                   ".d.ddddddddddd..",
                   "..ddddddddddddd."},
                  {{'h', rgba(140, 208, 92)}, {'l', rgba(92, 164, 54)}, {'d', rgba(56, 118, 36)}});
}

// Keys are case-sensitive, so 'O' and 'o' are two different oranges. The ripe carrot uses h, l, d,
// O, o and r, the ripe wheat Y, y, w and s; with no key in common, changing a colour affects one
// crop.
const std::initializer_list<std::pair<char, uint32_t>> kCropColors = {
    {'h', rgba(128, 204, 80)}, {'l', rgba(80, 158, 48)}, {'d', rgba(46, 110, 32)},
    {'O', rgba(252, 156, 48)}, {'o', rgba(228, 112, 24)}, {'r', rgba(168, 70, 14)},
    {'Y', rgba(246, 220, 120)}, {'y', rgba(214, 176, 70)}, {'w', rgba(164, 124, 44)}, {'s', rgba(188, 164, 84)}};

/// A low bushy rosette of feathery, deep green fronds with the root's orange shoulder at the soil (young
/// wheat is tall, thin and yellow-green).
Pixmap carrotYoung() {
  // Four strings stand on each source line, so one source line covers four picture rows. The
  // palette is its own: f, g and k don't exist in kCropColors, and 'o' is a slightly darker orange
  // than there.
  return pixelArt({"................", "................", "................", "................",
                   "................", "................", "......f..f......", "..f..fgffgf..f..",
                   ".fgf..fggf..fgf.", "..fgf.kggk.fgf..", "...kgfkggkfgk...", ".ff.kgkggkgk.ff.",
                   "..gkk.kggk.kkg..", "....kkkggkk.....", "......OOOo......", ".....OOoooo....."},
                  {{'f', rgba(96, 186, 88)}, {'g', rgba(40, 132, 60)}, {'k', rgba(22, 86, 42)},
                   {'O', rgba(252, 156, 48)}, {'o', rgba(222, 108, 24)}});
}

// Two roots fill the last four rows, going from bright 'O' at the upper left to dark 'r' at the
// lower right.
Pixmap carrotRipe() {
  return pixelArt({"................", "................", "................", "....h......h....",
                   "...hl..h..hl..h.", "..hl..hl..l..hl.", "..l..hl..hl..l..", "..ll.l..hl..ll..",
                   "...lll..l..ll...", "...dll.ld.lld...", "....dldld.ld....", "....ddld..dd....",
                   "...OOOd..OOOd...", "..OOooo.OOooo...", "..Ooooor.Oooor..", "...oorr...orr..."},
                  kCropColors);
}

/// Tall, thin, upright yellow-green stalks, each with a small green ear at its tip.
Pixmap wheatYoung() {
  // 'c' occurs in the bottom row alone and darkens each stalk at its foot.
  return pixelArt({"................", "................", "................", "................",
                   "...e......e.....", "...E..e...E..e..", "...e..E...e..E..", "...b..e...b..e..",
                   ".e.b..b.e.b..b..", ".E.b..b.E.b..b.e", ".e.b..b.e.b..b.E", ".b.b..b.b.b..b.e",
                   ".b.b.bb.b.b.bb.b", ".bbb.b..bbb.b..b", "..b..b...b..b.b.", "..c..c...c..c.c."},
                  {{'E', rgba(214, 226, 124)}, {'e', rgba(178, 202, 82)}, {'b', rgba(140, 178, 62)},
                   {'c', rgba(100, 138, 44)}});
}

// The ears swap 'Y' and 'y' from row to row, which gives a braided look on a two-pixel width.
Pixmap wheatRipe() {
  return pixelArt({"................", "..Y....Y....Y...", ".Yy...Yy...Yy...", ".yY...yY...yY..Y",
                   ".Yy.Y.Yy.Y.Yy.Yy", ".yw.yYyw.yYyw.yY", "..s.Yy.s.Yy.s.yw", "..s.yw.s.yw.s..s",
                   "..s..s.s..s.s..s", "..s..s.s..s.s..s", "..s..s.s..s.s.s.", "...s.s.s..s.s.s.",
                   "...s.s.s..ss..s.", "...s..ss..s..s..", "...w..sw..w..w..", "...w..ww..w..w.."},
                  kCropColors);
}

Pixmap cactus() {
  Pixmap p(kTile, kTile);
  // Ribs running up the column; the tile stacks seamlessly.
  const uint32_t cols[] = {rgba(28, 84, 30),  rgba(86, 170, 70), rgba(62, 142, 52), rgba(62, 142, 52),
                           rgba(40, 108, 38), rgba(86, 170, 70), rgba(62, 142, 52), rgba(62, 142, 52),
                           rgba(40, 108, 38), rgba(70, 154, 58), rgba(52, 124, 44), rgba(28, 84, 30)};
  // The loop count must match the twelve entries of cols. They fill columns 2 to 13, leaving two
  // clear columns on either side, and every row is the same, which is what lets the column stack.
  for (int x = 0; x < 12; ++x) fillRect(p, 2 + x, 0, 1, kTile, cols[x]);
  // Spines: pale points on the ribs and sticking out of the sides.
  uint32_t spine = rgba(236, 232, 190), base = rgba(30, 70, 26);
  // Left spines land in rows 2, 7 and 12, right ones two rows lower in 4, 9 and 14, so the sides
  // aren't mirrored.
  for (int y : {2, 7, 12}) {
    p.set(1, y, spine);
    p.set(14, y + 2, spine);
  }
  // The first entry spells out std::pair because the bare braces after it carry no type of their
  // own. The dark pixel under each point sets it off from the green.
  for (auto [x, y] : {std::pair{5, 1}, {9, 4}, {5, 9}, {9, 12}, {3, 5}, {12, 9}}) {
    p.set(x, y, spine);
    p.set(x, y + 1, base);
  }
  return p;
}

}  // namespace

void addPlantTiles(SpriteSheet& sheet) {
  addTile(sheet, "wood", bark());
  // leaves uses the given seed and the two after it, so another canopy needs a seed at least three
  // away to get noise of its own. The tones go from dark to high.
  addTile(sheet, "leaves", leaves({rgba(34, 92, 28), rgba(52, 126, 38), rgba(76, 156, 52), rgba(112, 186, 74)}, 211));
  addTile(sheet, "leaves2", leaves({rgba(104, 112, 34), rgba(140, 150, 52), rgba(170, 178, 72), rgba(200, 204, 102)}, 223));
  addTile(sheet, "grana", sapling());
  addTile(sheet, "granaDesert", desertSapling());
  addTile(sheet, "granaDead", deadBush());
  addTile(sheet, "trava", tuft());
  addTile(sheet, "carrot", carrotYoung());
  addTile(sheet, "carrotRipe", carrotRipe());
  addTile(sheet, "psenica", wheatYoung());
  addTile(sheet, "psenicaRipe", wheatRipe());
  addTile(sheet, "cactus", cactus());
}

}  // namespace art
