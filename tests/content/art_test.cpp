#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/art/art.hpp"
#include "engine/log.hpp"
#include "game/stick_colors.hpp"

namespace {

/// The game's art, drawn once for all the tests of this file.
const SpriteSheet& art() {
  static SpriteSheet sheet = [] {
    SpriteSheet s;
    drawGameArt(s);
    return s;
  }();
  return sheet;
}

const Pixmap& pixels(const std::string& name) { return art().info(art().find(name)).pixels; }

// Every block template of the catalogue with a picture of its own (placeholders and the empty tree
// container have none; the creatures are drawn by their animation frames).
const std::vector<std::string> kBlockTemplates = {
    "dirt", "chest", "leaves", "wood", "stone", "lava", "water", "torch", "craftingTable", "grass", "grana",
    "sand", "wood2", "door", "carrot", "psenica", "merdevine", "stepenice", "bookshelf", "sign", "bed",
    "noteblock", "tnt", "gold", "bedrock", "diamond", "iron", "ironBlock", "diamondBlock", "goldBlock", "coal",
    "fence", "fence2", "anvil", "stoneFence", "stoneFence2", "cactus", "sandBlock", "seno", "ironBar", "trava",
    "grassSnow", "ice", "granaDead", "leaves2", "granaDesert", "stoneBlock", "trapdoor", "wool", "door2",
    "stepenice2", "cobblestone", "piston", "brick", "glassBlue", "glassRed", "sandBlock2", "sponge"};
const std::vector<std::string> kBlockStates = {"doorOpen", "door2Open", "trapdoorOpen", "carrotRipe", "psenicaRipe",
                                               "pistonPlate"};
const std::map<std::string, std::string> kCreatureTemplates = {
    {"chicken", "chicken/stay0"}, {"sheep", "sheep/stay0"}, {"pig", "pig/stay0"}, {"zombie1", "zombie/stay0"}};

// The item names at indices 0-10, 13-24, 26-31, 33-39, 41, 42, 44-47, 52, 53, 56-61, 63-73.
const std::vector<std::string> kItems = {
    "grass", "chest", "leaves", "wood", "apple", "appleGolden", "stone", "lava", "water", "torch", "craftingTable",
    "grana", "sand", "egg", "wood2", "door", "carrot", "psenica", "bread", "merdevine", "stepenice", "bookshelf",
    "sign", "chickenEat", "bed", "noteblock", "barut", "tnt", "gold", "diamond", "iron", "ironBlock",
    "diamondBlock", "goldBlock", "coal", "fence", "anvil", "stoneFence", "cactus", "sandBlock", "seno", "ironBar",
    "leaves2", "granaDesert", "stoneBlock", "trapdoor", "stoneSword", "stonePickaxe", "woodSword", "woodPickaxe",
    "wool", "door2", "stepenice2", "cookie", "cobblestone", "piston", "brick", "glassBlue", "glassRed",
    "sandBlock2", "sponge"};

/// Every frame of a figure in every colour ("stick2/run3", "stick2/c3/run3", ...).
std::vector<std::string> figureFrames(const std::string& fig) {
  std::vector<std::string> names = {"stay0", "stay1", "sleep0", "jump0", "fall0", "dead0"};
  for (int i = 0; i < 6; ++i) names.push_back("run" + std::to_string(i));
  for (int i = 0; i < 4; ++i) names.push_back("fight" + std::to_string(i));
  std::vector<std::string> f;
  for (int colour = 0; colour <= stick_colors::kLast; ++colour)  // 0: the figure's own look
    for (const std::string& n : names) f.push_back(figureFrame(fig, colour, n));
  return f;
}

bool lyingDown(const std::string& frame) {
  return frame.find("sleep") != std::string::npos || frame.find("dead") != std::string::npos;
}

std::vector<std::string> otherSprites() {
  std::vector<std::string> n = {"sword/wood", "sword/stone", "zombie/stay0", "chicken/stay0", "pig/stay0",
                                "sheep/stay0", "sky", "sun", "moon"};
  for (int i = 0; i < 4; ++i) {
    for (const char* prefix : {"zombie/walk", "chicken/walk", "pig/run", "sheep/run", "explosion"})
      n.push_back(prefix + std::to_string(i));
  }
  for (int i = 0; i < 3; ++i) n.push_back("cloud" + std::to_string(i));
  for (const char* ui : {"joystickBase", "joystickKnob", "jump", "slot", "slotSelect", "blankTrans", "eat", "throw",
                         "sleep", "lighter", "attack", "pause", "inventory", "panel", "button", "heart", "white",
                         "leftHand", "tick"})
    n.push_back(std::string("ui/") + ui);
  for (const char* fig : {"stick1", "stick2", "stick3"})
    for (const std::string& f : figureFrames(fig)) n.push_back(f);
  return n;
}

bool anyOpaque(const Pixmap& p) {
  return std::any_of(p.px.begin(), p.px.end(), [](uint32_t c) { return (c >> 24) != 0; });
}

}  // namespace

