// The controller's start-up step and its operations: the character chosen in the menu, the action
// buttons that fit the selected item, the message popup, sleeping, sounds and adverts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics.hpp"
#include "engine/platform.hpp"
#include "engine/store.hpp"
#include "game/catalogue.hpp"
#include "game/service_settings.hpp"
#include "tests/game/controller_fixture.hpp"

using namespace controller_test;

namespace {

// The stored choice counts from 1 while the characters array counts from 0, so a stored 3 puts
// index 2 in play. A choice that names no character (0 for not stored, 4, -1, 99) falls back to
// index 0.
TEST(ControllerStart, PlaysTheCharacterChosenInTheMenu) {
  struct Case {
    int stored;  // "globalSelected"; 0 = not stored
    int chosen;  // index of the character in play
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 0}, {-1, 0}, {99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("globalSelected " + std::to_string(c.stored));
    Controller w;
    w.extra = [&](Scene&) {
      // 0 is left unwritten, so that row covers a store without the key rather than a key holding
      // 0.
      if (c.stored) w.h.store().setInt("globalSelected", c.stored);
      w.d->middleVisinaSpawning = -3;
      // Starts from a slot other than 0, so the check for 0 below proves that the start-up step
      // resets the selection.
      w.d->globalItemSelected = 5;
      w.characters[0]->setLocalPosition({4.8f, 0, 0});
      w.characters[1]->setLocalPosition({4.8f, 0, 0});
      w.characters[2]->setLocalPosition({4.8f, 0, 0});
    };
    w.build();
    w.h.frames(1);
    Object* hero = w.characters[size_t(c.chosen)];
    EXPECT_EQ(w.d->player.get(), hero);
    EXPECT_EQ(w.d->selectedCharacter.get(), hero);
    // Checks both directions: the chosen character is shown and the other ones are hidden, so two
    // can't be on screen together.
    for (Object* other : w.characters) EXPECT_EQ(other->shown(), other == hero) << other->name;
    EXPECT_EQ(w.camera->get<cameraFollow>()->player.get(), hero);
    EXPECT_EQ(w.d->globalItemSelected, 0);
    EXPECT_EQ(w.d->dayCount, 1);
  }
}

TEST(ControllerStart, SetsTheCharacterDownTwoCellsAboveItsRowAndBringsTheCamera) {
  Controller w;
  w.extra = [&](Scene&) {
    w.d->middleVisinaSpawning = 2;
    // Only the height is replaced: x 3.2 must survive, while y -40 is far from the expected place
    // and can't pass by accident.
    w.characters[0]->setLocalPosition({3.2f, -40, 0});
  };
  w.build();
  Object* hero = w.characters[0];
  // Before its first frame, nothing has moved it yet.
  w.h.frames(1, 1e-6f);
  EXPECT_NEAR(hero->position().x, 3.2f, 1e-4);
  // Cells are 1.6 high, so row 2 lies at 3.2 and two more cells add 3.2, giving 6.4.
  EXPECT_NEAR(hero->position().y, 2 * 1.6f + 3.2f, 1e-3);
  Vec3 cam = w.camera->position();
  EXPECT_NEAR(cam.x, 3.2f, 1e-3);
  EXPECT_NEAR(cam.y, 6.4f, 1e-3);
  EXPECT_FLOAT_EQ(cam.z, -10);
}

TEST(ControllerStart, SetsTheCharacterDownAboveWhateverSolidStandsInItsWay) {
  // The start is row 0 + two cells (y 3.2) over column 0; the 2.9-high body then reaches down into
  // row 1. A cactus or leaves there used to hurt or wedge the character.
  struct Case {
    const char* name;
    const char* block;
    // Solid blocks get in the way of the body; trigger blocks can be walked through and must not
    // move the start.
    std::vector<int> solidRows, triggerRows;
    Vec2 at;
  };
  // The expected heights follow from the body's half height, 1.45, and a block reaching 0.8 above
  // its row's centre. Row 1 ends at 2.4: at y 3.8 the feet are at 2.35, still inside, and at 3.9
  // they are at 2.45, clear. Row 3 ends at 5.6, which 7.1 clears in the same way with feet at
  // 5.65.
  const Case cases[] = {
      {"nothingInTheWay", "stone(Clone)", {}, {}, {0, 3.2f}},
      {"aTuftIsNoObstacle", "trava(Clone)", {}, {1}, {0, 3.2f}},
      {"aBlockInTheLowerCell", "stone(Clone)", {1}, {}, {0, 3.9f}},  // the first 0.1 step clearing row 1's top
      {"aBlockAboveItToo", "leaves(Clone)", {1, 3}, {}, {0, 7.1f}},  // and then row 3's top, 5.6
      // Landing on a cactus would hurt: the next column, free, is taken instead.
      {"aCactusBelow", "cactus(Clone)", {0, 1}, {}, {1.6f, 3.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controller w;
    w.extra = [&](Scene& s) {
      w.d->middleVisinaSpawning = 0;
      // Each block fills the cell of column 0 centred on its row, so row 1 covers y 0.8 to 2.4.
      auto block = [&](int row, bool trigger) {
        Object& b = s.create(c.block);
        b.setLocalPosition({0, row * 1.6f, 0});
        b.add<BoxCollider>(Vec2{1.6f, 1.6f}, Vec2{0, 0}, trigger);
      };
      for (int row : c.solidRows) block(row, false);
      for (int row : c.triggerRows) block(row, true);
    };
    w.build();
    w.h.frames(1, 1e-6f);
    Vec3 at = w.characters[0]->position();
    EXPECT_NEAR(at.x, c.at.x, 1e-3);
    // Looser than the check of x, because the height may be reached by adding up many 0.1 steps.
    EXPECT_NEAR(at.y, c.at.y, 0.02f);
    EXPECT_NEAR(w.camera->position().y, at.y, 1e-3) << "the camera comes to where the character is";
  }
}

// A missing setting means sound on, but a stored one must be exactly 1: 2 counts as off, just as 0
// does.
TEST(ControllerCreation, ReadsTheSoundSettingAndTheCoins) {
  struct Case {
    int sound;  // -1 = not stored
    bool on;
  } cases[] = {{-1, true}, {1, true}, {0, false}, {2, false}};
  for (const Case& c : cases) {
    Controller w;
    w.extra = [&](Scene&) {
      if (c.sound >= 0) w.h.store().setInt("globalSound", c.sound);
      w.h.store().setInt("globalCoins", 321);
    };
    w.build();
    EXPECT_EQ(w.d->globalSound, c.on) << c.sound;
    // The coins are a static member shared by all controllers, so the value is read through the
    // class and not through w.d.
    EXPECT_EQ(display::globalCoins, 321);
    EXPECT_EQ(w.d->aSource.size(), 1u);
  }
}

TEST(ControllerCreation, TheMenuGetsTheStoreLinkOfThePhoneSystem) {
  struct Case {
    PlatformKind kind;
    const char* link;
  } cases[] = {{PlatformKind::Android, "market://details?id=own"},
               {PlatformKind::IPhone, "itms-apps://itunes.apple.com/app/id1"},
               {PlatformKind::Other, ""},
               {PlatformKind::Touch, ""}};
  for (const Case& c : cases) {
    Controller w;
    w.sceneName = "Menu";
    // The links and the platform kind have to be in place before build(), since the controller
    // picks its link while it is being created.
    serviceSettings().storeLink = {"market://details?id=own", "itms-apps://itunes.apple.com/app/id1"};
    Platform::setKind(c.kind);
    w.build();
    EXPECT_EQ(w.d->globalGame, c.link);
  }
  // The platform kind is global and outlives the controller, so it is put back for the tests that
  // run after this one.
  Platform::setKind(PlatformKind::Other);
}

// Food shows the eat button and hides attack, swords do the reverse, and a block or an empty slot
// hides both. The egg is the exception: it shows eat but leaves attack as it was, hence its two
// rows with different starting states.
TEST(ActionButtons, FollowTheSelectedItem) {
  struct Case {
    const char* item;
    bool eatBefore, attackBefore;
    bool eatAfter, attackAfter;
  } cases[] = {
      {"apple", false, true, true, false},     {"cookie", false, false, true, false},
      {"carrot", false, false, true, false},   {"chickenEat", false, true, true, false},
      {"appleGolden", false, false, true, false}, {"bread", true, true, true, false},
      {"egg", false, true, true, true},        {"egg", false, false, true, false},
      {"woodSword", true, false, false, true}, {"stoneSword", false, false, false, true},
      {"stone", true, true, false, false},     {"", true, true, false, false},
  };
  Controller w;
  w.build();
  w.h.frames(1);
  // The first and the last slot of the inventory, to catch an index that is off by one at either
  // end.
  for (int slot : {0, 20}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.item) + " in slot " + std::to_string(slot));
      w.hero().inventory.itemName[size_t(slot)] = c.item;
      // An empty name goes with a count of 0, which is how an empty slot looks.
      w.hero().inventory.itemValue[size_t(slot)] = *c.item ? 1 : 0;
      w.d->globalItemSelected = slot;
      w.eat()->setShown(c.eatBefore);
      w.attack()->setShown(c.attackBefore);
      w.d->setActiveUIButtons();
      EXPECT_EQ(w.eat()->shownSelf(), c.eatAfter);
      EXPECT_EQ(w.attack()->shownSelf(), c.attackAfter);
      EXPECT_TRUE(w.d->uiButtons[1]->shownSelf()) << "the throw button is never switched here";
    }
  }
}

