/*
 * Plays sounds for changes in what the scene shows, found by comparing each frame with the one
 * before. `start` records the present state, so whatever is already visible stays silent;
 * `lateUpdate` compares, plays and stores the new state. Its findings and the calls through
 * `playOnMain` both end in `play`, which picks clip and channel from the effect.
 */
#include "game/soundEffects.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"

namespace {
bool shown(const ObjectRef& r) {
  const Object* o = r.get();
  return o && o->shown();
}

/// Screen sounds on channel 0, the character's and the day's on channel 1, the zombies' on channel 2, so
/// that a tap never cuts off a landing, nor the zombies' arrival the nightfall's call.
int channelOf(Effect e) {
  switch (e) {
    case Effect::Jump:
    case Effect::Land:
    case Effect::Nightfall:
    case Effect::Death:
    case Effect::Bump: return 1;
    case Effect::ZombieDeath:
    case Effect::ZombiesArrive: return 2;
    default: return 0;
  }
}
}  // namespace

void soundEffects::fields(Fields& f) const {
  f.add("clips", clips);
  f.add("channels", channels);
  f.add("panels", panels);
  f.add("messagePopup", messagePopup);
  f.add("quietWith", quietWith);
}

void soundEffects::start() {
  panelShown_.clear();
  for (const ObjectRef& p : panels) panelShown_.push_back(shown(p));
  quietShown_.clear();
  for (const ObjectRef& p : quietWith) quietShown_.push_back(shown(p));
  popupShown_ = shown(messagePopup);
  display* d = display::main();
  day_ = d ? d->dan : true;
}

void soundEffects::lateUpdate() {
  // The flags pair with their lists by index, so a list of another length is recorded afresh, and
  // changes since the last frame pass silently.
  if (panelShown_.size() != panels.size() || quietShown_.size() != quietWith.size()) start();
  bool quiet = false;
  for (size_t i = 0; i < quietWith.size(); ++i) {
    bool now = shown(quietWith[i]);
    // The last test covers the frame in which such a panel closes: shown before, hidden now, it
    // still mutes the panels closing with it.
    quiet = quiet || now || now != quietShown_[i];
    quietShown_[i] = now;
  }
  // One sound for the panels that change together (the long inventory with its side panel).
  int opened = 0, closed = 0;
  for (size_t i = 0; i < panels.size(); ++i) {
    bool now = shown(panels[i]);
    if (now != panelShown_[i]) ++(now ? opened : closed);
    panelShown_[i] = now;
  }
  // Opening wins: one panel replacing another in a frame (opened 1, closed 1) gives a single
  // PanelOpen.
  if (!quiet && opened) play(Effect::PanelOpen);
  else if (!quiet && closed) play(Effect::PanelClose);
  bool popup = shown(messagePopup);
  if (popup && !popupShown_) play(Effect::Refused);
  popupShown_ = popup;
  if (display* d = display::main()) {
    // Only the turn from day to night sounds; daybreak just updates `day_`.
    if (day_ && !d->dan) play(Effect::Nightfall);
    day_ = d->dan;
  }
}

void soundEffects::play(Effect e) {
  display* d = display::main();
  if (!d || !d->globalSound) return;
  size_t k = size_t(e);
  size_t ch = size_t(channelOf(e));
  if (k >= clips.size() || ch >= channels.size()) return;
  AudioSource* channel = channels[ch].get();
  if (!channel) return;
  channel->clip = clips[k];
  channel->loop = false;
  channel->play();
}

void soundEffects::playOnMain(Effect e) {
  if (!hasCurrentScene()) return;
  Camera* cam = currentScene().mainCamera();
  if (soundEffects* fx = cam ? cam->object().get<soundEffects>() : nullptr) fx->play(e);
}