TEST(GameArt, EveryCatalogueNameHasItsPicture) {
  EXPECT_EQ(kItems.size(), 61u);
  std::vector<std::string> missing;
  for (const std::string& b : kBlockTemplates)
    if (!art().has("block/" + b)) missing.push_back("block/" + b);
  for (const std::string& b : kBlockStates)
    if (!art().has("block/" + b)) missing.push_back("block/" + b);
  for (const auto& [creature, sprite] : kCreatureTemplates)
    if (!art().has(sprite)) missing.push_back(creature + " -> " + sprite);
  for (const std::string& i : kItems)
    if (!art().has("item/" + i)) missing.push_back("item/" + i);
  for (const std::string& n : otherSprites())
    if (!art().has(n)) missing.push_back(n);
  EXPECT_TRUE(missing.empty()) << "first missing: " << (missing.empty() ? "" : missing.front());
}

TEST(GameArt, NoPictureIsBlankButTheTransparentSlotIcon) {
  for (int i = 0; i < art().count(); ++i) {
    const SpriteInfo& s = art().info(Sprite{i});
    ASSERT_GT(s.pixels.w, 0) << s.name;
    ASSERT_EQ(s.pixels.px.size(), size_t(s.pixels.w) * s.pixels.h) << s.name;
    if (s.name == "ui/blankTrans") EXPECT_FALSE(anyOpaque(s.pixels));
    else EXPECT_TRUE(anyOpaque(s.pixels)) << s.name << " is blank";
  }
}

TEST(GameArt, BlockTilesAndItemIconsAreAllDifferent) {
  std::map<std::vector<uint32_t>, std::string> seen;
  for (int i = 0; i < art().count(); ++i) {
    const SpriteInfo& s = art().info(Sprite{i});
    if (s.name.rfind("block/", 0) != 0 && s.name.rfind("item/", 0) != 0) continue;
    auto [it, fresh] = seen.emplace(s.pixels.px, s.name);
    EXPECT_TRUE(fresh) << s.name << " looks exactly like " << it->second;
  }
}