TEST(MessagePopup, ShowsTheMessageUntilItsAnimationHidesIt) {
  Controller w;
  w.build();
  w.h.frames(1);
  Object* popup = w.d->blockError.get();
  w.d->BlockPostError("You can't sleep, it's still day");
  EXPECT_TRUE(popup->shown());
  EXPECT_EQ(popup->child(1)->get<Text>()->text, "You can't sleep, it's still day");
  EXPECT_EQ(popup->get<Animator>()->current(), "go");
  // The game's popup shows for as long as its clip "go" runs, about 2 s.
  float length = 0;
  // The length is read from the clip itself, so the waits below follow a retimed animation. If no
  // clip is called "go", length stays 0 and the first assertion stops the test.
  for (const auto& clip : popup->get<Animator>()->clips)
    if (clip->name == "go") length = clip->length;
  ASSERT_GT(length, 1.5f);
  ASSERT_LT(length, 3.0f);
  // The two waits bracket the end of the clip: 0.2 s before it the popup is still up, 0.2 s after
  // it the popup is gone.
  w.h.seconds(length - 0.2f);
  EXPECT_TRUE(popup->shown());
  w.h.seconds(0.4f);
  EXPECT_FALSE(popup->shown()) << "the clip's \"disable\" hides it";
  // Shown again, it plays again from the start.
  w.d->BlockPostError("You don't have free space in inventory!");
  // One second is less than the 1.5 s the clip is known to exceed, so a popup that restarted
  // properly must still be showing.
  w.h.seconds(1.0f);
  EXPECT_TRUE(popup->shown());
  EXPECT_EQ(popup->child(1)->get<Text>()->text, "You don't have free space in inventory!");
}

