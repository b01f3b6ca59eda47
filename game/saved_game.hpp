#pragma once
// The saved game in the key-value store: its keys, the settings that outlive it, and the texts of the
// world, the chests and the inventory. `display::encodeData` and `display::decodeData` put these
// together; the menu and the terrain generator only ask whether a saved game exists.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/item_drops.hpp"
#include "game/saved_state.hpp"

class KeyValueStore;
class Object;
class display;

namespace saved_game {

// Keys of the saved game.
inline constexpr const char* kWorld = "save1";
inline constexpr const char* kChestPrefix = "chestInventory";  // followed by the chest's number, from 0
inline constexpr const char* kInventory = "saveInventory1";
inline constexpr const char* kPlayer = "savePlayer1";
inline constexpr const char* kZombies = "zombiesCount";
inline constexpr const char* kDayCount = "dayCount1";
inline constexpr const char* kDayOn = "dayOn1";
inline constexpr const char* kDayClock = "dayClock1";
inline constexpr const char* kHealth = "playerHealth1";
/// The item drops lying in the world: one record "index|count|x|y" per drop. A save without it has none.
inline constexpr const char* kDrops = "saveDrops1";
/// 1: the game scene continues the saved game; 0: it builds a new world.
inline constexpr const char* kLoadGame = "loadGame";
inline constexpr const char* kCoins = "globalCoins";
/// 1: the on-screen controls change sides for a left hand (joystick right, jump and actions left).
inline constexpr const char* kLeftHanded = "globalLeftHanded";
/// 1: a death keeps the saved world and the character comes back at its start; off unless a 1 is stored.
inline constexpr const char* kKeepWorld = "globalKeepWorld";

// What one saved game may create, so that a damaged or hostile save loads in bounded time and memory.
// Each is well over what play can make: a cell holds a block with a torch, a crop or a tree's trunk,
// and the few creatures that fit in it.
inline constexpr int kMaxObjectsInOneCell = 8;
/// Every cell of the world's 300 columns from the bedrock 200 rows up; a generated world holds a few thousand.
inline constexpr int kMaxSavedObjects = 60'000;
inline constexpr int kMaxSavedCreatures = 1'000;
inline constexpr int kMaxSavedChests = 1'000;
inline constexpr int kMaxSavedDrops = 20'000;

inline constexpr int kChestSlots = 14;
inline constexpr int kInventorySlots = 21;

/// True when the store holds a saved world (a non-empty "save1").
bool exists(const KeyValueStore& kv);
/// True when the game scene about to open continues a saved game: "loadGame" is 1 and a saved world
/// exists that holds at least one object the game can rebuild. With nothing to continue (or nothing
/// that reads) the scene builds a new world instead.
bool continuing(const KeyValueStore& kv);

/// The player's purchases and settings, which a save, a confirmed new game and a death keep:
/// "globalSelected", "globalCoins", "unlocked2", "unlocked3", "stickColor", "globalSound",
/// "globalLeftHanded", "globalKeepWorld".
const std::vector<std::string>& keptSettings();
/// True when a death keeps the world: "globalKeepWorld" holds 1.
bool keepsWorldAtDeath(const KeyValueStore& kv);
/// Deletes every key but the kept settings (each keeps its type, and only if present) and writes the
/// coin balance `coins`. Call it inside a transaction together with what follows it.
void clearKeepingSettings(KeyValueStore& kv, int coins);

/// Copies the store beside its file before a saved game that did not read whole could be written
/// over (`why` names the copy); returns the end of the log line that tells where the copy went.
std::string keepACopy(KeyValueStore& kv, const std::string& why);

/// A slot text: one record "name|count|index" per slot, "null" for the name of an empty slot.
std::string encodeSlots(const SlotsView& slots);
/// Fills `slots` from a slot text: record i fills slot i unless its name is "null"; a record that
/// does not read (too few fields, a number that does not parse, an item index outside the catalogue)
/// and records beyond the slots are skipped with a log line naming `what`. Tells `filled` of each
/// slot filled. Returns the number of records read whole; adds those skipped to `unread` if given.
int decodeSlots(std::string_view text, const SlotsView& slots, const std::string& what,
                const std::function<void(int)>& filled = {}, int* unread = nullptr);

/// A drop text: one record "index|count|x|y" per drop, in order.
std::string encodeDrops(const std::vector<DropRecord>& drops);
/// Reads a drop text. A record that does not read (too few fields, a number that does not parse, an
/// item index of no item, a count under 1, a position outside the world) is skipped with a log line
/// and added to `unread` if given. Drops of one kind in one cell come back as one drop holding their
/// counts, so no pile outgrows the kinds of items; past `kMaxSavedDrops` drops the rest is skipped.
std::vector<DropRecord> decodeDrops(std::string_view text, int* unread = nullptr);

/// The world text of the direct children of `folder` in order, and the slot text of each chest met,
/// in the order met.
struct WorldTexts {
  std::string world;
  std::vector<std::string> chests;
};
WorldTexts encodeWorld(const Object& folder);
/// Creates the objects of a world text under the controller's `blocksFolder` (which the caller has
/// emptied), each chest with its slots from `kv`. Records that do not read are skipped with a log
/// line. Returns the number of objects created; adds the world records and chest slots skipped to
/// `unread` if given.
int decodeWorld(display& d, std::string_view world, const KeyValueStore& kv, int* unread = nullptr);

/// `decodeWorld` a share of records at a time, so that a large world is built over several frames.
/// It keeps its own copy of the world text; `kv` and the controller must outlive it.
class WorldLoad {
public:
  WorldLoad(display& d, const KeyValueStore& kv, std::string world);
  ~WorldLoad();
  WorldLoad(const WorldLoad&) = delete;
  WorldLoad& operator=(const WorldLoad&) = delete;

  /// Reads up to `records` more records; true once the whole text is read.
  bool readSome(int records);
  bool done() const;
  /// Objects created so far.
  int created() const;
  /// World records and chest slots skipped so far.
  int unread() const;
  /// The share of the world's records read so far, 0 to 1.
  float progress() const;

private:
  class Reader;
  std::string world_;
  size_t next_ = 0;  // where the next record starts; past the end once all are read
  std::unique_ptr<Reader> reader_;
};
/// True when at least one record of a world text reads as an object to rebuild.
bool holdsAWorld(std::string_view world);

}  // namespace saved_game