TEST(GameArt, SizesMatchTheWorld) {
  for (const std::string& b : kBlockTemplates) {
    const SpriteInfo& s = art().info(art().find("block/" + b));
    EXPECT_FLOAT_EQ(s.heightUnits(), 1.6f) << b;  // one cell high
    EXPECT_FLOAT_EQ(s.widthUnits(), b == "bed" ? 3.2f : 1.6f) << b;
  }
  EXPECT_FLOAT_EQ(art().info(art().find("block/bed")).pivotX, 0.25f);  // the centre of its left cell
  for (const std::string& i : kItems) {
    const SpriteInfo& s = art().info(art().find("item/" + i));
    EXPECT_NEAR(s.widthUnits(), 0.7f, 0.1f) << i;
    EXPECT_NEAR(s.heightUnits(), 0.7f, 0.1f) << i;
  }
  // Each figure's upright frames share one size, so switching frames does not jump; at the object's
  // scale (0.55 for stick1, 1.1 for the others) a figure stands about 2.9 units tall.
  for (auto [fig, scale] : {std::pair{"stick1", 0.55f}, {"stick2", 1.1f}, {"stick3", 1.1f}}) {
    const SpriteInfo& stay = art().info(art().find(std::string(fig) + "/stay0"));
    EXPECT_NEAR(stay.heightUnits() * scale, 2.9f, 0.15f) << fig;
    EXPECT_FLOAT_EQ(stay.pixelsPerUnit, stickPixelsPerUnit(fig));
    for (const std::string& f : figureFrames(fig)) {
      if (lyingDown(f)) continue;
      EXPECT_EQ(pixels(f).w, stay.pixels.w) << f;
      EXPECT_EQ(pixels(f).h, stay.pixels.h) << f;
    }
  }
  // Animals are built at a tenth: at object scale 10 a chicken is about 1.2 units, a pig 1.6.
  EXPECT_NEAR(art().info(art().find("chicken/stay0")).widthUnits() * 10, 1.2f, 0.2f);
  EXPECT_NEAR(art().info(art().find("pig/stay0")).widthUnits() * 10, 1.6f, 0.2f);
  EXPECT_FLOAT_EQ(art().info(art().find("ui/slot")).pixelsPerUnit, 1.0f);
}

TEST(GameArt, FiguresFitInsideTheirFrames) {
  // A limb cut by the frame's edge shows as a stump in the game: only the feet may touch the bottom.
  std::vector<std::string> frames = {"zombie/stay0", "sword/wood", "sword/stone"};
  for (const char* fig : {"stick1", "stick2", "stick3"})
    for (const std::string& f : figureFrames(fig)) frames.push_back(f);
  for (int i = 0; i < 4; ++i) frames.push_back("zombie/walk" + std::to_string(i));
  for (const std::string& f : frames) {
    const Pixmap& p = pixels(f);
    bool sleeping = lyingDown(f);
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        bool edge = x == 0 || x == p.w - 1 || y == 0 || (sleeping && y == p.h - 1);
        if (edge) {
          EXPECT_EQ(p.at(x, y) >> 24, 0u) << f << " is cut at (" << x << ", " << y << ")";
        }
      }
  }
}

TEST(GameArt, AnimationFramesMove) {
  // A walk whose frames repeat is no walk: every frame of a cycle differs from the one before.
  std::vector<std::vector<std::string>> cycles;
  for (const char* fig : {"stick1", "stick2", "stick3"}) {
    std::vector<std::string> run;
    for (int i = 0; i < 6; ++i) run.push_back(std::string(fig) + "/run" + std::to_string(i));
    cycles.push_back(run);
    cycles.push_back({std::string(fig) + "/stay0", std::string(fig) + "/stay1"});
  }
  for (const char* a : {"chicken/walk", "pig/run", "sheep/run", "zombie/walk", "explosion"}) {
    std::vector<std::string> c;
    for (int i = 0; i < 4; ++i) c.push_back(a + std::to_string(i));
    cycles.push_back(c);
  }
  for (const auto& c : cycles)
    for (size_t i = 0; i < c.size(); ++i)
      EXPECT_NE(pixels(c[i]).px, pixels(c[(i + 1) % c.size()]).px) << c[i] << " equals the next frame";
}

