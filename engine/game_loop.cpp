/*
 * Drives the game one frame at a time and replaces the current scene. A frame reads input,
 * advances time, runs the fixed steps that the accumulated time allows, then the per-frame passes,
 * and ends with removals and any pending scene change. Load requests only store a name, so a scene
 * that asks for another is not destroyed while its own code runs; loadNow swaps at once.
 */
#include "engine/game_loop.hpp"

#include "engine/audio.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "engine/web.hpp"

// With steps of 0.02 s, a 0.05 s frame returns 2 and carries about 0.01 s over; another 0.01 s
// then returns 1. Reaching the maximum clears the whole remainder, so a long stall is not caught
// up later.
int FixedStepper::steps(float scaledFrameSeconds) {
  accumulated_ += scaledFrameSeconds;
  int n = 0;
  // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
  while (accumulated_ >= Time::fixedDeltaTime - 1e-7) {
    accumulated_ -= Time::fixedDeltaTime;
    if (++n == Time::maximumFixedSteps) {
      accumulated_ = 0;
      break;
    }
  }
  return n;
}

GameLoop& GameLoop::get() {
  static GameLoop loop;
  return loop;
}

void GameLoop::defineScene(const std::string& name, int index, SceneBuilder build) {
  for (auto& d : scenes_)
    if (d.name == name) {
      d = {name, index, std::move(build)};
      return;
    }
  scenes_.push_back({name, index, std::move(build)});
}

// The pointer goes into scenes_, so it is good only until a definition is added or the table is
// cleared.
const GameLoop::Definition* GameLoop::findDefinition(const std::string& name) const {
  for (auto& d : scenes_)
    if (d.name == name) return &d;
  return nullptr;
}

bool GameLoop::hasScene(const std::string& name) const { return findDefinition(name) != nullptr; }

bool GameLoop::loadNow(const std::string& name) {
  const Definition* d = findDefinition(name);
  // Checked before anything is torn down: an unknown name leaves the current scene running.
  if (!d) {
    Log::error("SCENE", "no scene named \"" + name + "\"");
    return false;
  }
  SceneBuilder build = d->build;  // copy: the builder may define scenes
  int index = d->index;
  scene_.reset();  // the old scene goes whole before the new one is built
  scene_ = std::make_unique<Scene>(name, index);
  scene_detail::setCurrent(scene_.get());
  stepper_.reset();
  scene_->beginBuild();
  if (build) build(*scene_);
  scene_->endBuild();
  scene_->flushRemovals();
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& [id, listener] : listeners) listener(*scene_);
  return true;
}

// The last valid request in a frame wins. A name is looked up only in loadNow, an index at once.
void GameLoop::requestLoad(const std::string& name) { pending_ = name; }
void GameLoop::requestLoad(int index) {
  for (auto& d : scenes_)
    if (d.index == index) {
      pending_ = d.name;
      return;
    }
  Log::error("SCENE", "no scene number " + std::to_string(index));
}

void GameLoop::frame(float realSeconds) {
  // Without a scene nothing runs, not even a pending request, so the first scene has to come from
  // loadNow.
  if (!scene_) return;
  Scene& s = *scene_;
  scene_detail::setCurrent(&s);
  // 1. Input.
  Input::beginFrame();
  Time::detail::beginFrame(realSeconds);
  audio().advance(realSeconds);
  WebClient::global().poll();  // finished downloads resume their routines in step 3
  Ui::processInput(s);
  // 2. Fixed steps.
  int steps = stepper_.steps(Time::deltaTime());
  for (int i = 0; i < steps; ++i) {
    s.runFixedStep();
    s.flushRemovals();
  }
  // 3. Starts, update, routines, animation, late update.
  s.runStarts();
  s.runUpdate();
  s.runRoutines();
  s.runAnimators(Time::deltaTime());
  s.runLateUpdate();
  // 4. Removals and the scene change.
  s.flushRemovals();
  if (!pending_.empty()) {
    // Moved into a local first, because the builder or a listener may request another load; that
    // one stays in pending_ for the end of the next frame.
    std::string next = std::move(pending_);
    pending_.clear();
    loadNow(next);
  }
}

int GameLoop::addSceneListener(std::function<void(Scene&)> listener) {
  listeners_.emplace_back(++nextListener_, std::move(listener));
  return nextListener_;
}

void GameLoop::removeSceneListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void GameLoop::applicationPause(bool paused) {
  audio().setPaused(paused);
  if (scene_) scene_->broadcast([paused](Component& c) { c.onApplicationPause(paused); });
}

void GameLoop::applicationQuit() {
  if (scene_) scene_->broadcast([](Component& c) { c.onApplicationQuit(); });
}

// Scene listeners stay registered, and their ids keep counting up.
void GameLoop::reset() {
  scene_.reset();
  scene_detail::setCurrent(nullptr);
  scenes_.clear();
  pending_.clear();
  stepper_.reset();
}

namespace SceneManager {
void load(const std::string& name) { GameLoop::get().requestLoad(name); }
void load(int index) { GameLoop::get().requestLoad(index); }
std::string activeName() {
  Scene* s = GameLoop::get().scene();
  return s ? s->name() : "";
}
}  // namespace SceneManager
