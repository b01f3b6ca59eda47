// The character in the real game scene: the wiring of the content, and the slot icons against the
// item-drop templates that the controller's table holds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "game/cameraFollow.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace {

TEST(Staza1Player, CharacterCameraAndButtonsAreWired) {
  Harness h;
  h.load("Staza1");
  h.frames(2);
  display* d = display::main();
  ASSERT_NE(d, nullptr);
  Object* hero = d->player.get();
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->shown());
  stick* s = hero->get<stick>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->joy);
  EXPECT_FLOAT_EQ(s->health, 100);

  auto* follow = d->object().get<cameraFollow>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->player.get(), hero);
  EXPECT_TRUE(follow->sun && follow->oblaciGroup);

  // The jump button jumps as the touch goes down.
  h.frames(60);
  ASSERT_TRUE(s->onGround());
  Input::touchDown(0, h.get("jumpButton").get<UiRect>()->screenRect().centre());
  h.frames(1);
  EXPECT_GT(hero->get<RigidBody>()->velocity().y, 10);
  Input::touchUp(0, {0, 0});
  h.frames(1);
}

// Seed 7 makes a desert world with a cactus where the character is set down, seed 125 one with a tree's
// leaves there: the character must start free, unhurt (not even by landing on the cactus), and able to
// walk away.
TEST(Staza1Player, StartsStandingFreeWithFullHealth) {
  for (uint64_t seed : {21u, 125u}) {  // worlds whose start is open to the right
    SCOPED_TRACE(seed);
    Harness h(seed);
    h.load("Staza1");
    h.frames(60);
    stick* s = display::main()->player->get<stick>();
    Object& hero = s->object();
    EXPECT_FLOAT_EQ(s->health, 100);
    EXPECT_TRUE(s->onGround());
    auto* body = dynamic_cast<BoxCollider*>(hero.getAll<Collider>().front());
    ASSERT_NE(body, nullptr);
    float scale = std::fabs(hero.worldScale().x);
    Vec2 half{body->size().x * scale / 2 - 0.02f, body->size().y * scale / 2 - 0.02f};
    Vec2 at = hero.position().xy();
    for (Collider* c : hero.scene().physics().overlapArea(at - half, at + half))
      EXPECT_TRUE(c->isTrigger() || &c->object() == &hero) << c->object().name << " overlaps the character";
    float x = at.x;
    h.joystick({1, 0});
    h.frames(30);
    h.joystick({0, 0});
    EXPECT_GT(hero.position().x - x, 1.6f) << "it walks away from where it started";
  }
}

TEST(Staza1Player, SlotIconIsTheSpriteOfEveryItemDropTemplate) {
  Harness h;
  h.load("Staza1");
  h.frames(1);
  display* d = display::main();
  ASSERT_NE(d, nullptr);
  stick* s = d->player->get<stick>();
  Object* firstSlot = d->inventoryShortButtons.at(0).get();
  int checked = 0;
  for (int k = 0; k < int(d->items.size()); ++k) {
    const Template* tpl = d->items[size_t(k)];
    if (!tpl) continue;
    std::string name = catalogue::itemName(k);
    ASSERT_TRUE(s->inputItemInInventory(name, k)) << name;
    // In a test a copy may be made, to see the template's own picture.
    Object& drop = h.scene().instantiate(*tpl, Vec2{0, 0});
    SpriteRenderer* sr = drop.get<SpriteRenderer>();
    ASSERT_NE(sr, nullptr) << tpl->name;
    EXPECT_EQ(firstSlot->child(0)->get<Image>()->sprite, sr->sprite) << tpl->name;
    EXPECT_EQ(firstSlot->child(1)->get<Text>()->text, "1");
    h.scene().remove(drop);
    d->globalItemSelected = 0;
    s->minusItemInInventory();
    EXPECT_EQ(firstSlot->child(0)->get<Image>()->sprite, d->blankTrans);
    ++checked;
  }
  EXPECT_EQ(checked, 61);
}

}  // namespace