TEST(GameArt, TheSwordSwingsFromBehindTheHeadToTheFront) {
  const SpriteInfo& fig = art().info(art().find("stick1/fight0"));
  float halfW = fig.pixels.w / 2.0f, halfH = fig.pixels.h / 2.0f;
  for (int f = 0; f < 4; ++f) {
    HandPose h = stickHand(f);
    EXPECT_LE(std::abs(h.x), halfW - 1) << f;  // the grip (and the hand round it) is inside the frame
    EXPECT_LE(std::abs(h.y), halfH - 1) << f;
  }
  EXPECT_GT(stickHand(0).y, stickHand(3).y);        // raised at the start, low at the end
  EXPECT_GT(stickHand(0).degrees, 0);               // tipped back over the shoulder
  EXPECT_LT(stickHand(3).degrees, -90);             // pointing down in front
  EXPECT_GT(stickHand(2).x, stickHand(0).x);        // the hand comes forward
  EXPECT_EQ(stickHand(9).degrees, stickHand(3).degrees);  // out-of-range frames are clamped
}

TEST(GameArt, TheSameArtEveryStart) {
  SpriteSheet again;
  drawGameArt(again);
  drawGameArt(again);  // drawing twice replaces, never duplicates
  ASSERT_EQ(again.count(), art().count());
  for (int i = 0; i < again.count(); ++i) {
    const SpriteInfo& s = again.info(Sprite{i});
    EXPECT_EQ(s.pixels.px, pixels(s.name).px) << s.name;
  }
}

TEST(SpriteSheet, PackPutsEverySpriteInsideTheAtlasWithoutOverlap) {
  SpriteSheet sheet;
  drawGameArt(sheet);
  sheet.pack();
  const Pixmap& atlas = sheet.atlas();
  ASSERT_GT(atlas.w, 0);
  EXPECT_EQ(atlas.w & (atlas.w - 1), 0) << "width is a power of two";
  EXPECT_EQ(atlas.h & (atlas.h - 1), 0) << "height is a power of two";
  std::vector<std::vector<int>> owner(size_t(atlas.h), std::vector<int>(size_t(atlas.w), -1));
  for (int i = 0; i < sheet.count(); ++i) {
    const SpriteInfo& s = sheet.info(Sprite{i});
    ASSERT_GE(s.atlasX, 1) << s.name;
    ASSERT_GE(s.atlasY, 1) << s.name;
    ASSERT_LE(s.atlasX + s.pixels.w + 1, atlas.w) << s.name;
    ASSERT_LE(s.atlasY + s.pixels.h + 1, atlas.h) << s.name;
    // The picture plus its 1 px border must not be claimed by another sprite.
    for (int y = s.atlasY - 1; y <= s.atlasY + s.pixels.h; ++y)
      for (int x = s.atlasX - 1; x <= s.atlasX + s.pixels.w; ++x) {
        bool inside = x >= s.atlasX && y >= s.atlasY && x < s.atlasX + s.pixels.w && y < s.atlasY + s.pixels.h;
        int& o = owner[size_t(y)][size_t(x)];
        if (inside) {
          ASSERT_EQ(o, -1) << s.name << " overlaps " << sheet.info(Sprite{o < 0 ? 0 : o}).name;
          o = i;
          ASSERT_EQ(atlas.at(x, y), s.pixels.at(x - s.atlasX, y - s.atlasY)) << s.name;
        } else {
          EXPECT_EQ(atlas.at(x, y), 0u) << "padding round " << s.name;
        }
      }
  }
  int version = sheet.version();
  sheet.pack();
  EXPECT_GT(sheet.version(), version);
}

