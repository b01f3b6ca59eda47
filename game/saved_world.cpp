// The world text of the saved game: one record per direct child of the world container, written from
// the objects and read back into new ones.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/log.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/store.hpp"
#include "game/catalogue.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "game/saved_game.hpp"
#include "game/saved_text.hpp"

namespace saved_game {
namespace {
using namespace saved_text;

// Block indices whose records differ from the plain "index|x|y".
constexpr int kChest = 1, kLeaves = 2, kWood = 3, kTree = 11, kCarrot = 18, kPsenica = 19, kStairs = 22,
              kSign = 24, kChicken = 25, kBed = 27, kSheep = 54, kPig = 55, kZombie = 62, kStoneStairs = 65;
constexpr int kUnknown = -1;
constexpr float kYoungScale = 6;  // a young animal's scale (the grown template's is 10)
constexpr int kLoggedSkips = 5;   // details logged for the first few skipped records, then a count

const std::string kTreeName = catalogue::cloneName("tree");
const std::string kWoodName = catalogue::cloneName("wood");
const std::string kLeavesName = catalogue::cloneName("leaves");

/// The text of each position number met so far: a world's positions repeat (the columns and rows of
/// its cells), and finding a number's shortest text is most of what writing a record costs.
class NumberTexts {
public:
  void append(std::string& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    auto [it, fresh] = texts_.try_emplace(bits);
    if (fresh) appendNumber(it->second, value);
    out += it->second;
  }

private:
  std::unordered_map<uint32_t, std::string> texts_;
};

void appendPlace(std::string& out, NumberTexts& numbers, int index, Vec3 at) {
  appendWhole(out, index);
  out += kFieldSeparator;
  numbers.append(out, at.x);
  out += kFieldSeparator;
  numbers.append(out, at.y);
}

void beginRecord(std::string& out) {
  if (!out.empty()) out += kRecordSeparator;
}

/// The fourth field of a record of this index, or nothing for three-field records.
void appendExtra(std::string& out, const Object& o, int index) {
  switch (index) {
    case kWood: {
      std::vector<Collider*> colliders = o.getAll<Collider>();
      bool trigger = !colliders.empty() && colliders.front()->isTrigger();
      out += kFieldSeparator;
      out += trigger ? '1' : '0';
      return;
    }
    case kCarrot:
    case kPsenica:
    case kSheep:
    case kPig: {
      const SavedFlag* flag = o.get<SavedFlag>();
      out += kFieldSeparator;
      out += flag && flag->savedFlag() ? '1' : '0';
      return;
    }
    case kSign: {
      std::string text;
      if (const SavedText* sign = o.get<SavedText>()) {
        text = sign->savedText();
      } else if (Object* label = o.child(0)) {
        if (const TextLabel* shown = label->get<TextLabel>()) text = shown->text;
      }
      out += kFieldSeparator;
      out += escapeField(text);
      return;
    }
    case kStairs:
    case kStoneStairs:
    case kBed:
      out += kFieldSeparator;
      appendNumber(out, o.localScale().x);
      return;
    default:
      return;
  }
}

/// Counts the records that could not be read and logs the first few of them.
class SkipLog {
public:
  void skip(std::string_view record, const std::string& why) {
    if (++skipped_ <= kLoggedSkips) Log::warn("SAVE", "world record \"" + std::string(record) + "\" skipped: " + why);
  }
  ~SkipLog() {
    if (skipped_ > kLoggedSkips)
      Log::warn("SAVE", std::to_string(skipped_) + " world records skipped in all; the rest of the world loaded");
  }
  int skipped() const { return skipped_; }

private:
  int skipped_ = 0;
};

bool isCreature(int index) { return index == kChicken || index == kSheep || index == kPig || index == kZombie; }

/// Keeps what one save creates within bounds: a few objects in one cell, and in all about as many as
/// the world has cells, creatures and chests. A pile of thousands of bodies in one place would stall
/// the physics for ever.
class SaveBounds {
public:
  /// Why an object of `index` at `at` is one too many, or "" when it may be created (and is counted).
  std::string admit(int index, Vec2 at) {
    int& inCell = cells_[cellKey(at)];
    if (inCell >= kMaxObjectsInOneCell)
      return "more than " + std::to_string(kMaxObjectsInOneCell) + " objects in one cell";
    if (objects_ >= kMaxSavedObjects) return "more than " + std::to_string(kMaxSavedObjects) + " objects in all";
    if (isCreature(index) && creatures_ >= kMaxSavedCreatures)
      return "more than " + std::to_string(kMaxSavedCreatures) + " creatures";
    if (index == kChest && chests_ >= kMaxSavedChests) return "more than " + std::to_string(kMaxSavedChests) + " chests";
    ++inCell;
    ++objects_;
    creatures_ += isCreature(index) ? 1 : 0;
    chests_ += index == kChest ? 1 : 0;
    return "";
  }

private:
  static uint64_t cellKey(Vec2 at) {
    // Positions over the world only: both fit an int with room to spare.
    auto column = uint32_t(roundHalfEven(at.x / grid::kCell));
    auto row = uint32_t(roundHalfEven(at.y / grid::kCell));
    return (uint64_t(column) << 32) | row;
  }

