// A picture that arrives after the atlas was packed (a promotion panel's) goes into the atlas's free
// room, leaving every other picture where it is, and only its part of the atlas counts as changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.hpp"

namespace {
struct Place {
  int x, y;
};

// A sheet of 40 pictures of mixed sizes, packed.
struct PackedSheet {
  SpriteSheet sheet;
  std::vector<Place> before;

  PackedSheet() {
    for (int i = 0; i < 40; ++i)
      sheet.add("art" + std::to_string(i), Pixmap(8 + (i * 7) % 40, 6 + (i * 11) % 30, rgba(i * 5, 100, 200)));
    sheet.pack();
    for (int i = 0; i < 40; ++i) before.push_back({sheet.info(Sprite{i}).atlasX, sheet.info(Sprite{i}).atlasY});
  }

  void expectArtUnmoved() const {
    for (int i = 0; i < 40; ++i) {
      const SpriteInfo& s = sheet.info(Sprite{i});
      EXPECT_EQ(s.atlasX, before[size_t(i)].x) << s.name;
      EXPECT_EQ(s.atlasY, before[size_t(i)].y) << s.name;
      EXPECT_EQ(sheet.atlas().at(s.atlasX, s.atlasY), s.pixels.px[0]) << s.name << " keeps its pixels";
    }
  }

  // The picture's pixels are in the atlas where it says, and its cell (with the 1 px border) meets no
  // other picture.
  void expectPlacedAlone(Sprite late) const {
    const SpriteInfo& p = sheet.info(late);
    const Pixmap& atlas = sheet.atlas();
    ASSERT_LE(p.atlasX + p.pixels.w, atlas.w);
    ASSERT_LE(p.atlasY + p.pixels.h, atlas.h);
    EXPECT_EQ(atlas.at(p.atlasX, p.atlasY), p.pixels.px.front());
    EXPECT_EQ(atlas.at(p.atlasX + p.pixels.w - 1, p.atlasY + p.pixels.h - 1), p.pixels.px.back());
    for (int i = 0; i < sheet.count(); ++i) {
      if (i == late.id) continue;
      const SpriteInfo& s = sheet.info(Sprite{i});
      bool apart = s.atlasX + s.pixels.w < p.atlasX || p.atlasX + p.pixels.w < s.atlasX ||
                   s.atlasY + s.pixels.h < p.atlasY || p.atlasY + p.pixels.h < s.atlasY;
      EXPECT_TRUE(apart) << s.name << " meets " << p.name;
    }
  }
};

bool inside(const AtlasArea& outer, const SpriteInfo& s) {
  return s.atlasX >= outer.x && s.atlasY >= outer.y && s.atlasX + s.pixels.w <= outer.x + outer.w &&
         s.atlasY + s.pixels.h <= outer.y + outer.h;
}
}  // namespace