TEST(SpriteSheet, FindAddAndClear) {
  Log::setQuiet(true);
  SpriteSheet sheet;
  Sprite a = sheet.add("a", Pixmap(2, 2, rgba(255, 0, 0)), 4, 0.25f, 0.75f);
  ASSERT_TRUE(a.valid());
  EXPECT_EQ(sheet.find("a"), a);
  EXPECT_FLOAT_EQ(sheet.info(a).widthUnits(), 0.5f);
  EXPECT_FLOAT_EQ(sheet.info(a).pivotY, 0.75f);

  // Adding under a taken name replaces the picture and keeps the handle.
  Sprite again = sheet.add("a", Pixmap(3, 1, rgba(0, 255, 0)));
  EXPECT_EQ(again, a);
  EXPECT_EQ(sheet.count(), 1);
  EXPECT_EQ(sheet.info(a).pixels.w, 3);

  // An unknown name: an invalid sprite and one log line, not one per call.
  Log::info("TEST", "marker");
  EXPECT_FALSE(sheet.find("no/such").valid());
  EXPECT_NE(Log::lastLine().find("no/such"), std::string::npos);
  EXPECT_EQ(Log::lastLine().rfind("ART", 0), 0u);
  Log::info("TEST", "marker");
  EXPECT_FALSE(sheet.find("no/such").valid());
  EXPECT_EQ(Log::lastLine(), "TEST: marker");

  // Broken input is reported and made safe.
  Pixmap broken(4, 4);
  broken.px.resize(3);
  EXPECT_TRUE(sheet.add("broken", broken).valid());
  EXPECT_EQ(sheet.info(sheet.find("broken")).pixels.px.size(), 1u);
  EXPECT_FALSE(sheet.add("", Pixmap(1, 1)).valid());
  EXPECT_FLOAT_EQ(sheet.info(sheet.add("flat", Pixmap(1, 1), 0)).pixelsPerUnit, 10.0f);

  sheet.clear();
  EXPECT_EQ(sheet.count(), 0);
  EXPECT_FALSE(sheet.has("a"));
  Log::setQuiet(false);
}

TEST(GameArt, GalleryShowsEveryNameAndMarksUnknownOnes) {
  Log::setQuiet(true);
  std::vector<std::string> names = spriteNames(art());
  ASSERT_EQ(int(names.size()), art().count());
  Pixmap all = makeGallery(art(), names);
  EXPECT_GT(all.w, 0);
  EXPECT_GT(all.h, 0);
  // Twelve to a row, every cell the same size.
  int rows = (int(names.size()) + 11) / 12;
  EXPECT_EQ(all.h % rows, 0);
  EXPECT_EQ(all.w % 12, 0);

  // A cell shows its sprite: the big tile's colours appear in the picture.
  Pixmap one = makeGallery(art(), {"block/lava"});
  uint32_t lavaColour = pixels("block/lava").at(3, 3);
  EXPECT_NE(std::find(one.px.begin(), one.px.end(), lavaColour), one.px.end());

  // An unknown name gets a red cross and a log line instead of a crash.
  Pixmap unknown = makeGallery(art(), {"no/such"});
  EXPECT_NE(std::find(unknown.px.begin(), unknown.px.end(), rgba(230, 40, 40)), unknown.px.end());
  EXPECT_NE(Log::lastLine().find("no/such"), std::string::npos);
  EXPECT_GT(makeGallery(art(), {}).w, 0);
  Log::setQuiet(false);
}

TEST(GameArt, EveryColourDressesTheFigureAndTheThreeCharactersStayApart) {
  // The body's pixels take the chosen colour; the figures differ from each other in every colour.
  auto opaqueColours = [](const Pixmap& p) {
    std::set<uint32_t> c;
    for (uint32_t px : p.px)
      if ((px >> 24) == 255) c.insert(px);
    return c;
  };
  for (int colour = 0; colour <= stick_colors::kLast; ++colour) {
    std::vector<std::vector<uint32_t>> figures;
    for (const char* fig : {"stick1", "stick2", "stick3"}) {
      const Pixmap& p = pixels(figureFrame(fig, colour, "stay0"));
      for (const std::vector<uint32_t>& other : figures) EXPECT_NE(p.px, other) << fig << " colour " << colour;
      figures.push_back(p.px);
      auto dress = stick_colors::colorOf(colour);
      if (!dress) continue;
      EXPECT_NE(p.px, pixels(figureFrame(fig, 0, "stay0")).px) << fig << " colour " << colour << " is its own look";
      uint32_t expected = rgba(int(std::lround(dress->r * 255)), int(std::lround(dress->g * 255)),
                               int(std::lround(dress->b * 255)));
      EXPECT_TRUE(opaqueColours(p).count(expected)) << fig << " colour " << colour << " is not dressed in it";
    }
  }
}

