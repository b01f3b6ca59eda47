// The template tables against the catalogue, and the colliders, bodies and behaviours the game's
// rules expect of particular templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/game_assets.hpp"
#include "content/templates.hpp"
#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "game/catalogue.hpp"
#include "living/Lava.hpp"
#include "living/Tnt.hpp"
#include "living/animal.hpp"
#include "living/chest.hpp"
#include "living/crop.hpp"
#include "living/egg.hpp"
#include "living/sign.hpp"
#include "living/water.hpp"
#include "living/zombie.hpp"
#include "tests/support/harness.hpp"
#include "world/drvoLisce.hpp"
#include "world/tree.hpp"

namespace {

// Each test gets a fresh instance of this fixture, with its own harness and a scene built from an
// empty callback. The template tables are only pointed at, not owned, so tests read them and make
// their own objects from them.
struct Templates : ::testing::Test {
  Harness h;
  const TemplateTables* t = nullptr;
  void SetUp() override {
    t = &gameTemplates();
    h.build([](Scene&) {});
  }
  /// A hidden copy of block template `k`.
  Object& block(int k) { return h.scene().instantiate(*t->blocks.at(size_t(k)), Vec2{0, 0}); }
  static std::vector<Collider*> colliders(const Object& o) { return o.getAll<Collider>(); }
  // Applies the object's own scale to a collider's local size, so a box 0.16 wide on an object
  // scaled by 10 measures 1.6. The absolute value keeps the size positive when a scale is negative
  // to mirror the object. A parent's scale is not counted, which is enough for the unparented
  // copies measured here.
  static Vec2 worldSize(const Object& o, const BoxCollider& b) {
    Vec2 s = o.localScale();
    return {std::fabs(b.size().x * s.x), std::fabs(b.size().y * s.y)};
  }
  /// A SpriteRenderer on the object or one of its children with a picture.
  static bool hasPicture(const Object& o) {
    // The object's own picture settles it; otherwise each child is searched the same way, to any
    // depth. A renderer whose sprite is not valid does not count.
    if (auto* sr = o.get<SpriteRenderer>(); sr && sr->sprite.valid()) return true;
    for (int i = 0; i < o.childCount(); ++i)
      if (hasPicture(*o.child(i))) return true;
    return false;
  }
};

TEST_F(Templates, FollowTheCatalogueByIndex) {
  // Both sizes are asserted first because the loop indexes the two tables by catalogue index with
  // no bounds check.
  ASSERT_EQ(t->blocks.size(), size_t(catalogue::kCount));
  ASSERT_EQ(t->items.size(), size_t(catalogue::kCount));
  for (const catalogue::Entry& e : catalogue::entries()) {
    SCOPED_TRACE(e.index);
    const Template* b = t->blocks[size_t(e.index)];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, e.block);
    EXPECT_EQ(b->tag, e.tag);
    // The entry named "tree" must have no build function either, although it is not a placeholder.
    EXPECT_EQ(bool(b->build), !e.isPlaceholder() && e.block != "tree") << "placeholders carry only name and tag";
    const Template* drop = t->items[size_t(e.index)];
    // The slot of an entry that is no item has to be null, not an empty template, so the name is
    // compared only where a drop exists.
    EXPECT_EQ(drop != nullptr, e.isItem());
    if (drop) {
      EXPECT_EQ(drop->name, std::string(e.item) + "Item");
    }
  }
}

TEST_F(Templates, EveryBlockHasItsPictureAndItsColliders) {
  for (const catalogue::Entry& e : catalogue::entries()) {
    // These are the entries that FollowTheCatalogueByIndex requires to have no build function, so
    // there is no picture or collider to expect of them.
    if (e.isPlaceholder() || e.block == "tree") continue;
    SCOPED_TRACE(std::string(e.block));
    Object& o = block(e.index);
    EXPECT_EQ(o.name, std::string(e.block) + "(Clone)");
    EXPECT_TRUE(hasPicture(o));
    EXPECT_FALSE(colliders(o).empty());
    // Only direct children are checked here, while hasPicture descends through all levels.
    for (int i = 0; i < o.childCount(); ++i) EXPECT_TRUE(colliders(*o.child(i)).empty()) << "decoration has no collider";
  }
}

