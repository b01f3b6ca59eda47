#pragma once
#include <string>
#include <vector>

#include "engine/AudioSource.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "engine/template.hpp"
#include "engine/ui.hpp"

class Character;
class display;

namespace game_save {
void open(display& d);
void write(display& d);
}  // namespace game_save

/// The controller of a scene, on its main camera: it holds the scene's state (the fields below, which
/// the scene dump shows) and wires the parts that work on it, each in a file of its own in game/: the
/// template tables, the day clock, nightfall, the coin balance, the message popup, the sound table,
/// sleep, advert pacing and the advertising service, the action buttons, the drag state, the crafting
/// totals and the recipe list, the character's start, the settings and the saved game.
/// Every other behaviour reaches it as the `display` component of the main camera (`display::main()`);
/// it changes the controller's state only through the parts' named operations.
class display : public Component {
public:
  // Fields in declaration order; "content" ones are set by the scene's content and never by the code.
  ObjectRef blocksFolder;                          // content
  ObjectRef player;
  std::vector<const Template*> items;              // content: item drops by item index
  std::vector<const Template*> blocks;             // content: blocks and world objects by item index
  std::vector<ObjectRef> inventoryShortButtons;    // content: the 21 slot buttons
  ObjectRef invSelect;                             // content
  Sprite blankTrans;                               // content
  ObjectRef longInventory;                         // content
  ObjectRef chestInventory;                        // content
  ObjectRef craftingInventory;                     // content
  int globalItemSelected = 0;
  float timerWeather = 0;
  float weatherTime = 0;
  bool dan = true;
  int zombiesCount = 0;
  int movObjectIndex = -1;
  ObjectRef movObjectButton;
  ObjectRef movObjectIndicator;                    // content
  std::vector<ObjectRef> uiButtons;                // content: 0 eat, 1 throw, 2 sleep, 3 lighter, 4 attack
  ObjectRef jumpButton;                            // content
  ObjectRef pauseUI;                               // content
  ObjectRef gameEndUI;                             // content
  ObjectRef fadeSleep;                             // content
  ObjectRef bg;                                    // content
  ObjectRef effects;                               // content
  bool createdChestStuff = false;
  int dayCount = 0;
  Ref<Text> dayText;                               // content
  Ref<Text> clockText;                             // content
  int woodCountInInventory = 0, psenicaCountInInventory = 0, barutCountInInventory = 0,
      ironCountInInventory = 0, sandCountInInventory = 0, stoneCountInInventory = 0, goldCountInInventory = 0,
      diamondCountInInventory = 0, coalCountInInventory = 0, woolCountInInventory = 0;
  float adTimer = 0;
  bool adReady = false;
  std::vector<Sprite> doorSprite;                  // content
  std::vector<Sprite> carrotSprite, psenicaSprite; // content
  std::vector<Sprite> trapdoorSprite;              // content
  std::vector<Sprite> swordsSprite;                // content
  std::vector<Sound> soundClips;                   // content: the sound table
  std::vector<Ref<AudioSource>> aSource;
  ObjectRef blockError;                            // content
  std::vector<ObjectRef> characters;               // content: the three characters
  ObjectRef selectedCharacter;
  int middleVisinaSpawning = 0;
  bool globalSound = false;
  /// The controls mirrored for a left hand; stored under "globalLeftHanded", switched from the menu and
  /// the pause panel.
  bool globalLeftHanded = false;
  std::string globalGame;
  ObjectRef watchAdButton;                         // content
  Ref<Text> coinText;                              // content
  /// content: the controls that death hides besides the action buttons, the short bar, the jump button
  /// and the joystick (the pause button's group, the inventory button): nothing opens over game over.
  std::vector<ObjectRef> controlsHiddenAtDeath;

  /// The coin balance, shared by every controller and kept across scenes; stored under "globalCoins".
  static int globalCoins;
  /// The most coins the balance holds: a larger stored value reads as this, and earnings stop at it.
  static constexpr int kMaxCoins = 999'999'999;
  /// Adds `amount` (negative to spend) to `globalCoins`, keeping it within 0..kMaxCoins.
  static void addCoins(int amount);
  /// Writes the balance into `coinText` (the menu's coin count), where there is one.
  void showCoins();

  /// The controller on the running scene's main camera, or nullptr.
  static display* main();
  /// The character in play (`player`) as other behaviours see it, or nullptr.
  Character* character() const;

  const char* className() const override { return "display"; }
  void fields(Fields& f) const override;
  void created() override;
  void start() override;
  void update() override;
  /// Going to the background saves the game (not while the character is dead).
  void onApplicationPause(bool paused) override;
  /// Closing the window saves the game too.
  void onApplicationQuit() override;

  /// Shows the message popup with `message` (callers check that it is hidden first).
  void BlockPostError(const std::string& message);
  /// Posts `message` on the popup unless a message is showing already: one is never replaced halfway.
  void postMessage(const std::string& message);

  /// The item-drop template of item index `k` (`items[k]`), or nullptr when the table has none there.
  const Template* itemTemplate(int k) const;
  /// The block template of item index `k` (`blocks[k]`), or nullptr when the table has none there.
  const Template* blockTemplate(int k) const;
  /// Entry `k` of the sound table, or nullptr when the table has none there.
  const Sound* soundClip(int k) const;
  /// Shows the eat and attack buttons that fit the selected slot.
  void setActiveUIButtons();
  /// Sleeping through to morning; the sleep button starts it on its own object.
  Routine StartPlayerSleep();
  /// Shows the full-screen advert (the callers check readiness).
  void showAd();
  /// Writes the saved game: the world, the chests, the inventory, the position, the day cycle and the
  /// health, in one store transaction that also clears everything but the player's settings.
  void encodeData();
  /// Rebuilds the world, the chests, the inventory, the position and the clock from the saved game
  /// over an emptied world container. Does nothing when no saved world exists.
  void decodeData();
  /// Saves after `time` seconds of real time (a pause does not hold it up), then, with `roomMenu`,
  /// sets the time scale back to 1 and loads "Menu".
  void EncodeDataVoidTimer(float time, bool roomMenu);
  /// True while the character lives: a dead game (its save erased) is never saved again.
  bool playerAlive() const;

  /// Shows or hides the advert banner (shown only while the long inventory is open).
  void showBanner(bool shown);
  /// Recounts the ten crafting-material totals from the player's inventory and redraws the crafting
  /// table's recipe buttons (the children of child 0 of child 1 of `craftingInventory`).
  void loadCraftingItems();
  /// Redraws the recipe list that is shown beside the long inventory, if any, with fresh totals: called
  /// whenever the inventory changes, so that a recipe offers and crafts only what the inventory holds.
  void redrawShownRecipes();
  /// Plays entry `k` of the sound table on channel 0 when the sound is switched on.
  void playSound(int k);
  /// The same on `channel` (nothing when it is missing).
  void playSound(int k, AudioSource* channel);

  /// Night falls: the day count and its label, the coins (stored at once) and the night's zombies; a
  /// `NightfallNotice` beside the controller is told what the night brought.
  void nightfall();

private:
  // The saved game alone decides whether this game may be written over the store's.
  friend void game_save::open(display& d);
  friend void game_save::write(display& d);
  /// Set when the store could not be read at the start: the saved game it may hold is never written over.
  bool keepUnreadSave_ = false;
};
