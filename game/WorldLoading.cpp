#include "game/WorldLoading.hpp"

#include <limits>

#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "game/display.hpp"
#include "game/saved_game_load.hpp"

using saved_game::GameLoad;

WorldLoading::WorldLoading() = default;
WorldLoading::~WorldLoading() {
  // The scene went before its world was whole: the next one starts with time running as before.
  if (load_) Time::setTimeScale(timeScaleBefore_);
}

void WorldLoading::fields(Fields& f) const { f.add("progress", progress); }

void WorldLoading::loadSavedGame(display& d) {
  auto load = std::make_unique<GameLoad>(d);
  // A run stepped at a fixed frame time has no frame to keep short: its world is whole at once.
  const int share = Time::framesOnTheClock() ? GameLoad::kRecordsPerFrame : std::numeric_limits<int>::max();
  if (load->step(share)) return;
  Object* cover = d.object().scene().findAny(kCoverName);
  if (WorldLoading* loading = cover ? cover->get<WorldLoading>() : nullptr) return loading->take(std::move(load));
  load->step(std::numeric_limits<int>::max());
}

bool WorldLoading::busy(const Scene& scene) {
  Object* cover = scene.findAny(kCoverName);
  WorldLoading* loading = cover ? cover->get<WorldLoading>() : nullptr;
  return loading && loading->load_;
}

void WorldLoading::take(std::unique_ptr<GameLoad> load) {
  load_ = std::move(load);
  takenInFrame_ = Time::frameCount();
  progress = load_->progress();
  timeScaleBefore_ = Time::timeScale();
  Time::setTimeScale(0);
  object().show();
  Log::info("SAVE", "a large saved world: it is built over the next frames behind the loading cover");
}

void WorldLoading::update() {
  if (!load_ || Time::frameCount() == takenInFrame_) return;
  if (load_->step(GameLoad::kRecordsPerFrame)) return end();
  progress = load_->progress();
}

void WorldLoading::end() {
  load_.reset();
  progress = 1;
  Time::setTimeScale(timeScaleBefore_);
  object().hide();
}