// Unlike BlockPostError, postMessage gives way to a message on screen: "second" is dropped, not
// queued, and only a post made after the popup has hidden gets through.
TEST(MessagePopup, PostingLeavesAMessageThatIsShowingAlone) {
  Controller w;
  w.build();
  w.h.frames(1);
  Object* popup = w.d->blockError.get();
  Text* line = popup->child(1)->get<Text>();
  w.d->postMessage("first");
  w.d->postMessage("second");
  EXPECT_EQ(line->text, "first") << "a message showing is never replaced halfway";
  w.h.seconds(2.5f);
  ASSERT_FALSE(popup->shown());
  w.d->postMessage("third");
  EXPECT_TRUE(popup->shown());
  EXPECT_EQ(line->text, "third");
}

TEST(ControllerTables, LookUpsAreBoundedAndPassOnEmptyEntries) {
  Controller w;
  w.build();
  const display& d = *w.d;
  ASSERT_EQ(d.items.size(), size_t(catalogue::kCount));
  ASSERT_EQ(d.blocks.size(), size_t(catalogue::kCount));
  // Just below the table, just past its end, and far beyond it.
  for (int k : {-1, catalogue::kCount, 1 << 20}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(d.itemTemplate(k), nullptr);
    EXPECT_EQ(d.blockTemplate(k), nullptr);
    EXPECT_EQ(d.soundClip(k), nullptr);
  }
  EXPECT_EQ(d.soundClip(catalogue::sound::kCount), nullptr) << "the table has 20 entries";
  // The tree and the zombie are here because an entry may itself be null; a look-up inside the
  // bounds must hand that on unchanged.
  const int inside[] = {0, catalogue::id::kTree, catalogue::id::kZombie1, catalogue::kCount - 1};
  for (int k : inside) {
    SCOPED_TRACE(k);
    EXPECT_EQ(d.itemTemplate(k), d.items[size_t(k)]);
    EXPECT_EQ(d.blockTemplate(k), d.blocks[size_t(k)]);
  }
  EXPECT_EQ(d.itemTemplate(catalogue::id::kTree), nullptr) << "a world object has no item drop";
  // Compares addresses: the look-up returns a pointer into the controller's own table, here to the
  // last of its 20 entries.
  EXPECT_EQ(d.soundClip(catalogue::sound::kSwordBlow), &d.soundClips[19]);
}