TEST(SpriteSheetLatePictures, GoIntoTheFreeRoomAndChangeOnlyTheirOwnPart) {
  PackedSheet packed;
  SpriteSheet& sheet = packed.sheet;
  const int w = sheet.atlas().w, h = sheet.atlas().h, packedVersion = sheet.version();

  Sprite late = sheet.add("promotion/panel", Pixmap(64, 48, rgba(250, 10, 10)));
  sheet.pack();
  packed.expectArtUnmoved();
  packed.expectPlacedAlone(late);
  EXPECT_EQ(sheet.atlas().w, w);
  EXPECT_EQ(sheet.atlas().h, h);
  auto changed = sheet.changedSince(packedVersion);
  ASSERT_TRUE(changed.has_value());
  EXPECT_TRUE(inside(*changed, sheet.info(late)));
  EXPECT_LE(changed->w * changed->h, 66 * 50) << "no more than the picture's own part";
  EXPECT_TRUE(sheet.changedSince(sheet.version())->empty());

  // A smaller picture under the same name stays in its cell, the rest of which is cleared.
  const int cellX = sheet.info(late).atlasX, cellY = sheet.info(late).atlasY, afterFirst = sheet.version();
  sheet.add("promotion/panel", Pixmap(20, 10, rgba(10, 250, 10)));
  sheet.pack();
  EXPECT_EQ(sheet.info(late).atlasX, cellX);
  EXPECT_EQ(sheet.info(late).atlasY, cellY);
  EXPECT_EQ(sheet.atlas().at(cellX + 5, cellY + 5), rgba(10, 250, 10));
  EXPECT_EQ(sheet.atlas().at(cellX + 40, cellY + 30), 0u) << "the old picture's pixels are gone";
  changed = sheet.changedSince(afterFirst);
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ((std::vector<int>{changed->x, changed->y, changed->w, changed->h}), (std::vector<int>{cellX, cellY, 64, 48}))
      << "its old cell changed, nothing else";

  // A larger one moves into the free room; the two changes since packing add up.
  sheet.add("promotion/panel", Pixmap(100, 90, rgba(10, 10, 250)));
  sheet.pack();
  packed.expectArtUnmoved();
  packed.expectPlacedAlone(late);
  EXPECT_EQ(sheet.atlas().at(cellX + 5, cellY + 5), 0u);
  changed = sheet.changedSince(packedVersion);
  ASSERT_TRUE(changed.has_value());
  EXPECT_TRUE(inside(*changed, sheet.info(late)));
  EXPECT_LE(changed->x, cellX);
  EXPECT_LE(changed->y, cellY);
}

TEST(SpriteSheetLatePictures, OneThatFindsNoRoomHasEverythingPackedAnew) {
  PackedSheet packed;
  SpriteSheet& sheet = packed.sheet;
  const int packedVersion = sheet.version();
  Sprite huge = sheet.add("promotion/huge", Pixmap(sheet.atlas().w + 10, 40, rgba(1, 2, 3)));
  sheet.pack();
  EXPECT_FALSE(sheet.changedSince(packedVersion).has_value()) << "all of the atlas changed";
  EXPECT_GE(sheet.atlas().w, sheet.info(huge).pixels.w);
  packed.expectPlacedAlone(huge);
  EXPECT_FALSE(sheet.changedSince(-5).has_value()) << "a version the sheet never had";
}

// A GPU's renderer frees the atlas's pixels once it holds them: a late picture still goes into the free
// room, and the changed part, put together from the pictures, is what the atlas would have held there.
TEST(SpriteSheetLatePictures, StillGoIntoTheFreeRoomOnceTheAtlasPixelsAreFreed) {
  PackedSheet kept, freed;
  freed.sheet.releaseAtlasPixels();
  EXPECT_TRUE(freed.sheet.atlas().px.empty());
  const int packedVersion = freed.sheet.version();
  for (PackedSheet* p : {&kept, &freed}) {
    p->sheet.add("art3", Pixmap(4, 3, rgba(9, 8, 7)));  // smaller: stays in its cell, the rest cleared
    p->sheet.add("promotion/panel", Pixmap(64, 48, rgba(250, 10, 10)));
    p->sheet.pack();
  }
  auto changed = freed.sheet.changedSince(packedVersion);
  ASSERT_TRUE(changed.has_value()) << "not packed anew";
  EXPECT_EQ(freed.sheet.atlasWidth(), kept.sheet.atlas().w);
  EXPECT_EQ(freed.sheet.atlasHeight(), kept.sheet.atlas().h);
  const Pixmap part = freed.sheet.areaPixels(*changed);
  ASSERT_EQ(part.w, changed->w);
  ASSERT_EQ(part.h, changed->h);
  int differing = 0;
  for (int y = 0; y < part.h; ++y)
    for (int x = 0; x < part.w; ++x) differing += part.at(x, y) != kept.sheet.atlas().at(changed->x + x, changed->y + y);
  EXPECT_EQ(differing, 0);
}
