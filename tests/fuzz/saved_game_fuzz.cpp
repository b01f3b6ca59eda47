// libFuzzer target: the saved-game reader of the game scene fed with any bytes. The input is split at
// NUL bytes into the world text, the first chest's text, the inventory text and the position text.
// Build with clang: cmake -DBLOCKSTRIP_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++, then run
// build/saved_game_fuzz [corpus folder].
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/scenes.hpp"
#include "engine/audio.hpp"
#include "engine/game_loop.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "game/saved_game.hpp"

namespace {
display* openGame() {
  Log::setQuiet(true);
  Random::seed(1);
  setStore(KeyValueStore::openMemory());
  setAudio(std::make_unique<RecordingAudio>());
  UiLayout::setScreen(1280, 720);
  registerGameScenes();
  GameLoop::get().loadNow("Staza1");
  GameLoop::get().frame(1.0f / 60);
  return display::main();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static display* d = openGame();
  std::vector<std::string> parts(5);
  size_t part = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      if (++part == parts.size()) break;
      continue;
    }
    parts[part] += char(data[i]);
  }
  KeyValueStore& kv = store();
  kv.setString(saved_game::kWorld, parts[0]);
  kv.setString("chestInventory0", parts[1]);
  kv.setString(saved_game::kInventory, parts[2]);
  kv.setString(saved_game::kPlayer, parts[3]);
  kv.setString(saved_game::kDrops, parts[4]);
  d = display::main();
  d->decodeData();
  GameLoop::get().frame(1.0f / 60);
  return 0;
}