namespace {
struct Rgb {
  float r = 0, g = 0, b = 0;
};
float distance(Rgb a, Rgb b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }
Rgb rgbOf(uint32_t c) { return {float((c >> 16) & 255), float((c >> 8) & 255), float(c & 255)}; }

/// The mean colour of a picture's opaque pixels.
Rgb meanColour(const Pixmap& p) {
  Rgb sum;
  int n = 0;
  for (uint32_t c : p.px)
    if ((c >> 24) > 128) {
      Rgb k = rgbOf(c);
      sum = {sum.r + k.r, sum.g + k.g, sum.b + k.b};
      ++n;
    }
  return n ? Rgb{sum.r / float(n), sum.g / float(n), sum.b / float(n)} : Rgb{};
}

struct LookAlikes {
  const char* a;
  const char* b;
};
void PrintTo(const LookAlikes& c, std::ostream* os) { *os << c.a << " vs " << c.b; }
class TellApart : public ::testing::TestWithParam<LookAlikes> {};
}  // namespace

// Pictures that stand side by side in the world are told apart at a glance by their colour as a whole.
TEST_P(TellApart, TheirColoursDifferAsAWhole) {
  float d = distance(meanColour(pixels(GetParam().a)), meanColour(pixels(GetParam().b)));
  EXPECT_GT(d, 25) << "mean colours only " << d << " apart";
}
INSTANTIATE_TEST_SUITE_P(GameArt, TellApart,
                         ::testing::Values(LookAlikes{"block/sand", "block/sandBlock"},
                                           LookAlikes{"block/sand", "block/sandBlock2"},
                                           LookAlikes{"block/carrot", "block/psenica"},
                                           LookAlikes{"block/psenica", "block/trava"}));

// Ore among stone: a good share of the tile (nuggets and their rims) in colours the rock itself never has.
TEST(GameArt, IronOreStandsOutOfTheStone) {
  const Pixmap& stone = pixels("block/stone");
  const Pixmap& iron = pixels("block/iron");
  std::set<uint32_t> rock(stone.px.begin(), stone.px.end());
  int foreign = 0;
  for (uint32_t c : iron.px) {
    float nearest = 1e9f;
    for (uint32_t s : rock) nearest = std::min(nearest, distance(rgbOf(c), rgbOf(s)));
    foreign += nearest > 80;
  }
  EXPECT_GT(foreign, int(iron.px.size()) * 15 / 100) << foreign << " of " << iron.px.size() << " pixels stand out";
}

// Sandstone is layered: its rows differ far more from each other than its columns do. Loose sand is not.
TEST(GameArt, SandstoneIsLayeredAndSandIsNot) {
  auto bandedness = [](const Pixmap& p) {
    auto spread = [&](bool rows) {
      std::vector<float> means;
      for (int i = 0; i < (rows ? p.h : p.w); ++i) {
        float sum = 0;
        for (int j = 0; j < (rows ? p.w : p.h); ++j) {
          Rgb k = rgbOf(rows ? p.at(j, i) : p.at(i, j));
          sum += k.r + k.g + k.b;
        }
        means.push_back(sum / float(rows ? p.w : p.h));
      }
      float mean = std::accumulate(means.begin(), means.end(), 0.0f) / float(means.size()), var = 0;
      for (float m : means) var += (m - mean) * (m - mean);
      return var / float(means.size());
    };
    return spread(true) / std::max(spread(false), 1.0f);
  };
  EXPECT_GT(bandedness(pixels("block/sandBlock")), 4.0f);
  EXPECT_LT(bandedness(pixels("block/sand")), 2.0f);
}
