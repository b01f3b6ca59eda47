// Death in the real game scene: falling into the kill zone under the world hides the controls, stops
// the camera, shows the game-over panel and erases the saved game in one transaction, keeping the
// player's purchases and settings with their stored types.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "game/cameraFollow.hpp"
#include "player/stick.hpp"
#include "tests/support/harness.hpp"

namespace {

/// The in-memory store, counting transactions and the writes made outside one.
class CountingStore : public KeyValueStore {
public:
  CountingStore() : inner_(KeyValueStore::openMemory()) {}
  int transactions = 0;
  int writesOutside = 0;

  int getInt(const std::string& k, int f) const override { return inner_->getInt(k, f); }
  float getFloat(const std::string& k, float f) const override { return inner_->getFloat(k, f); }
  std::string getString(const std::string& k, const std::string& f) const override { return inner_->getString(k, f); }
  bool hasKey(const std::string& k) const override { return inner_->hasKey(k); }
  void setInt(const std::string& k, int v) override {
    wrote();
    inner_->setInt(k, v);
  }
  void setFloat(const std::string& k, float v) override {
    wrote();
    inner_->setFloat(k, v);
  }
  void setString(const std::string& k, const std::string& v) override {
    wrote();
    inner_->setString(k, v);
  }
  void deleteKey(const std::string& k) override {
    wrote();
    inner_->deleteKey(k);
  }
  void deleteAll() override {
    wrote();
    inner_->deleteAll();
  }
  bool transaction(const std::function<void()>& writes) override {
    ++transactions;
    ++depth_;
    bool ok = inner_->transaction(writes);
    --depth_;
    return ok;
  }

private:
  void wrote() {
    if (depth_ == 0) ++writesOutside;
  }
  std::unique_ptr<KeyValueStore> inner_;
  int depth_ = 0;
};

enum class Type { Int, Float, Text };

struct StoredKey {
  std::string key;
  Type type;
  int whole = 0;
  float real = 0;
  std::string text;
};

StoredKey whole(const std::string& key, int v) { return {key, Type::Int, v, 0, ""}; }
StoredKey real(const std::string& key, float v) { return {key, Type::Float, 0, v, ""}; }
StoredKey text(const std::string& key, const std::string& v) { return {key, Type::Text, 0, 0, v}; }

void write(KeyValueStore& kv, const StoredKey& k) {
  switch (k.type) {
    case Type::Int: kv.setInt(k.key, k.whole); break;
    case Type::Float: kv.setFloat(k.key, k.real); break;
    case Type::Text: kv.setString(k.key, k.text); break;
  }
}

void expectKept(const KeyValueStore& kv, const StoredKey& k) {
  ASSERT_TRUE(kv.hasKey(k.key)) << k.key;
  switch (k.type) {
    case Type::Int: EXPECT_EQ(kv.getInt(k.key, -77), k.whole) << k.key; break;
    case Type::Float: EXPECT_FLOAT_EQ(kv.getFloat(k.key, -77), k.real) << k.key; break;
    case Type::Text: EXPECT_EQ(kv.getString(k.key, "none"), k.text) << k.key; break;
  }
}

struct DeathCase {
  const char* name;
  std::vector<StoredKey> kept;  // keys that must outlive the death, as stored
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class StickDeath : public ::testing::TestWithParam<DeathCase> {};

TEST_P(StickDeath, TheKillZoneEndsTheGameAndKeepsPurchasesAndSettings) {
  const DeathCase& c = GetParam();
  Harness h;
  auto counting = std::make_unique<CountingStore>();
  CountingStore* kv = counting.get();
  setStore(std::move(counting));
  h.load("Staza1");
  h.frames(30);
  display* d = display::main();
  ASSERT_NE(d, nullptr);
  Object* hero = d->player.get();
  ASSERT_NE(hero, nullptr);
  stick* s = hero->get<stick>();

  // A saved game and the settings, as the menu and the pause panel leave them.
  for (const StoredKey& k : c.kept) write(*kv, k);
  const std::vector<StoredKey> savedGame = {text("save1", "0|1|2/"),      text("saveInventory1", "wood|3|3/"),
                                            real("playerHealth1", 87.5f), whole("dayCount1", 4),
                                            whole("loadGame", 1),         text("chestInventory0", "x")};
  for (const StoredKey& k : savedGame) write(*kv, k);
  kv->transactions = 0;
  kv->writesOutside = 0;

  // Out of the world: into the kill zone under the bedrock.
  hero->setPosition(Vec2{hero->position().x, -44});
  h.frames(1, 0.02f);
  ASSERT_FALSE(s->live);
  Vec3 camera = d->object().position();
  h.frames(30);  // the character falls on through it, dying again each step

  EXPECT_FALSE(s->live);
  EXPECT_EQ(s->health, 0);
  EXPECT_EQ(s->healthBar->localScale().x, 0);
  EXPECT_TRUE(d->gameEndUI->shown());

  // Every control is hidden.
  for (const ObjectRef& b : d->uiButtons) EXPECT_FALSE(b->shown()) << b->name;
  for (const char* group : {"healthGroup", "clockGroup", "shortBar", "jumpButton", "joystick"})
    EXPECT_FALSE(h.get(group).shownSelf()) << group;
  EXPECT_FALSE(d->inventoryShortButtons[0]->shown());
  EXPECT_FALSE(s->joy->object().shown());

  // The camera stays where it was.
  EXPECT_FALSE(d->object().get<cameraFollow>()->follow);
  EXPECT_EQ(d->object().position(), camera);

  // The store: the saved game is gone, purchases and settings stay with their types, all at once.
  for (const StoredKey& k : savedGame) EXPECT_FALSE(kv->hasKey(k.key)) << k.key;
  for (const StoredKey& k : c.kept) expectKept(*kv, k);
  for (const std::string& key : stick::keysKeptAtDeath()) {
    bool stored = false;
    for (const StoredKey& k : c.kept) stored = stored || k.key == key;
    if (!stored) {
      EXPECT_FALSE(kv->hasKey(key)) << key << " was not stored, and death does not invent it";
    }
  }
  EXPECT_EQ(kv->transactions, 1);
  EXPECT_EQ(kv->writesOutside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stick, StickDeath,
    ::testing::Values(DeathCase{"everySettingAsTheMenuStoresIt",
                                {whole("globalSelected", 1), whole("globalCoins", 1230), whole("unlocked2", 1),
                                 whole("unlocked3", 0), whole("stickColor", 4), whole("globalSound", 0),
                                 whole("globalLeftHanded", 1), whole("globalKeepWorld", 0)}},
                      DeathCase{"someMissingAndOthersOfOtherTypes",
                                {whole("globalCoins", 50), real("stickColor", 2.5f), text("globalSound", "1")}},
                      DeathCase{"nothingToKeep", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