/// Starts the sleep routine on the sleep button's object, as the sleep button does.
void sleepNow(Controller& w) {
  // The flag is set by the caller, before the routine starts; the tests then watch the routine
  // clear it.
  w.hero().sleep = true;
  Component* sleepButton = w.d->uiButtons[2]->get<Button>();
  sleepButton->startRoutine(w.d->StartPlayerSleep());
}

// Sleeping before nightfall moves the count from 1 to 2; sleeping after nightfall leaves it at 1.
// Both end in the morning of a day.
TEST(Sleeping, SleepsUntilMorningAndCountsTheDayOnlyOnce) {
  struct Case {
    bool day;
    float clock;
    int dayCountAfter;
  } cases[] = {{true, 20, 2}, {false, 12, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day ? "before nightfall" : "after nightfall");
    Controller w;
    w.build();
    w.h.frames(1, 0.05f);
    w.d->dan = c.day;
    w.d->weatherTime = c.clock;
    sleepNow(w);
    Object* fade = w.d->fadeSleep.get();
    EXPECT_TRUE(fade->shown());
    // The change to morning comes about 3 s in: at 2.9 s nothing has changed, at 3.1 s the clock,
    // the day and the fade have. The character stays asleep during the fade-out and is up by 4.1
    // s.
    w.h.seconds(2.9f, 0.05f);
    EXPECT_EQ(w.d->dan, c.day);
    EXPECT_TRUE(w.hero().sleep);
    w.h.seconds(0.2f, 0.05f);
    EXPECT_TRUE(w.d->dan);
    EXPECT_LT(w.d->weatherTime, 0.1f) << "morning";
    EXPECT_EQ(w.d->dayCount, c.dayCountAfter);
    EXPECT_EQ(w.d->dayText->text, "DAY " + std::to_string(c.dayCountAfter));
    EXPECT_EQ(fade->get<Animator>()->current(), "fadeOut");
    EXPECT_TRUE(w.hero().sleep);
    w.h.seconds(1.0f, 0.05f);
    EXPECT_FALSE(w.hero().sleep);
    EXPECT_EQ(w.hero().anim->current(), "stay");
    EXPECT_FALSE(fade->shown()) << "the fade-out ends hidden";
    // One more frame lets the clock text catch up before it is read.
    w.h.frames(1, 0.05f);
    EXPECT_EQ(w.d->clockText->text, "01:00 PM");
  }
}

