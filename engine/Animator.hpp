#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/sprite.hpp"

class Object;

/// One animation: `apply` poses the object at time t (0..length); a clip that does not loop holds its
/// last pose and, when it ends, sends `endEvent` (if any) to its object's components.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::string endEvent;
  std::function<void(Object&, float t)> apply;

  /// A flip-book clip: shows `frames` on the object's SpriteRenderer (or UI Image) at `fps`.
  static AnimationClip frames(const std::string& name, std::vector<Sprite> frames, float fps, bool loop,
                              const std::string& endEvent = "");
};

/// Plays clips chosen by named triggers ("run", "stay", "fight1"). Content defines the clips.
class Animator : public Component {
public:
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::string defaultClip;

  const char* className() const override { return "Animator"; }
  void fields(Fields& f) const override;
  void created() override;

  /// Switches to the clip named `trigger` from its start (a looping clip already playing keeps going).
  /// An unknown trigger is ignored.
  void setTrigger(const std::string& trigger);
  const std::string& current() const { return current_; }
  float clipTime() const { return time_; }
  bool finished() const { return finished_; }
  /// Engine: advances the clip by the frame time.
  void advanceAnimation(float dt) override;

private:
  const AnimationClip* find(const std::string& name) const;
  std::string current_;
  float time_ = 0;
  bool finished_ = false;
};