  std::unordered_map<uint64_t, int> cells_;
  int objects_ = 0, creatures_ = 0, chests_ = 0;
};

/// Reads a world record's block index and position: why it can't be rebuilt, or "" when it can (or
/// when it is a "-1" record, which is not rebuilt). `index` is set as soon as the first field reads.
std::string readPlace(const std::vector<std::string_view>& f, int& index, Vec2& at) {
  if (f.empty() || !parseWhole(f[0], index)) return "no block index";
  if (index == kUnknown) return "";
  if (f.size() < 3) return "fewer than three fields";
  if (!parseNumber(f[1], at.x) || !parseNumber(f[2], at.y)) return "a position that does not read";
  if (!grid::overTheWorld(at, grid::kLowestSavedRow)) return "a position outside the world";
  const catalogue::Entry* entry = catalogue::entry(index);
  if (!entry || entry->isPlaceholder()) return "no block template " + std::to_string(index);
  return "";
}

/// The newest object in the folder, if it is a tree: wood and leaves records behind a tree belong to it.
Object* openTree(const Object& folder) {
  for (int i = folder.childCount() - 1; i >= 0; --i) {
    Object* last = folder.child(i);
    if (last->removing()) continue;  // cleared before the load, gone at the end of the phase
    return last->name == kTreeName ? last : nullptr;
  }
  return nullptr;
}

class WorldReader {
public:
  WorldReader(display& d, const KeyValueStore& kv) : d_(d), kv_(kv), folder_(d.blocksFolder.get()) {}

  /// False (with a log line) when there is no world container to read into.
  bool ready() {
    if (folder_) return true;
    if (!warned_) Log::warn("SAVE", "no world container: the saved world is not loaded");
    warned_ = true;
    return false;
  }
  int created() const { return created_; }
  int unread() const { return log_.skipped() + unreadSlots_; }

  void readRecord(std::string_view record) {
    if (!ready()) return;
    std::vector<std::string_view> f = split(record, kFieldSeparator);
    int index = kUnknown;
    Vec2 at;
    std::string why = readPlace(f, index, at);
    // Every chest record has its own slot text, also one that is skipped below.
    int chestNumber = index == kChest ? chestsSeen_++ : -1;
    if (!why.empty()) return log_.skip(record, why);
    if (index == kUnknown) return;  // a thrown drop or an object of no block: not restored
    const Template* tpl = size_t(index) < d_.blocks.size() ? d_.blocks[size_t(index)] : nullptr;
    if (!tpl) return log_.skip(record, "no block template " + std::to_string(index));
    if (std::string tooMany = bounds_.admit(index, at); !tooMany.empty()) return log_.skip(record, tooMany);
    std::string_view extra = f.size() > 3 ? f[3] : std::string_view{};
    bool hasExtra = f.size() > 3;

    Object& o = d_.object().scene().instantiate(*tpl, Vec3(at, tpl->z));
    Object* parent = folder_;
    if (index == kWood || index == kLeaves)
      if (Object* tree = openTree(*folder_)) parent = tree;
    o.setParent(parent, true);
    ++created_;

    switch (index) {
      case kChest:
        fillChest(o, chestNumber);
        o.show();
        return;
      case kWood:
        if (hasExtra)
          for (Collider* c : o.getAll<Collider>()) {
            c->setTrigger(extra == "1");
            break;  // its first collider
          }
        o.show();
        return;
      case kCarrot:
      case kPsenica:
        // Showing runs the crop's creation, which starts it young; a ripe one is ripe again at once.
        o.show();
        if (extra == "1") ripen(o, index);
        return;
      case kSign: {
        std::string text = unescapeField(extra);
        if (SavedText* sign = o.get<SavedText>()) {
          sign->restoreText(text);
        } else if (Object* label = o.child(0)) {
          if (TextLabel* shown = label->get<TextLabel>()) shown->text = text;
        }
        o.show();
        return;
      }
      case kStairs:
      case kStoneStairs:
      case kBed: {
        float sx = 0;
        // A mirrored block keeps its own size: only a sane scale is taken, never one that would blow
        // its collider up or squash it to nothing.
        if (hasExtra && parseNumber(extra, sx) && std::fabs(sx) >= 0.01f && std::fabs(sx) <= 100)
          o.setLocalScale({sx, o.localScale().y});
        o.show();
        return;
      }
      case kSheep:
      case kPig: {
        // Young before showing: the animal's creation handler reads it.
        bool young = hasExtra && extra != "0";
        if (SavedFlag* small = o.get<SavedFlag>()) small->restoreFlag(young);
        if (young) o.setLocalScale({tpl->scale.x < 0 ? -kYoungScale : kYoungScale, kYoungScale});
        o.show();
        return;
      }
      default:
        o.show();
        return;
    }
  }

private:
  void fillChest(Object& chestObject, int number) {
    SavedSlots* slots = chestObject.get<SavedSlots>();
    if (!slots) {
      Log::warn("SAVE", "a saved chest has no slots to fill: its contents stay in the store");
      return;
    }
    slots->resetSavedSlots();
    std::string key = kChestPrefix + std::to_string(number);
    decodeSlots(kv_.getString(key), slots->savedSlots(), key, {}, &unreadSlots_);
  }

