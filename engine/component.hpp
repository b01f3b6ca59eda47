#pragma once
#include <string>

#include "engine/routine.hpp"

class Object;
class Collider;
class Fields;

/// What a contact or trigger handler learns: the other object and collider, and its own collider.
/// Valid only during the call.
struct Contact {
  Object* other = nullptr;
  Collider* otherCollider = nullptr;
  Collider* collider = nullptr;
};

/// A behaviour or engine part attached to an object. The engine calls the handlers in the documented
/// frame order, only while the object is shown (itself and every ancestor).
class Component {
public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The class name shown in scene dumps ("display", "SpriteRenderer").
  virtual const char* className() const = 0;
  /// Lists the public fields for the scene dump, in declaration order.
  virtual void fields(Fields&) const {}

  /// Runs once, the first time the object is shown (so fields set before showing are seen).
  virtual void created() {}
  /// Runs once before the component's first frame.
  virtual void start() {}
  // The frame's handlers. A component that keeps one of these as it is here is dropped from that
  // phase the first time it is called, so that a frame walks only the components with work in it
  // (most of the world's blocks have none). An override must not call these.
  virtual void update() { skips_ |= kSkipsUpdate; }
  /// Runs each fixed step of 0.02 s of game time, before the physics step.
  virtual void fixedUpdate() { skips_ |= kSkipsFixedUpdate; }
  /// Runs after update and the timed routines (the camera follows here).
  virtual void lateUpdate() { skips_ |= kSkipsLateUpdate; }
  /// Engine: moves an animation on by the frame time (only the animator has one).
  virtual void advanceAnimation(float dt) {
    (void)dt;
    skips_ |= kSkipsAnimation;
  }

  virtual void onContactBegin(const Contact&) {}
  virtual void onContactEnd(const Contact&) {}
  virtual void onTriggerBegin(const Contact&) {}
  virtual void onTriggerStay(const Contact&) {}
  virtual void onTriggerEnd(const Contact&) {}
  /// An animation clip sent an event text ("attackEnd", "disable").
  virtual void onAnimationEvent(const std::string&) {}
  /// The application went to the background (true) or came back (false).
  virtual void onApplicationPause(bool) {}
  /// The window's close request: the last chance to save.
  virtual void onApplicationQuit() {}

  Object& object() const { return *object_; }

  /// Starts a timed routine that belongs to this component's object: it runs at once up to its first
  /// wait, and is destroyed unresumed when the object is removed.
  void startRoutine(Routine routine);

  bool wasCreated() const { return created_; }
  /// Engine parts override these to join and leave their scene's registries (renderers, colliders).
  virtual void attached() {}
  virtual void detached() {}

  /// The frame phases a component can take part in, as bits.
  enum PhaseBit : unsigned char {
    kSkipsFixedUpdate = 1,
    kSkipsUpdate = 2,
    kSkipsAnimation = 4,
    kSkipsLateUpdate = 8,
  };
  /// False once the phase's handler turned out to be the do-nothing one.
  bool takesPart(PhaseBit phase) const { return (skips_ & phase) == 0; }

private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  unsigned char skips_ = 0;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};