TEST_F(Templates, ColliderKindsTheRulesRelyOn) {
  // `trigger` is the expected state of the block's first collider. Wood (3) and water (8) must be
  // triggers that bodies pass through, while stone (6) and leaves (2) must be solid.
  struct Case {
    int index;
    bool trigger;
  } cases[] = {{3, true},   {8, true},   {1, true},   {21, true},  {7, false},  {44, false},
               {17, false}, {6, false},  {12, false}, {14, false}, {13, true},  {53, true},
               {48, true},  {51, true},  {18, true},  {19, true},  {24, true},  {2, false}};
  for (const Case& c : cases) {
    Object& o = block(c.index);
    // Asserted, not expected, since the next lines read element 0.
    ASSERT_FALSE(colliders(o).empty());
    EXPECT_EQ(colliders(o)[0]->isTrigger(), c.trigger) << o.name;
    EXPECT_EQ(o.get<RigidBody>(), nullptr) << o.name << " is static";
    // A box has to fill the 1.6 cell exactly. Colliders of another shape give a null cast and skip
    // the size check, and the sign (24) is exempt from it.
    if (auto* box = dynamic_cast<BoxCollider*>(colliders(o)[0]); box && c.index != 24) {
      EXPECT_NEAR(worldSize(o, *box).x, 1.6f, 1e-4) << o.name;
      EXPECT_NEAR(worldSize(o, *box).y, 1.6f, 1e-4) << o.name;
    }
  }
}

TEST_F(Templates, SpecialShapes) {
  Object& trapdoor = block(57);
  // The order of the two colliders is part of the contract: the solid one comes first and starts
  // enabled, the trigger second and starts disabled, so just one of them acts on a new trapdoor.
  ASSERT_EQ(colliders(trapdoor).size(), 2u);
  EXPECT_FALSE(colliders(trapdoor)[0]->isTrigger());
  EXPECT_TRUE(colliders(trapdoor)[0]->enabled());
  EXPECT_TRUE(colliders(trapdoor)[1]->isTrigger());
  EXPECT_FALSE(colliders(trapdoor)[1]->enabled());

  Object& bed = block(27);
  // A box 3.2 wide centred at 0.8 runs from -0.8 to 2.4, which is the bed's own cell and the whole
  // of the next one.
  auto* bedBox = dynamic_cast<BoxCollider*>(colliders(bed)[0]);
  EXPECT_NEAR(bedBox->offset().x, 0.8f, 1e-4) << "the bed reaches into the cell to its right";
  EXPECT_NEAR(bedBox->size().x, 3.2f, 1e-4);
  // At a scale of 1 the offset and size above are already in world units.
  EXPECT_FLOAT_EQ(bed.localScale().x, 1);

  for (int stairs : {22, 65}) EXPECT_EQ(colliders(block(stairs)).size(), 2u);

  for (int piece : {40, 43}) {
    Object& o = block(piece);
    auto* box = dynamic_cast<BoxCollider*>(colliders(o)[0]);
    EXPECT_TRUE(box->isTrigger());
    // Placed 0.8 from a post, it reaches within 0.2 of both posts' centres but covers neither.
    float half = box->size().x / 2;
    // With a half width of 0.7 the piece ends 0.1 short of a post's centre 0.8 away. At 0.8 it
    // would touch that centre, and at 0.6 the gap would be the full 0.2.
    EXPECT_GT(half, 0.6f);
    EXPECT_LT(half, 0.8f);
  }
  for (int post : {39, 42}) EXPECT_FLOAT_EQ(t->blocks[size_t(post)]->z, -5);

  Object& piston = block(68);
  EXPECT_FLOAT_EQ(piston.localScale().x, 10);
  ASSERT_GE(piston.childCount(), 1);
  EXPECT_EQ(piston.child(0)->localPosition(), (Vec3{0, 0, 0})) << "child 0 is the plate at rest";
  // With the scale of 10 checked above, the collider's local width has to be 0.16 to fill the
  // cell.
  EXPECT_NEAR(worldSize(piston, *dynamic_cast<BoxCollider*>(colliders(piston)[0])).x, 1.6f, 1e-4);

  Object& sign = block(24);
  ASSERT_GE(sign.childCount(), 1);
  ASSERT_NE(sign.child(0)->get<TextLabel>(), nullptr);
  EXPECT_EQ(sign.child(0)->get<TextLabel>()->text, "");
  // The leading `::` is needed because the local variable `sign` hides the type of the same name.
  EXPECT_NE(sign.get<::sign>(), nullptr);
  EXPECT_NE(block(1).get<chest>(), nullptr);
}

