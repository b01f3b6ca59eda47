// The menu scene over the store states it meets: with and without a saved game, coins below, at and
// above a price, each stored colour; the scene change to the game and what it writes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/game_loop.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"
#include "engine/sprite.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "game/stick_colors.hpp"
#include "menus/leftRightUI.hpp"
#include "menus/menuButtonUI.hpp"
#include "menus/selectMenuUI.hpp"
#include "content/ui_kit.hpp"
#include "tests/support/harness.hpp"

namespace {

// Drives the menu as a player would: a test seeds the store, opens the menu, touches objects by
// name, then reads back the store, the active scene and what is shown. Seeding comes before
// opening, because the opened menu is expected to show what was stored. GoogleTest makes a new
// fixture for every test, so each has its own harness. Starting a game swaps the scene after a
// short delay, and from then on `display::main()` is asked about the game's world instead of the
// menu.
struct MenuTest : ::testing::Test {
  Harness h{2};
  KeyValueStore& kv() { return h.store(); }
  /// Opens the menu and waits out the loading overlay.
  void open() {
    h.load("Menu");
    h.seconds(1.6f);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run afterwards.
    ASSERT_EQ(h.find("loading"), nullptr) << "the loading overlay is still there";
  }
  bool shown(const char* name) { return h.get(name).shown(); }
  // The lock is the second child of a select button. The first character's button has only one
  // child, so ask this of 2 and 3 only.
  bool lockShown(int n) { return h.get("select" + std::to_string(n)).child(1)->shownSelf(); }
  bool highlighted(int n) { return h.get("select" + std::to_string(n)).child(0)->shownSelf(); }
  std::string coinText() { return display::main()->coinText->text; }
  // One entry is enough to count as a saved game. Loading it leaves a single object in the blocks
  // folder, which tells it apart from a new world with more than 3000.
  void saveAWorld() { kv().setString("save1", "0|0|0"); }
  // Searches everything played since the log was last cleared, so clear it just before the action
  // being tested.
  bool playedClip(const std::string& clip) {
    for (const PlayedSound& p : h.audio().played())
      if (p.clipName == clip) return true;
    return false;
  }
};

TEST_F(MenuTest, TheLoadingOverlayCoversTheMenuThenGoes) {
  h.load("Menu");
  h.seconds(1.4f);
  ASSERT_NE(h.find("loading"), nullptr);
  // The store holds no save, so a touch that got through to the button would start a new game; the
  // frames that follow give the scene time to change.
  h.tap("play");  // the overlay takes the touch
  h.frames(30);
  EXPECT_EQ(SceneManager::activeName(), "Menu");
  h.seconds(0.2f);
  EXPECT_EQ(h.find("loading"), nullptr);
}

TEST_F(MenuTest, WithoutASaveContinueIsDimAndInertAndPlayStartsANewWorldAtOnce) {
  kv().setInt("loadGame", 1);  // left over from an older run
  open();
  EXPECT_FLOAT_EQ(h.get("loadGame").get<Image>()->color.a, 0.5f);
  h.tap("loadGame");
  h.seconds(0.5f);
  EXPECT_EQ(SceneManager::activeName(), "Menu");
  EXPECT_EQ(kv().getInt("loadGame", -1), 1) << "the continue button wrote something";

  h.tap("play");
  EXPECT_FALSE(shown("newGameSure"));
  // Written at the touch itself, before the scene changes, and it replaces the 1 left in the
  // store.
  EXPECT_EQ(kv().getInt("loadGame", -1), 0);
  h.seconds(0.25f);
  EXPECT_EQ(SceneManager::activeName(), "Menu") << "the change waits 0.3 s";
  // 0.25 + 0.1 = 0.35 s, just past the 0.3 s delay.
  h.seconds(0.1f);
  EXPECT_EQ(SceneManager::activeName(), "Staza1");
}

TEST_F(MenuTest, WithASaveContinueLoadsItAndPlayAsksFirst) {
  saveAWorld();
  open();
  EXPECT_FLOAT_EQ(h.get("loadGame").get<Image>()->color.a, 1.0f);
  EXPECT_TRUE(h.get("play").get<menuButtonUI>()->haveLoadGame);

  // With a save present, play only opens the question. The half second is longer than the delay of
  // a scene change, so one started by mistake would show.
  h.tap("play");
  EXPECT_TRUE(shown("newGameSure"));
  h.seconds(0.5f);
  EXPECT_EQ(SceneManager::activeName(), "Menu");
  h.tap("noButton");
  EXPECT_FALSE(shown("newGameSure"));
  EXPECT_TRUE(kv().hasKey("save1"));

  h.tap("loadGame");
  EXPECT_EQ(kv().getInt("loadGame", -1), 1);
  h.seconds(0.4f);
  EXPECT_EQ(SceneManager::activeName(), "Staza1");
  EXPECT_EQ(display::main()->blocksFolder->childCount(), 1) << "the saved world, not a new one";
}

TEST_F(MenuTest, ConfirmingANewGameClearsTheSaveAndKeepsPurchasesAndSettings) {
  saveAWorld();
  // Chest contents belong to the world and must go with it, unlike the character, coin and
  // settings keys below.
  kv().setString("chestInventory0", "null|0|0");
  kv().setInt("unlocked2", 1);
  kv().setInt("globalSelected", 2);
  kv().setInt("globalCoins", 250);
  kv().setInt("stickColor", 3);
  kv().setInt("globalSound", 0);
  kv().setInt("globalLeftHanded", 1);
  kv().setInt("globalKeepWorld", 1);
  open();
  h.tap("play");
  h.tap("yesButton");
  EXPECT_FALSE(kv().hasKey("save1"));
  EXPECT_FALSE(kv().hasKey("chestInventory0"));
  EXPECT_EQ(kv().getInt("loadGame", -1), 0);
  // The default of -1 differs from every value stored above, so a key wiped along with the save
  // cannot pass as kept. That matters most for the sound setting, whose stored value is 0.
  EXPECT_EQ(kv().getInt("unlocked2", -1), 1);
  EXPECT_EQ(kv().getInt("globalSelected", -1), 2);
  EXPECT_EQ(kv().getInt("globalCoins", -1), 250);
  EXPECT_EQ(kv().getInt("stickColor", -1), 3);
  EXPECT_EQ(kv().getInt("globalSound", -1), 0);
  EXPECT_EQ(kv().getInt("globalLeftHanded", -1), 1);
  EXPECT_EQ(kv().getInt("globalKeepWorld", -1), 1);
  h.seconds(0.4f);
  EXPECT_EQ(SceneManager::activeName(), "Staza1");
  EXPECT_GT(display::main()->blocksFolder->childCount(), 3000) << "a new world";
  // Follows from the kept selection: character 2 was stored before the menu opened.
  EXPECT_EQ(display::main()->player->name, "stick2");
}

// The price is 500: 499 coins are refused and stay 499, 500 leave 0, and 730 leave 230.
struct BuyCase {
  const char* name;
  int coins;
  bool bought;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

// MenuTest is already a `::testing::Test`, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Buying : public MenuTest, public ::testing::WithParamInterface<BuyCase> {};

INSTANTIATE_TEST_SUITE_P(Coins, Buying,
                         ::testing::Values(BuyCase{"oneBelow", 499, false}, BuyCase{"exactly", 500, true},
                                           BuyCase{"above", 730, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Buying, ACharacterIsBoughtWhenTheCoinsReachItsPriceAndSelectedByTheNextTouch) {
  const BuyCase& c = GetParam();
  kv().setInt("globalCoins", c.coins);
  kv().setInt("globalSound", 1);
  open();
  EXPECT_EQ(coinText(), std::to_string(c.coins));
  ASSERT_TRUE(lockShown(2));
  // The price sits under the lock. Buying hides the lock without destroying it, so this reference
  // stays good for the checks after the purchase.
  Object& price = *h.get("select2").child(1)->child(0);
  // A copy, taken before the touch, so the shake cannot move the value it is compared with.
  const Vec3 priceAt = price.localPosition();
  h.audio().clearPlayed();
  h.tap("select2");
  // Too few coins: the price shakes and the refusal sounds; then the price is back where it was.
  EXPECT_EQ(h.get("select2").get<selectMenuUI>()->shaking(), !c.bought);
  EXPECT_EQ(playedClip("fx/refused"), !c.bought);
  // Waits a little longer than the shake lasts, so that the price has come to rest.
  h.seconds(selectMenuUI::kShakeSeconds + 0.1f);
  EXPECT_FALSE(h.get("select2").get<selectMenuUI>()->shaking());
  EXPECT_EQ(price.localPosition(), priceAt);
  EXPECT_EQ(price.get<Text>()->color, ui_kit::palette::accent);
  int left = c.bought ? c.coins - 500 : c.coins;
  EXPECT_EQ(lockShown(2), !c.bought);
  EXPECT_EQ(display::globalCoins, left);
  EXPECT_EQ(kv().getInt("globalCoins", -1), left);
  EXPECT_EQ(kv().getInt("unlocked2", 0), c.bought ? 1 : 0);
  EXPECT_EQ(coinText(), std::to_string(left));
  // The first touch only buys. The second one, below, selects, and must not take the price again.
  EXPECT_TRUE(highlighted(1)) << "buying does not select";

  h.tap("select2");
  EXPECT_EQ(highlighted(2), c.bought);
  EXPECT_EQ(highlighted(1), !c.bought);
  // The default is 1 because a refused purchase may leave the key unwritten, and the first
  // character is then the one selected.
  EXPECT_EQ(kv().getInt("globalSelected", 1), c.bought ? 2 : 1);
  EXPECT_EQ(display::globalCoins, left) << "the second touch costs nothing";
}

struct KeepWorldSwitchCase {
  const char* name;
  const char* stored;  // nullptr: nothing stored
  bool on;
};
void PrintTo(const KeepWorldSwitchCase& c, std::ostream* os) { *os << c.name; }

class KeepWorldSwitch : public MenuTest, public ::testing::WithParamInterface<KeepWorldSwitchCase> {};

TEST_P(KeepWorldSwitch, ShowsTheStoredSettingOffUnlessAOneAndATouchFlipsIt) {
  const KeepWorldSwitchCase& c = GetParam();
  if (c.stored) kv().setString("globalKeepWorld", c.stored);
  // The setting is a whole number, so the "1" case is stored again as one. "yes" stays a string,
  // which stands for a damaged value and must read as off.
  if (c.stored && std::string(c.stored) == "1") kv().setInt("globalKeepWorld", 1);
  open();
  Object& tick = *h.get("keepWorldButton").findChild("box")->findChild("tick");
  EXPECT_EQ(tick.shownSelf(), c.on);
  h.tap("keepWorldButton");
  EXPECT_EQ(tick.shownSelf(), !c.on);
  // Starting from off, the first touch stores 1 and the second 0; starting from on, it is the
  // other way round. The damaged value is thus replaced by a proper number at the first touch.
  EXPECT_EQ(kv().getInt("globalKeepWorld", -1), c.on ? 0 : 1) << "stored as a whole number, 1 on";
  h.tap("keepWorldButton");
  EXPECT_EQ(kv().getInt("globalKeepWorld", -1), c.on ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, KeepWorldSwitch,
                         ::testing::Values(KeepWorldSwitchCase{"offByDefault", nullptr, false},
                                           KeepWorldSwitchCase{"onWhenOneIsStored", "1", true},
                                           KeepWorldSwitchCase{"offForADamagedValue", "yes", false}),
                         [](const ::testing::TestParamInfo<KeepWorldSwitchCase>& i) { return std::string(i.param.name); });

// Seeds a purchase and a selection of character 3, so that opening the menu has to restore both,
// while 2, never bought, keeps its lock.
TEST_F(MenuTest, TheFirstCharacterIsFreeAndBoughtOnesOpenUnlocked) {
  kv().setInt("unlocked3", 1);
  kv().setInt("globalSelected", 3);
  open();
  EXPECT_EQ(h.get("select1").childCount(), 1) << "no lock on the first character";
  EXPECT_TRUE(lockShown(2));
  EXPECT_FALSE(lockShown(3));
  EXPECT_TRUE(highlighted(3));
  h.tap("select1");
  EXPECT_TRUE(highlighted(1));
  EXPECT_FALSE(highlighted(3));
  EXPECT_EQ(kv().getInt("globalSelected", -1), 1);
}

// The colours form a ring of four: left from 1 gives 4, and right from 4 gives 1. A number outside
// the ring counts as 1, so a stored 5 or -1 shows 1, then steps to 4 or 2.
struct ColourCase {
  int stored;  // "stickColor" before (0: missing)
  int shown;   // the swatch's colour number at the start
  int left;    // stored after the left arrow
  int right;   // stored after the right arrow, from `stored` again
};
// GoogleTest allows only letters, digits and underscores in these names, so a minus sign cannot be
// used and -1 becomes "negative". Names must also be unique within the suite.
std::string caseName(const ColourCase& c) {
  if (c.stored == 0) return "missing";
  if (c.stored < 0) return "negative";
  return "stored" + std::to_string(c.stored);
}
void PrintTo(const ColourCase& c, std::ostream* os) { *os << caseName(c); }

class ColourArrows : public MenuTest, public ::testing::WithParamInterface<ColourCase> {};

INSTANTIATE_TEST_SUITE_P(Stored, ColourArrows,
                         ::testing::Values(ColourCase{0, 1, 4, 2}, ColourCase{1, 1, 4, 2}, ColourCase{2, 2, 1, 3},
                                           ColourCase{3, 3, 2, 4}, ColourCase{4, 4, 3, 1}, ColourCase{5, 1, 4, 2},
                                           ColourCase{-1, 1, 4, 2}),
                         [](const auto& info) { return caseName(info.param); });

TEST_P(ColourArrows, StepRoundOneToFourAndTintTheSwatchAndTheCharacters) {
  const ColourCase& c = GetParam();
  // Puts the stored value back as the case describes it; 0 means that the key is absent, not that
  // a zero is stored.
  auto restore = [&] {
    if (c.stored)
      kv().setInt("stickColor", c.stored);
    else
      kv().deleteKey("stickColor");
  };
  auto swatch = [&] { return h.get("colorSwatch").get<Image>()->color; };
  // The result is dereferenced unchecked, so pass only 1 to 4, as the cases' expected colours do.
  auto colour = [](int n) { return *stick_colors::colorOf(n); };
  auto leftCol = [&] { return h.get("Left").get<leftRightUI>()->col; };
  // A stored number outside 1 to 4 reads as 1: it left the arrows inert and the swatch blank for good.
  // Every card's figure is dressed as the game will dress that character.
  auto dressedIn = [&](int n) {
    for (int card = 1; card <= 3; ++card) {
      const Object& figure = *h.get("card" + std::to_string(card)).child(0);
      std::string shown = SpriteSheet::global().info(figure.get<Image>()->sprite).name;
      std::string want = "stick" + std::to_string(card) + "/c" + std::to_string(n) + "/stay0";
      if (shown != want) return "card " + std::to_string(card) + " shows " + shown;
    }
    return std::string();
  };

  restore();
  open();
  EXPECT_EQ(swatch(), colour(c.shown));
  EXPECT_EQ(dressedIn(c.shown), "");
  EXPECT_EQ(leftCol(), c.shown);

  h.tap("Left");
  EXPECT_EQ(kv().getInt("stickColor", 0), c.left);
  EXPECT_EQ(swatch(), colour(c.left));
  EXPECT_EQ(dressedIn(c.left), "");
  EXPECT_EQ(leftCol(), c.left);

  // The menu is not reopened, so the right arrow has to step from the store and not from what the
  // left one last showed. With 2 stored, left gives 1; after the restore, right must give 3, not
  // 2.
  restore();
  h.tap("Right");
  EXPECT_EQ(kv().getInt("stickColor", 0), c.right);
  EXPECT_EQ(swatch(), colour(c.right));
  EXPECT_EQ(dressedIn(c.right), "");
  EXPECT_EQ(leftCol(), c.right) << "the right arrow keeps the left one in step";
}

// Each case lists phrases the help must contain and words it must not. The search is
// case-sensitive: "Touch" is banned on the desktop, "Press" on touch devices.
TEST_F(MenuTest, HowToPlaySpeaksOfKeysOnTheDesktopAndOfTouchOnAPhone) {
  const struct {
    PlatformKind platform;
    const char* name;
    std::vector<std::string> says, never;
  } cases[] = {
      {PlatformKind::Other, "desktop",
       {"Click a block", "Space", "Press I", "Esc", "at a chest and press I", "Next to a crafting table",
        "on TNT and press L", "Between 08:00 PM and 05:00 AM, walk into a bed and press B"},
       {"joystick", "Touch"}},
      {PlatformKind::Android, "phone",
       {"joystick", "Touch a block", "Open the inventory", "at a chest and open the inventory",
        "Next to a crafting table", "on TNT and touch the flame",
        "Between 08:00 PM and 05:00 AM, walk into a bed and touch sleep"},
       {"Click", "Esc", "Press"}},
      {PlatformKind::Touch, "touch screen", {"joystick", "Touch a block", "on TNT and touch the flame"},
       {"Click", "Esc", "Press"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the menu is opened, since the wording follows the platform. Each case opens the
    // menu anew.
    Platform::setKind(c.platform);
    open();
    std::string text;
    Object& howTo = h.get("howTo");
    // Only the children named "line" are joined. The line break after each keeps a phrase from
    // matching across the end of one and the start of the next.
    for (int i = 0; i < howTo.childCount(); ++i)
      if (howTo.child(i)->name == "line") text += howTo.child(i)->get<Text>()->text + "\n";
    for (const std::string& word : c.says) EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
    for (const std::string& word : c.never) EXPECT_EQ(text.find(word), std::string::npos) << word << " in\n" << text;
    // Every line sits inside the box, above the OK button.
    const ScreenRect box = howTo.child(0)->get<UiRect>()->screenRect();
    const ScreenRect ok = h.get("closeHowTo").get<UiRect>()->screenRect();
    for (int i = 0; i < howTo.childCount(); ++i) {
      if (howTo.child(i)->name != "line") continue;
      const ScreenRect line = howTo.child(i)->get<UiRect>()->screenRect();
      // Two opposite corners are enough, because the rectangles are upright.
      EXPECT_TRUE(box.contains({line.x, line.y}) && box.contains({line.x + line.w, line.y + line.h}))
          << howTo.child(i)->get<Text>()->text;
      // Screen y grows downwards, so a line's bottom edge must not pass the button's top edge.
      EXPECT_LE(line.y + line.h, ok.y) << howTo.child(i)->get<Text>()->text;
    }
  }
  // The platform is global and outlives this test, so it is set back for the tests that run after
  // it.
  Platform::setKind(PlatformKind::Other);
}

TEST_F(MenuTest, PanelsCloseAndEscapeDoesNothingHarmful) {
  // A save is present so that an Escape that wrongly cleared it would be caught.
  saveAWorld();
  open();
  h.tap("howToButton");
  EXPECT_TRUE(shown("howTo"));
  h.tap("closeHowTo");
  EXPECT_FALSE(shown("howTo"));
  for (int i = 0; i < 3; ++i) {
    // A frame with the key down and another with it up make each round a separate press.
    Input::keyDown(Key::Escape);
    h.frames(1);
    Input::keyUp(Key::Escape);
    h.frames(1);
  }
  h.seconds(0.5f);
  EXPECT_EQ(SceneManager::activeName(), "Menu");
  EXPECT_TRUE(kv().hasKey("save1"));
  EXPECT_FALSE(Platform::quitRequested());
  h.tap("exitButton");
  // Shows that the quit flag does work, so its staying false through the Escape presses means
  // something.
  EXPECT_TRUE(Platform::quitRequested());
}

TEST_F(MenuTest, TheAdvertPlacesWaitHidden) {
  open();
  for (const char* name : {"watchAdButton", "imageToDisplay", "okvir", "adLabel", "bg"}) EXPECT_FALSE(shown(name)) << name;
  // Compares addresses: the display must hold the very button that is in the scene.
  EXPECT_EQ(display::main()->watchAdButton.get(), &h.get("watchAdButton"));
  EXPECT_NE(h.find("customAdPanel"), nullptr);
  EXPECT_NE(h.find("pictureAdPanel"), nullptr);
}
TEST_F(MenuTest, TheRewardedAdvertButtonShowsItsIconSquareBesideTheReward) {
  open();
  Object& watch = h.get("watchAdButton");
  // The button is hidden once the menu is open, as the test before this one checks, but its layout
  // can still be measured.
  ScreenRect button = watch.get<UiRect>()->screenRect();
  // Zeroed, so that a missing icon keeps width 0 and fails the assertion below.
  ScreenRect icon{}, caption{};
  for (int i = 0; i < watch.childCount(); ++i) {
    Object& part = *watch.child(i);
    if (part.name == "icon") icon = part.get<UiRect>()->screenRect();
    if (part.name == "caption") caption = part.get<UiRect>()->screenRect();
  }
  ASSERT_GT(icon.w, 0) << "the film icon is a picture of its own";
  EXPECT_FLOAT_EQ(icon.w, icon.h) << "not squashed";
  EXPECT_LE(icon.x + icon.w, caption.x) << "the reward stands clear of the icon";
  for (const ScreenRect& r : {icon, caption}) {
    EXPECT_GE(r.x, button.x);
    // Half a unit of slack on the right edge absorbs rounding in the layout.
    EXPECT_LE(r.x + r.w, button.x + button.w + 0.5f);
  }
}

}  // namespace