// An advert needs both the permission flag and a loaded advert. Showing one uses the permission
// up; when none is loaded the flag stays set, so the chance is kept.
TEST(Sleeping, WakingShowsAFullScreenAdvertWhenOneIsAllowedAndLoaded) {
  struct Case {
    bool adReady, loaded;
    int shown;
    bool adReadyAfter;
  } cases[] = {{true, true, 1, false}, {true, false, 0, true}, {false, true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.adReady) + std::to_string(c.loaded));
    auto fake = std::make_unique<FakeAdvertClient>();
    // Ownership moves to setAdvertClient below, so this plain pointer is kept to set up the fake
    // and count its calls.
    FakeAdvertClient* ads = fake.get();
    ads->interstitialReady = c.loaded;
    setAdvertClient(std::move(fake));
    Controller w;
    Platform::setKind(PlatformKind::Android);
    w.build();
    w.h.frames(1, 0.05f);
    w.d->adReady = c.adReady;
    sleepNow(w);
    w.h.seconds(3.1f, 0.05f);
    EXPECT_EQ(ads->count("showInterstitial"), c.shown);
    EXPECT_EQ(w.d->adReady, c.adReadyAfter);
    Platform::setKind(PlatformKind::Other);
  }
}

TEST(Adverts, ShowAdAsksTheAdvertServiceOnTheMainCamera) {
  struct Case {
    PlatformKind kind;
    // On the phones the second load replaces the advert just shown; on the other kinds nothing is
    // shown or loaded.
    int shown, loads;
  } cases[] = {{PlatformKind::Android, 1, 2}, {PlatformKind::IPhone, 1, 2}, {PlatformKind::Other, 0, 0},
               {PlatformKind::Touch, 0, 0}};
  for (const Case& c : cases) {
    auto fake = std::make_unique<FakeAdvertClient>();
    FakeAdvertClient* ads = fake.get();
    setAdvertClient(std::move(fake));
    Controller w;  // puts the desktop client back when it goes
    Platform::setKind(c.kind);
    w.build();
    w.d->showAd();
    EXPECT_EQ(ads->count("showInterstitial"), c.shown);
    // loadGo marks a reload that is waiting: set by showing an advert, and cleared once the 2 s
    // have passed.
    EXPECT_EQ(w.camera->get<admob>()->loadGo, c.shown > 0);
    w.h.seconds(2.1f, 0.05f);
    EXPECT_EQ(ads->count("loadInterstitial:"), c.loads) << "one at creation, one 2 s after the advert";
    EXPECT_FALSE(w.camera->get<admob>()->loadGo);
    Platform::setKind(PlatformKind::Other);
  }
}

TEST(Sounds, PlayOnChannelZeroOnlyWhenTheSoundIsOn) {
  for (bool on : {true, false}) {
    Controller w;
    w.build();
    w.d->globalSound = on;
    // Forgets whatever was played during start-up, so the counts below belong to playSound alone.
    w.h.audio().clearPlayed();
    w.d->playSound(3);
    AudioSource* channel = w.d->aSource.at(0).get();
    if (on) {
      ASSERT_EQ(w.h.audio().played().size(), 1u);
      EXPECT_EQ(w.h.audio().played()[0].channel, channel->channel());
      EXPECT_EQ(w.h.audio().played()[0].clipName, "sound3");
    } else {
      EXPECT_TRUE(w.h.audio().played().empty());
    }
    w.d->playSound(25);  // no such entry: a log line, nothing played
    // With sound on, the one entry from the first call may remain, so the bound is 1 and not 0.
    EXPECT_LE(w.h.audio().played().size(), on ? 1u : 0u);
  }
}

}  // namespace