// The text goes on the board's dark face in a light colour, inside the sign's own cell.
TEST_F(Templates, TheSignsTextIsLightOnTheBoardsDarkFaceInsideItsCell) {
  Object& sign = block(24);
  const TextLabel& label = *sign.child(0)->get<TextLabel>();
  Vec3 at = sign.child(0)->localPosition();
  ASSERT_GT(label.box.x, 0);
  ASSERT_GT(label.box.y, 0);
  // The box is taken as centred on the child's position, so centre distance plus half width must
  // stay within half a cell. A box 1.2 wide at x 0.1 reaches 0.7 and fits.
  EXPECT_LE(std::fabs(at.x) + label.box.x / 2, 0.8f) << "past the cell's side";
  EXPECT_LE(std::fabs(at.y) + label.box.y / 2, 0.8f) << "past the cell's top or bottom";
  EXPECT_GT(label.readableHeight, 0);
  EXPECT_LE(label.readableHeight, label.height);

  // The Rec. 709 weights add up to 1, so channels from 0 to 1 give a result from 0 (black) to 1
  // (white). Text above 0.75 on a board below 0.25 keeps at least half that range between them.
  auto luminance = [](float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; };
  EXPECT_GT(luminance(label.color.r, label.color.g, label.color.b), 0.75f);
  const SpriteInfo& tile = SpriteSheet::global().info(sign.get<SpriteRenderer>()->sprite);
  float ppu = tile.pixelsPerUnit;
  // Turns the label's edges into pixel columns, with the tile's centre as origin. On a tile 16
  // pixels wide at 10 pixels per unit, edges at -0.6 and 0.6 become 2 and 14, so columns 2 to 13
  // are read. Rounding outward includes pixels the label only partly covers.
  int x0 = int(std::floor((at.x - label.box.x / 2) * ppu + tile.pixels.w / 2.0f));
  int x1 = int(std::ceil((at.x + label.box.x / 2) * ppu + tile.pixels.w / 2.0f));
  // Rows count downward while y points up, so the label's top edge gives the first row. With a 16
  // pixel tile at 10 per unit, a top edge at 0.4 gives row 4.
  int y0 = int(std::floor(tile.pixels.h / 2.0f - (at.y + label.box.y / 2) * ppu));
  int y1 = int(std::ceil(tile.pixels.h / 2.0f - (at.y - label.box.y / 2) * ppu));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Alpha sits in the top byte, followed by red, green and blue. 0xFF402010 is opaque with
      // channels 64, 32 and 16, a luminance of about 0.15, which passes as dark.
      uint32_t c = tile.pixels.at(x, y);
      ASSERT_EQ(c >> 24, 255u) << "the board is open under the text at " << x << "," << y;
      float l = luminance(float((c >> 16) & 255) / 255, float((c >> 8) & 255) / 255, float(c & 255) / 255);
      EXPECT_LT(l, 0.25f) << "the board is light under the text at " << x << "," << y;
    }
}

TEST_F(Templates, SoundChannelsAndBehaviours) {
  Object& water = block(8);
  EXPECT_EQ(water.getAll<AudioSource>().size(), 1u);
  Object& tnt = block(30);
  ASSERT_EQ(tnt.getAll<AudioSource>().size(), 1u);
  EXPECT_EQ(tnt.get<AudioSource>()->clip, gameSounds().tntExplosion);
  // The comparison above would also hold between two invalid handles, so the clip itself must be
  // valid too.
  EXPECT_TRUE(gameSounds().tntExplosion.valid());
  EXPECT_EQ(colliders(tnt).size(), 1u);

  // The living world's behaviours, each on its own template.
  EXPECT_NE(water.get<::water>(), nullptr);
  EXPECT_NE(block(7).get<Lava>(), nullptr);
  EXPECT_NE(tnt.get<Tnt>(), nullptr);
  EXPECT_NE(block(18).get<carrot>(), nullptr);
  EXPECT_NE(block(19).get<psenica>(), nullptr);
  EXPECT_NE(block(25).get<chicken>(), nullptr);
  EXPECT_NE(block(54).get<sheep>(), nullptr);
  EXPECT_NE(block(55).get<pig>(), nullptr);
  // The egg behaviour is looked for on the item, not on a block, so this copy is made from the
  // items table without the `block` helper.
  Object& eggItem = h.scene().instantiate(*t->items.at(15), Vec2{0, 0});
  ASSERT_NE(eggItem.get<egg>(), nullptr);
  EXPECT_FALSE(eggItem.get<egg>()->razbijanje) << "a laid egg never hatches";

  EXPECT_NE(block(2).get<drvoLisce>(), nullptr);
  EXPECT_NE(block(52).get<drvoLisce>(), nullptr);
  // Both saplings use the same behaviour, and only the `desertTree` flag tells 53 from 13.
  ASSERT_NE(block(13).get<tree>(), nullptr);
  EXPECT_FALSE(block(13).get<tree>()->desertTree);
  ASSERT_NE(block(53).get<tree>(), nullptr);
  EXPECT_TRUE(block(53).get<tree>()->desertTree);
}

