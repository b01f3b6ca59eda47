#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/template.hpp"

class Physics;
class Camera;
class SpriteRenderer;
class PointLight;
class TextLabel;

/// One loaded scene: its objects in creation order, the physics world, the timed routines, the UI canvas
/// and the main camera. Built by a scene builder (content) and replaced whole when another scene loads.
class Scene {
public:
  Scene(std::string name, int index);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int index() const { return index_; }

  /// A new shown object (for building a scene). Components added to a shown object run `created()` at once.
  Object& create(const std::string& name, Object* parent = nullptr);
  /// A hidden, unrotated copy of the template named "<name>(Clone)", with no parent, at `position`.
  /// The caller parents it, sets fields, then shows it (which runs the components' `created()`).
  Object& instantiate(const Template& tpl, Vec3 position);
  Object& instantiate(const Template& tpl, Vec2 position) { return instantiate(tpl, Vec3(position, tpl.z)); }
  /// Marks the object and its children for removal at the end of the current phase.
  void remove(Object& obj);
  void remove(ObjectId id);

  /// The first shown object named `name`, in creation order, or nullptr.
  Object* find(const std::string& name) const;
  /// The first object named `name`, shown or hidden.
  Object* findAny(const std::string& name) const;
  /// Every object of the scene, in creation order (flushed removals taken out).
  const std::vector<ObjectId>& objects() const { return order_; }
  size_t objectCount() const { return order_.size(); }

  Physics& physics() { return *physics_; }

  /// The root of the UI: every on-screen control is a descendant.
  Object& canvas();
  /// The shown UI objects that are hit targets under a screen point, topmost first.
  std::vector<Object*> uiAt(Vec2 screenPoint);
  /// True when a shown on-screen control (button, joystick, slot, an open panel) lies under the point.
  bool uiBlocks(Vec2 screenPoint) { return !uiAt(screenPoint).empty(); }

  Camera* mainCamera() const;
  void setMainCamera(Object& cameraObject) { mainCamera_ = cameraObject.id(); }

  /// While a scene is being built, creation handlers wait: `endBuild()` then runs them for every shown
  /// object in build order, so each sees the fields the builder set on it and on the objects after it.
  void beginBuild() { building_ = true; }
  void endBuild();
  bool building() const { return building_; }
  /// True while the scene is being destroyed: its registries are emptied in one go, not entry by entry.
  bool tearingDown() const { return tearingDown_; }

  // ---- frame phases, driven by the engine's loop ----
  void runFixedStep();
  void runStarts();
  void runUpdate();
  void runRoutines();
  void runAnimators(float dt);
  void runLateUpdate();
  void flushRemovals();
  /// Calls a handler on every component of every shown object (application events).
  void broadcast(const std::function<void(Component&)>& fn);

  // ---- engine registries ----
  void queueStart(Component& c);
  void addRoutine(Routine::Handle h);
  size_t routineCount() const { return routines_.size(); }
  std::vector<SpriteRenderer*>& spriteRenderers() { return spriteRenderers_; }
  std::vector<TextLabel*>& textLabels() { return textLabels_; }
  std::vector<PointLight*>& pointLights() { return pointLights_; }

private:
  friend class Object;
  Object& newObject(const std::string& name);
  void destroyTree(Object& obj);
  template <class Fn>
  void forEachShownComponent(Fn fn);

  /// The objects that may have work in one frame phase, in creation order: an object leaves when none
  /// of its components takes part any more, and joins again when a component is added to it.
  struct PhaseMember {
    uint64_t serial;
    ObjectId id;
  };
  struct PhaseList {
    Component::PhaseBit bit;
    std::vector<PhaseMember> members;
    std::vector<PhaseMember> joining;  // merged in at the start of the next pass
  };
  /// An object gets a component: it joins every phase list it is not in.
  void joinPhases(Object& obj);
  /// Calls `fn` on each started component of each shown object of the list that takes part in it.
  template <class Fn>
  void runPhase(PhaseList& list, Fn fn);

  std::string name_;
  int index_;
  std::vector<ObjectId> order_;
  std::vector<ObjectId> pendingRemoval_;
  std::vector<ObjectId> startQueue_;  // objects of components waiting for start(), with the component pointers below
  std::vector<Component*> startComponents_;
  std::vector<Routine::Handle> routines_;
  std::unique_ptr<Physics> physics_;
  ObjectId canvas_;
  ObjectId mainCamera_;
  std::vector<SpriteRenderer*> spriteRenderers_;
  std::vector<TextLabel*> textLabels_;
  std::vector<PointLight*> pointLights_;
  PhaseList fixedUpdates_{Component::kSkipsFixedUpdate, {}, {}};
  PhaseList updates_{Component::kSkipsUpdate, {}, {}};
  PhaseList animations_{Component::kSkipsAnimation, {}, {}};
  PhaseList lateUpdates_{Component::kSkipsLateUpdate, {}, {}};
  uint64_t nextSerial_ = 0;
  bool orderDirty_ = false;
  bool building_ = false;
  bool tearingDown_ = false;
};

/// The scene that is running now (the engine sets it), for behaviours that reach across objects.
Scene& currentScene();
bool hasCurrentScene();
namespace scene_detail {
void setCurrent(Scene* s);
}
