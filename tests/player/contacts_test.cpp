// The character's contacts in real physics runs on the game's templates: picking drops up, doors and
// trapdoors, the bed, chests, TNT and pistons.
#include <gtest/gtest.h>

#include <ostream>

#include "game/item_drops.hpp"
#include "living/piston.hpp"
#include "tests/player/contacts_fixture.hpp"

using namespace contacts_test;

namespace {


// ---- pickups ----------------------------------------------------------------------------------------

TEST(StickPickup, EveryItemDropOfTheCatalogueIsPickedUpAsItsItem) {
  ContactWorld cw;
  cw.build();
  cw.h().frames(10);
  int kinds = 0;
  for (int k = 0; k < catalogue::kCount; ++k) {
    if (!gameTemplates().items[size_t(k)]) continue;
    ++kinds;
    // Dropped on the head.
    Object& drop = cw.drop(k, cw.at() + Vec2{0, 2.2f});
    ObjectRef ref(&drop);
    ASSERT_TRUE(runUntil(cw.h(), [&] { return !ref; }, 120)) << drop.name << " was not picked up";
    EXPECT_EQ(cw.s().inventory.itemName[0], catalogue::itemName(k));
    EXPECT_EQ(cw.s().inventory.itemIndex[0], k);
    EXPECT_EQ(cw.s().inventory.itemValue[0], 1);
    cw.s().minusItemInInventory(catalogue::itemName(k), 1);
  }
  EXPECT_EQ(kinds, 61);
  // Each pickup played the pickup sound on the character's channel 1.
  EXPECT_EQ(cw.w.plays(1, 12), kinds);
}

TEST(StickPickup, WalkingIntoADropStacksItAndRemovesIt) {
  ContactWorld cw;
  cw.build();
  cw.s().inputItemInInventory("stone", 6);
  cw.h().frames(10);
  Object& drop = cw.drop(6, {2.4f, 1.2f});
  ObjectRef ref(&drop);
  cw.h().frames(20);  // it lands on the floor
  ASSERT_TRUE(ref);
  cw.h().joystick({1, 0});
  ASSERT_TRUE(runUntil(cw.h(), [&] { return !ref; }));
  cw.h().joystick({0, 0});
  EXPECT_EQ(cw.s().inventory.itemValue[0], 2);
  EXPECT_EQ(cw.w.slotText(0), "2");
}

// The last drop of a large spilled stack stands for the rest of it: the pickup adds it whole.
TEST(StickPickup, ADropCountingForManyItemsAddsThemAll) {
  ContactWorld cw;
  cw.build();
  cw.h().frames(10);
  Object& drop = cw.drop(6, cw.at() + Vec2{0, 2.2f});
  drop.add<ItemCount>().count = 1993;
  ObjectRef ref(&drop);
  ASSERT_TRUE(runUntil(cw.h(), [&] { return !ref; }, 120));
  EXPECT_EQ(cw.s().inventory.itemValue[0], 1993);
  EXPECT_EQ(cw.w.slotText(0), "1993");
  EXPECT_EQ(cw.w.plays(1, 12), 1) << "one pickup sound";
}

TEST(StickPickup, AFullInventoryLeavesTheDropAndTheNextContactTriesAgain) {
  ContactWorld cw;
  cw.build();
  for (int i = 0; i < Inventory::kSlots; ++i) ASSERT_TRUE(cw.s().inputItemInInventory("thing" + std::to_string(i), 3));
  cw.h().frames(10);
  Object& drop = cw.drop(6, {2.0f, 1.2f});
  ObjectRef ref(&drop);
  cw.h().frames(20);

  // Walking into it pushes it along: it stays in the world, with the message.
  cw.h().joystick({1, 0});
  cw.h().frames(20);
  cw.h().joystick({0, 0});
  cw.h().frames(5);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(cw.d().blockError->shown());
  EXPECT_EQ(cw.w.popupText(), "You don't have free space in inventory!");
  EXPECT_EQ(cw.w.plays(1, 12), 0);

  // Room is made while it still touches: nothing happens until the next contact.
  cw.d().globalItemSelected = 20;
  cw.s().minusItemInInventory();
  cw.h().frames(5);
  ASSERT_TRUE(ref);

  // Step away and back.
  cw.h().joystick({-1, 0});
  cw.h().frames(15);
  cw.h().joystick({1, 0});
  ASSERT_TRUE(runUntil(cw.h(), [&] { return !ref; }));
  cw.h().joystick({0, 0});
  EXPECT_EQ(cw.s().inventory.itemName[20], "stone");
  EXPECT_EQ(cw.s().inventory.itemIndex[20], 6);
}

// ---- doors --------------------------------------------------------------------------------------------

struct DoorCase {
  const char* name;
  size_t open, closed;  // entries of `doorSprite`
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

class StickDoor : public ::testing::TestWithParam<DoorCase> {};

TEST_P(StickDoor, OpensOnContactAndClosesBehindTheCharacter) {
  const DoorCase& c = GetParam();
  ContactWorld cw;
  cw.build();
  Object& door = cw.place(c.name, 3, 1);
  BoxCollider* box = door.get<BoxCollider>();
  SpriteRenderer* picture = door.get<SpriteRenderer>();
  ASSERT_TRUE(box && picture);
  cw.h().frames(10);

  cw.h().joystick({1, 0});
  ASSERT_TRUE(runUntil(cw.h(), [&] { return box->isTrigger(); }));
  EXPECT_EQ(door.tag, "Untagged");
  EXPECT_EQ(picture->sprite, cw.d().doorSprite[c.open]);
  EXPECT_EQ(cw.doorSounds(), 1);

  // Walks on through, and the door is shut behind it once the whole character has left the doorway.
  ASSERT_TRUE(runUntil(cw.h(), [&] { return cw.at().x > 3 * kCell + 0.8f + 0.46f; }));
  cw.h().frames(3);
  cw.h().joystick({0, 0});
  cw.h().frames(10);
  EXPECT_FALSE(box->isTrigger());
  EXPECT_EQ(door.tag, "block");
  EXPECT_EQ(picture->sprite, cw.d().doorSprite[c.closed]);
  EXPECT_EQ(cw.doorSounds(), 2) << "opened and closed once each";
  EXPECT_GT(cw.at().x, 3 * kCell + 1.2f);
  EXPECT_TRUE(cw.s().onGround());

  // From the other side it opens again.
  cw.h().joystick({-1, 0});
  ASSERT_TRUE(runUntil(cw.h(), [&] { return box->isTrigger(); }));
  cw.h().joystick({0, 0});
}

INSTANTIATE_TEST_SUITE_P(Stick, StickDoor,
                         ::testing::Values(DoorCase{"door", 1, 0}, DoorCase{"door2", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- trapdoors ----------------------------------------------------------------------------------------

TEST(StickTrapdoor, LetsTheCharacterFallThroughAndClosesAfterIt) {
  // A trapdoor in the floor over a shaft two cells deep.
  ContactWorld cw(false, {0, standingY(0) + 0.5f});
  cw.build();
  cw.stoneRow(-4, -1, 0);
  cw.stoneRow(1, 4, 0);
  Object& trapdoor = cw.place("trapdoor", 0, 0);
  for (int row = -2; row <= -1; ++row) {
    cw.place("stone", -1, row);
    cw.place("stone", 1, row);
  }
  cw.stoneRow(-1, 1, -3);
  std::vector<Collider*> parts = trapdoor.getAll<Collider>();
  ASSERT_EQ(parts.size(), 2u);
  Collider* body = cw.character().getAll<Collider>().at(0);

  ASSERT_TRUE(runUntil(cw.h(), [&] { return cw.s().trapdoorOn; }));
  EXPECT_FALSE(parts[0]->enabled());
  EXPECT_TRUE(parts[1]->enabled());
  EXPECT_EQ(trapdoor.get<SpriteRenderer>()->sprite, cw.d().trapdoorSprite[1]);

  // Lands at the bottom of the shaft; the trapdoor shut once the character was through.
  ASSERT_TRUE(runUntil(cw.h(), [&] { return !cw.s().trapdoorOn; }));
  cw.h().frames(40);
  EXPECT_NEAR(cw.at().y, standingY(-3), 0.05f);
  EXPECT_NEAR(cw.at().x, 0, 0.05f);
  EXPECT_TRUE(parts[0]->enabled());
  EXPECT_FALSE(parts[1]->enabled());
  EXPECT_TRUE(body->enabled());
  EXPECT_EQ(trapdoor.get<SpriteRenderer>()->sprite, cw.d().trapdoorSprite[0]);
  EXPECT_EQ(cw.doorSounds(), 2);
  EXPECT_TRUE(cw.s().onGround());
}

TEST(StickTrapdoor, BumpedFromTheSideItOpensAndShutsBehindTheCharacter) {
  // At head height, as in a wall: the character walks on through on its floor.
  ContactWorld cw;
  cw.build();
  Object& trapdoor = cw.place("trapdoor", 3, 2);
  std::vector<Collider*> parts = trapdoor.getAll<Collider>();
  cw.h().frames(10);
  cw.h().joystick({1, 0});
  ASSERT_TRUE(runUntil(cw.h(), [&] { return cw.s().trapdoorOn; }));
  ASSERT_TRUE(runUntil(cw.h(), [&] { return !cw.s().trapdoorOn; }));
  EXPECT_GT(cw.at().x, 3 * kCell + 0.8f + 0.45f) << "shut only once the character had passed";
  EXPECT_NEAR(cw.at().y, standingY(0), 0.05f) << "it kept its feet on the floor";
  EXPECT_TRUE(parts[0]->enabled());
  EXPECT_FALSE(parts[1]->enabled());
  cw.h().joystick({0, 0});
  cw.h().frames(10);
  EXPECT_NEAR(cw.at().y, standingY(0), 0.05f);
  EXPECT_EQ(cw.doorSounds(), 2);
}

// ---- beds, chests, TNT, pistons -------------------------------------------------------------------------

// Carried off the bed while asleep, the character kept the bed and the button for good: the button then
// showed far from any bed and a press after 18:00 carried it back into that bed.
TEST(StickBed, TheSleepButtonFollowsTheContactAndWakingAwayFromTheBedLetsItGo) {
  ContactWorld cw(true, {-2 * kCell, standingY(0)});
  cw.build();
  Object& bed = cw.place("bed", 0, 1);  // covers columns 0 and 1 from the floor up to 1.0
  Object& sleepButton = *cw.d().uiButtons[2].get();
  auto walkOntoTheBed = [&] {
    cw.h().joystick({1, 0});
    bool there = runUntil(cw.h(), [&] { return sleepButton.shownSelf(); });
    cw.h().joystick({0, 0});
    return there;
  };
  auto carryAway = [&] {
    cw.character().setPosition(Vec2{-3 * kCell, standingY(0)});
    cw.h().frames(5);
  };
  cw.h().frames(10);
  ASSERT_FALSE(sleepButton.shownSelf());

  ASSERT_TRUE(walkOntoTheBed());
  EXPECT_EQ(cw.s().bedToSleep.get(), &bed);

  // Pulled away while awake: the button goes.
  carryAway();
  EXPECT_FALSE(sleepButton.shownSelf());
  EXPECT_FALSE(cw.s().bedToSleep);

  // Asleep, leaving the bed keeps both until waking, which lets them go.
  ASSERT_TRUE(walkOntoTheBed());
  cw.s().sleep = true;
  carryAway();
  EXPECT_TRUE(sleepButton.shownSelf());
  EXPECT_EQ(cw.s().bedToSleep.get(), &bed);
  cw.s().wakeUp();
  EXPECT_FALSE(sleepButton.shownSelf());
  EXPECT_FALSE(cw.s().bedToSleep);

  // Waking in the bed keeps both.
  ASSERT_TRUE(walkOntoTheBed());
  cw.s().sleep = true;
  cw.h().frames(5);
  cw.s().wakeUp();
  EXPECT_TRUE(sleepButton.shownSelf());
  EXPECT_EQ(cw.s().bedToSleep.get(), &bed);
}

// The sleeping figure hovered about half a unit above the blanket.
TEST(StickBed, TheSleeperLiesOnTheMattress) {
  ContactWorld cw(true, {-2 * kCell, standingY(0)});
  cw.build();
  Object& bed = cw.place("bed", 0, 1);
  cw.h().joystick({1, 0});
  ASSERT_TRUE(runUntil(cw.h(), [&] { return bool(cw.s().bedToSleep); }));
  cw.h().joystick({0, 0});
  cw.d().weatherTime = 25;
  cw.d().uiButtons[2]->get<Button>()->press();
  cw.h().frames(60);
  ASSERT_TRUE(cw.s().sleep);
  // The mattress's top is level with the bed's centre; the blanket on it reaches 0.2 higher.
  float bottom = player_test::lowestDrawnY(*cw.character().child(0)), mattress = bed.position().y;
  EXPECT_GE(bottom, mattress - 0.05f) << "not sunk through the mattress";
  EXPECT_LE(bottom, mattress + 0.25f) << "not floating above the blanket";
}

TEST(StickOverlaps, ChestAndTntAreFoundWhileTheCharacterIsAtThem) {
  ContactWorld cw(false, {-3 * kCell, standingY(0)});
  cw.build();
  cw.stoneRow(-5, -2, 0);
  Object& tnt = cw.place("tnt", -1, 0);
  cw.stoneRow(0, 5, 0);
  Object& chest = cw.place("chest", 2, 1);
  Object& lighter = *cw.d().uiButtons[3].get();
  cw.h().frames(10);
  EXPECT_FALSE(cw.s().tntButton);

  // Onto the TNT block: the lighter button shows and holds the block.
  cw.h().joystick({1, 0});
  ASSERT_TRUE(runUntil(cw.h(), [&] { return cw.s().tntButton; }));
  EXPECT_TRUE(lighter.shownSelf());
  EXPECT_EQ(cw.s().tntObject.get(), &tnt);
  EXPECT_TRUE(cw.s().onGround()) << "TNT is ground too";

  // Off it: the button goes.
  ASSERT_TRUE(runUntil(cw.h(), [&] { return !cw.s().tntButton; }));
  EXPECT_FALSE(lighter.shownSelf());
  EXPECT_FALSE(cw.s().tntObject);

  // Through the chest (a trigger): found while there, forgotten after.
  ASSERT_TRUE(runUntil(cw.h(), [&] { return cw.s().chestCol.get() == &chest; }));
  ASSERT_TRUE(runUntil(cw.h(), [&] { return !cw.s().chestCol; }));
  cw.h().joystick({0, 0});
  EXPECT_GT(cw.at().x, 2 * kCell);
}

TEST(StickPiston, LaunchesTheCharacterUpwardsAndPushes) {
  ContactWorld cw(true, {0, standingY(1) + 0.3f});
  cw.build();
  Object& p = cw.place("piston", 0, 1);
  piston* behaviour = p.get<piston>();
  ASSERT_NE(behaviour, nullptr);

  // The plate rises as the character lands on it, and comes back down 0.1 s later.
  Object& plate = *p.child(0);
  ASSERT_TRUE(runUntil(cw.h(), [&] { return plate.localPosition().y > 0; }));
  EXPECT_FLOAT_EQ(plate.localPosition().y, piston::kPlateRise);
  cw.h().seconds(piston::kPushLasts + 0.05f);
  EXPECT_FLOAT_EQ(plate.localPosition().y, 0);
  // The launch of 17 carries it well above a jump's height (12).
  float top = cw.at().y;
  for (int i = 0; i < 90; ++i) {
    cw.h().frames(1);
    top = std::max(top, cw.at().y);
  }
  EXPECT_GT(top, standingY(1) + 4.5f);
}

}  // namespace