  void ripen(Object& crop, int index) {
    if (SavedFlag* grow = crop.get<SavedFlag>()) grow->restoreFlag(true);
    const std::vector<Sprite>& pictures = index == kCarrot ? d_.carrotSprite : d_.psenicaSprite;
    if (SpriteRenderer* r = crop.get<SpriteRenderer>(); r && pictures.size() > 1) r->sprite = pictures[1];
  }

  display& d_;
  const KeyValueStore& kv_;
  Object* folder_;
  SkipLog log_;
  SaveBounds bounds_;
  int chestsSeen_ = 0;
  int created_ = 0;
  int unreadSlots_ = 0;
  bool warned_ = false;
};
}  // namespace

WorldTexts encodeWorld(const Object& folder) {
  WorldTexts out;
  out.world.reserve(size_t(folder.childCount()) * 16);
  NumberTexts numbers;
  for (int i = 0; i < folder.childCount(); ++i) {
    const Object& o = *folder.child(i);
    if (o.removing()) continue;  // mined or blown up this frame: already gone from the world
    int index = catalogue::blockIndexOf(o.name);
    beginRecord(out.world);
    appendPlace(out.world, numbers, index, o.position());
    appendExtra(out.world, o, index);

    if (index == kChest) {
      SavedSlots* slots = o.get<SavedSlots>();
      if (slots) {
        out.chests.push_back(encodeSlots(slots->savedSlots()));
      } else {
        Log::warn("SAVE", "a chest without slots is saved empty");
        std::vector<std::string> names(kChestSlots);
        std::vector<int> zeros(kChestSlots), indices(kChestSlots);
        out.chests.push_back(encodeSlots(SlotsView{names, zeros, indices}));
      }
    } else if (index == kTree) {
      // The tree's wood and leaves follow it as records of their own, three fields each.
      for (int j = 0; j < o.childCount(); ++j) {
        const Object& part = *o.child(j);
        if (part.removing()) continue;
        int partIndex = part.name == kWoodName ? kWood : part.name == kLeavesName ? kLeaves : kUnknown;
        if (partIndex == kUnknown) continue;
        beginRecord(out.world);
        appendPlace(out.world, numbers, partIndex, part.position());
      }
    }
  }
  return out;
}

bool holdsAWorld(std::string_view world) {
  for (std::string_view record : split(world, kRecordSeparator)) {
    int index = kUnknown;
    Vec2 at;
    if (readPlace(split(record, kFieldSeparator), index, at).empty() && index != kUnknown) return true;
  }
  return false;
}

int decodeWorld(display& d, std::string_view world, const KeyValueStore& kv, int* unread) {
  WorldLoad load(d, kv, std::string(world));
  load.readSome(std::numeric_limits<int>::max());
  if (unread) *unread += load.unread();
  return load.created();
}

class WorldLoad::Reader : public WorldReader {
  using WorldReader::WorldReader;
};

WorldLoad::WorldLoad(display& d, const KeyValueStore& kv, std::string world)
    : world_(std::move(world)), reader_(std::make_unique<Reader>(d, kv)) {
  if (world_.empty() || !reader_->ready()) next_ = world_.size() + 1;  // an empty text holds no record
}

WorldLoad::~WorldLoad() = default;

bool WorldLoad::readSome(int records) {
  // Records as `split` gives them: each up to the next separator, the last up to the end.
  for (; records > 0 && !done(); --records) {
    size_t at = world_.find(kRecordSeparator, next_);
    if (at == std::string::npos) at = world_.size();
    reader_->readRecord(std::string_view(world_).substr(next_, at - next_));
    next_ = at + 1;
  }
  return done();
}

bool WorldLoad::done() const { return next_ > world_.size(); }
int WorldLoad::created() const { return reader_->created(); }
int WorldLoad::unread() const { return reader_->unread(); }
float WorldLoad::progress() const { return done() ? 1.0f : float(next_) / float(world_.size() + 1); }

}  // namespace saved_game
