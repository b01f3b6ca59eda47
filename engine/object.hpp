#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object_id.hpp"

class Scene;

/// A scene object: name, tag, shown flag, parent and ordered children, a transform and components.
/// Objects are owned by their scene; hold them through `Ref`/`ObjectId` across frames.
class Object {
public:
  std::string name;
  std::string tag = "Untagged";

  ObjectId id() const { return id_; }
  Scene& scene() const { return *scene_; }

  // ---- shown / hidden ----
  /// Its own flag (Unity's activeSelf).
  bool shownSelf() const { return shownSelf_; }
  /// Shown itself and every ancestor: only then does it update, collide and draw.
  bool shown() const { return shownInHierarchy_; }
  void setShown(bool shown);
  void show() { setShown(true); }
  void hide() { setShown(false); }
  /// Marked for removal (still answers until the end of the phase).
  bool removing() const { return removing_; }

  // ---- hierarchy ----
  Object* parent() const;
  /// Re-parents, keeping the world position and scale (as far as the parent's transform allows).
  void setParent(Object* newParent, bool keepWorld = true);
  int childCount() const { return int(children_.size()); }
  /// The i-th child in order, or nullptr out of range.
  Object* child(int i) const;
  const std::vector<ObjectId>& childIds() const { return children_; }
  /// The first direct child of that name, or nullptr.
  Object* findChild(const std::string& childName) const;
  int siblingIndex() const;

  // ---- transform ----
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p);
  float localRotation() const { return localRot_; }  ///< degrees about z
  void setLocalRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s);
  /// World position (z adds up the chain).
  Vec3 position() const;
  void setPosition(Vec3 world);
  void setPosition(Vec2 world) { setPosition(Vec3(world, position().z)); }
  /// World scale (product of the chain; a negative x mirrors).
  Vec2 worldScale() const;
  float worldRotation() const;
  /// Engine-only: physics writes a moving body's pose back without marking the object dirty.
  void setPositionFromPhysics(Vec2 worldPos, float worldRotationDegrees);
  /// Local -> world point.
  Vec2 transformPoint(Vec2 local) const;
  /// World -> local point.
  Vec2 inverseTransformPoint(Vec2 world) const;

  // ---- components ----
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// The n-th (from 0) component of type T on this object, or nullptr; unlike getAll, it allocates nothing.
  template <class T>
  T* getNth(size_t n) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && n-- == 0) return t;
    return nullptr;
  }
  /// The first component of type T on this object or any descendant (shown or not), depth first.
  template <class T>
  T* getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (int i = 0; i < childCount(); ++i)
      if (auto* t = child(i)->getInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Sends an animation event text to every component.
  void sendEvent(const std::string& text);

  ~Object();

private:
  friend class Scene;
  Object() = default;
  void attach(std::unique_ptr<Component> c);
  void refreshShown(bool parentShown);
  /// Runs `created()` of the components not yet created and queues their `start()`.
  void createComponents();
  void transformChanged();

  ObjectId id_;
  Scene* scene_ = nullptr;
  ObjectId parent_;
  std::vector<ObjectId> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPos_;
  float localRot_ = 0;
  Vec2 localScale_{1, 1};
  bool shownSelf_ = true;
  bool shownInHierarchy_ = false;
  bool removing_ = false;
  bool hasPhysics_ = false;  // a collider or rigid body somewhere on it: moves must reach physics
  uint64_t serial_ = 0;      // its place in the scene's creation order
  unsigned char inPhases_ = 0;  // the frame phases (Component::PhaseBit) whose lists hold it
};