TEST_F(Templates, CreaturesAreDynamicAndFaceLeft) {
  struct Case {
    int index;
    const char* moving;
    float scale;
  } cases[] = {{25, "walk", 10}, {54, "run", 10}, {55, "run", 10}, {62, "walk", 0.55f}};
  for (const Case& c : cases) {
    Object& o = block(c.index);
    SCOPED_TRACE(o.name);
    EXPECT_FLOAT_EQ(o.localScale().x, c.scale);
    ASSERT_NE(o.get<RigidBody>(), nullptr);
    EXPECT_FALSE(o.get<RigidBody>()->kinematic);
    EXPECT_EQ(o.getAll<AudioSource>().size(), 1u);
    auto* body = dynamic_cast<BoxCollider*>(colliders(o)[0]);
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isTrigger());
    Vec2 size = worldSize(o, *body);
    // The body must be wider than half a cell but narrower than a whole one. For the zombie's
    // scale of 0.55 that means a local width between about 1.45 and 2.91.
    EXPECT_GT(size.x, 0.8f);
    EXPECT_LT(size.x, 1.6f);
    Animator* anim = o.get<Animator>();
    ASSERT_NE(anim, nullptr);
    std::vector<std::string> clips;
    for (auto& clip : anim->clips) clips.push_back(clip->name);
    // Comparing whole vectors fixes the order as well: the moving clip is at index 0, "stay" at
    // index 1, and nothing follows.
    EXPECT_EQ(clips, (std::vector<std::string>{c.moving, "stay"}));
  }
  Object& z = block(62);
  // The colliders are told apart by position alone: body, then sensor, then feet.
  ASSERT_EQ(colliders(z).size(), 3u);
  auto* body = dynamic_cast<BoxCollider*>(colliders(z)[0]);
  auto* sensor = dynamic_cast<BoxCollider*>(colliders(z)[1]);
  auto* feet = dynamic_cast<BoxCollider*>(colliders(z)[2]);
  ASSERT_NE(feet, nullptr);
  EXPECT_TRUE(sensor->isTrigger());
  EXPECT_FALSE(sensor->enabled());
  EXPECT_GT(worldSize(z, *sensor).x, worldSize(z, *body).x) << "wider than the body: it meets walls";
  // Height of a collider's lower edge relative to the object's origin, in world units. An offset
  // of -0.2 and a height of 2 at scale 0.55 give -0.66.
  auto bottom = [&](const BoxCollider& c) { return (c.offset().y - c.size().y / 2) * z.localScale().y; };
  EXPECT_GT(bottom(*sensor), bottom(*feet) + 0.1f) << "above the feet: it never meets the floor";
  // The ground grips its feet; the sides of walls, which only the wider body meets, hold nothing.
  EXPECT_FALSE(feet->isTrigger());
  EXPECT_LT(bottom(*feet), bottom(*body));
  EXPECT_LT(worldSize(z, *feet).x, worldSize(z, *body).x);
  EXPECT_GT(feet->friction(), 0.0f);
  EXPECT_EQ(body->friction(), 0.0f);
  EXPECT_NE(z.get<zombie>(), nullptr);
}

TEST_F(Templates, ItemDropsAreSmallDynamicBoxes) {
  for (const catalogue::Entry& e : catalogue::entries()) {
    if (!e.isItem()) continue;
    SCOPED_TRACE(std::string(e.item));
    // The slot cannot be null for an entry that passes `isItem`, as FollowTheCatalogueByIndex
    // checks.
    Object& o = h.scene().instantiate(*t->items[size_t(e.index)], Vec2{0, 0});
    EXPECT_EQ(o.name, std::string(e.item) + "Item(Clone)");
    auto* sr = o.get<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sprite, SpriteSheet::global().find("item/" + std::string(e.item)));
    ASSERT_NE(o.get<RigidBody>(), nullptr);
    EXPECT_GE(o.get<RigidBody>()->mass, 0.5f);
    EXPECT_LE(o.get<RigidBody>()->mass, 1.0f);
    ASSERT_EQ(colliders(o).size(), 1u);
    EXPECT_FALSE(colliders(o)[0]->isTrigger());
    // Block templates carry their catalogue tag, but a drop must not take it over.
    EXPECT_EQ(o.tag, "Untagged");
  }
}

}  // namespace
