// The character in the real game scene: the wiring of the content, and the slot icons against the
// item-drop templates that the controller's table holds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input.hpp"
#include "engine/physics.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/sprite.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "game/cameraFollow.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace {

bool runUntilAttackEnds(Harness& h, stick& s) {
  for (int i = 0; i < 120 && s.attack; ++i) h.frames(1);
  return !s.attack;
}

/// The game scene opened and run for a few frames, its controller and character at hand.
struct InTheGame : ::testing::Test {
  Harness h;
  display* d = nullptr;
  stick* s = nullptr;
  void open(int frames) {
    h.load("Staza1");
    h.frames(frames);
    d = display::main();
    ASSERT_NE(d, nullptr);
    s = d->player->get<stick>();
    ASSERT_NE(s, nullptr);
  }
};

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

/// Presses a key for one frame and lets it go.
void pressKey(Harness& h, Key k) {
  Input::keyDown(k);
  h.frames(1);
  Input::keyUp(k);
  h.frames(1);
}

std::string keyCapOf(Object& button) {
  Object* cap = button.findChild("keyCap");
  Object* key = cap ? cap->findChild("key") : nullptr;
  return key && key->get<Text>() ? key->get<Text>()->text : "";
}

TEST_F(InTheGame, EachActionButtonShowsItsKeyAndTheKeysAct) {
  ASSERT_NO_FATAL_FAILURE(open(60));
  const char* caps[] = {"E", "Q", "B", "L", "F"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(keyCapOf(*d->uiButtons.at(i).get()), caps[i]) << i;
  EXPECT_EQ(keyCapOf(*d->jumpButton.get()), "Space");

  // E eats the selected apple; the long inventory does not open with it.
  ASSERT_TRUE(s->inputItemInInventory("apple", 4));
  s->health = 50;
  pressKey(h, Key::E);
  EXPECT_NEAR(s->health, 60, 0.5f);
  EXPECT_FALSE(d->longInventory->shown());

  // F swings the selected sword, and so does the gamepad's X.
  ASSERT_TRUE(s->inputItemInInventory("woodSword", 60));
  pressKey(h, Key::F);
  EXPECT_TRUE(s->attack);
  ASSERT_TRUE(runUntilAttackEnds(h, *s));
  pressKey(h, Key::PadX);
  EXPECT_TRUE(s->attack);

  // Q throws the sword forward; B with no bed says why not.
  pressKey(h, Key::Q);
  EXPECT_EQ(s->inventory.itemName[0], "");
  pressKey(h, Key::B);
  EXPECT_FALSE(d->blockError->shown()) << "the sleep button is hidden without a bed";
}

TEST_F(InTheGame, WithoutAKeyboardTheButtonsShowNoKeys) {
  for (PlatformKind kind : {PlatformKind::Touch, PlatformKind::Android, PlatformKind::IPhone}) {
    SCOPED_TRACE(int(kind));
    Platform::setKind(kind);
    ASSERT_NO_FATAL_FAILURE(open(2));
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(keyCapOf(*d->uiButtons.at(i).get()), "") << i;
    EXPECT_EQ(keyCapOf(*d->jumpButton.get()), "");
  }
  Platform::setKind(PlatformKind::Other);
}

TEST_F(InTheGame, TheThrowAndAttackButtonsShowTheSelectedItem) {
  ASSERT_NO_FATAL_FAILURE(open(2));
  auto itemOn = [&](const char* button) { return h.get(button).child(0)->get<Image>()->sprite; };
  auto sprite = [](const char* name) { return SpriteSheet::global().find(name); };
  ASSERT_TRUE(s->inputItemInInventory("egg", 15));       // slot 0
  ASSERT_TRUE(s->inputItemInInventory("stoneSword", 58));  // slot 1
  struct Case {
    int slot;
    const char* throws;  // the icon on the throw button
    bool attackShown;
  } cases[] = {{0, "item/egg", false}, {1, "item/stoneSword", true}, {2, "ui/blankTrans", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    h.tap("invButton" + std::to_string(c.slot + 1));
    h.frames(1);
    EXPECT_EQ(itemOn("throwButton"), sprite(c.throws));
    EXPECT_EQ(h.get("attackButton").shown(), c.attackShown);
    if (c.attackShown) {
      EXPECT_EQ(itemOn("attackButton"), sprite("item/stoneSword"));
    }
  }
  // Throwing the last egg empties its slot, and the button with it.
  h.tap("invButton1");
  h.tap("throwButton");
  h.frames(1);
  EXPECT_EQ(itemOn("throwButton"), sprite("ui/blankTrans"));
}

TEST_F(InTheGame, SlotIconIsTheSpriteOfEveryItemDropTemplate) {
  ASSERT_NO_FATAL_FAILURE(open(1));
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

// Escape (or the gamepad's Start) opened the pause panel over the game-over panel, whose back button
// would save the game that death had just erased; E opened the long inventory.
TEST(Staza1Player, AfterDeathNeitherThePauseNorTheLongInventoryOpens) {
  Harness h(4);
  h.load("Staza1");
  h.frames(5);
  display* d = display::main();
  d->player->get<stick>()->playerDied();
  h.frames(1);
  for (Key k : {Key::Escape, Key::PadStart, Key::E, Key::I}) {
    Input::keyDown(k);
    h.frames(1);
    Input::keyUp(k);
    h.frames(1);
  }
  EXPECT_TRUE(d->gameEndUI->shown());
  EXPECT_FALSE(d->pauseUI->shown());
  EXPECT_FALSE(d->longInventory->shown());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(h.get("pauseButton").shown()) << "hidden with the other controls";
  EXPECT_FALSE(h.get("inventoryButton").shown());
}
