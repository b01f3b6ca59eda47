/*
 * Plays one clip at a time on an object: a trigger picks the clip by name and poses its start,
 * then each advance moves the time on and poses again. The current clip is kept as a name and
 * looked up on every advance, so if it leaves the list the animation just stands still. A clip
 * that does not loop stops at its length and sends its end event once per start.
 */
#include "engine/Animator.hpp"

#include <cmath>

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"

AnimationClip AnimationClip::frames(const std::string& name, std::vector<Sprite> frames, float fps, bool loop,
                                    const std::string& endEvent) {
  AnimationClip clip;
  clip.name = name;
  clip.loop = loop;
  clip.endEvent = endEvent;
  clip.length = frames.empty() ? 0.0f : float(frames.size()) / fps;
  clip.apply = [frames = std::move(frames), fps](Object& o, float t) {
    if (frames.empty()) return;
    // At 10 fps, t = 0.25 shows frame 2; t = length would give an index one past the end, so it is
    // held to the last frame.
    size_t i = std::min(frames.size() - 1, size_t(std::max(0.0f, t) * fps));
    if (auto* sr = o.get<SpriteRenderer>()) sr->sprite = frames[i];
    else if (auto* img = o.get<Image>()) img->sprite = frames[i];
  };
  return clip;
}

void Animator::fields(Fields& f) const {
  f.add("current", current_);
  f.add("time", time_);
}

void Animator::created() {
  if (current_.empty() && !defaultClip.empty()) setTrigger(defaultClip);
}

const AnimationClip* Animator::find(const std::string& name) const {
  for (auto& c : clips)
    if (c && c->name == name) return c.get();
  return nullptr;
}

void Animator::setTrigger(const std::string& trigger) {
  const AnimationClip* clip = find(trigger);
  if (!clip) return;
  // A clip that does not loop starts over on its own trigger, even halfway through.
  if (trigger == current_ && clip->loop && !finished_) return;
  current_ = trigger;
  time_ = 0;
  finished_ = false;
  if (clip->apply) clip->apply(object(), 0);
}

void Animator::advanceAnimation(float dt) {
  const AnimationClip* clip = find(current_);
  if (!clip || finished_) return;
  time_ += dt;
  if (clip->loop) {
    // The overshoot is kept: with length 0.5, a time of 0.6 goes on at 0.1.
    if (clip->length > 0) time_ = std::fmod(time_, clip->length);
  } else if (time_ >= clip->length) {
    time_ = clip->length;
    finished_ = true;
  }
  if (clip->apply) clip->apply(object(), time_);
  // Sent after the last pose and all state changes, so a setTrigger made in answer is not
  // overwritten here.
  if (finished_ && !clip->endEvent.empty()) object().sendEvent(clip->endEvent);
}
