#include "engine/scene.hpp"

#include <algorithm>

#include "engine/Animator.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/time.hpp"

ObjectId registerObject(Object* o);
void unregisterObject(ObjectId id);

namespace {
Scene* current = nullptr;
}

Scene& currentScene() { return *current; }
bool hasCurrentScene() { return current != nullptr; }
namespace scene_detail {
void setCurrent(Scene* s) { current = s; }
}  // namespace scene_detail

Scene::Scene(std::string name, int index) : name_(std::move(name)), index_(index), physics_(std::make_unique<Physics>()) {}

Scene::~Scene() {
  // A scene torn down calls no more handlers: contacts just end.
  physics_->stopEvents();
  startComponents_.clear();
  for (auto h : routines_) h.destroy();
  routines_.clear();
  // Every renderer, text and light goes with the scene: erasing each from its list as it goes would
  // walk the lists once per object.
  tearingDown_ = true;
  spriteRenderers_.clear();
  textLabels_.clear();
  pointLights_.clear();
  // Destroy roots, newest first; children go with their parents.
  std::vector<ObjectId> roots;
  for (ObjectId id : order_)
    if (Object* o = resolveObject(id); o && !o->parent()) roots.push_back(id);
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (Object* o = resolveObject(*it)) destroyTree(*o);
  if (current == this) current = nullptr;
}

Object& Scene::newObject(const std::string& name) {
  auto* o = new Object();
  o->name = name;
  o->scene_ = this;
  o->id_ = registerObject(o);
  o->serial_ = nextSerial_++;
  order_.push_back(o->id_);
  // The newest object: its place in every phase list is the end.
  for (PhaseList* list : {&fixedUpdates_, &updates_, &animations_, &lateUpdates_}) {
    list->members.push_back({o->serial_, o->id_});
    o->inPhases_ |= list->bit;
  }
  return *o;
}

void Scene::joinPhases(Object& obj) {
  for (PhaseList* list : {&fixedUpdates_, &updates_, &animations_, &lateUpdates_}) {
    if (obj.inPhases_ & list->bit) continue;
    list->joining.push_back({obj.serial_, obj.id_});
    obj.inPhases_ |= list->bit;
  }
}

template <class Fn>
void Scene::runPhase(PhaseList& list, Fn fn) {
  std::vector<PhaseMember>& members = list.members;
  if (!list.joining.empty()) {
    auto bySerial = [](const PhaseMember& a, const PhaseMember& b) { return a.serial < b.serial; };
    std::sort(list.joining.begin(), list.joining.end(), bySerial);
    for (const PhaseMember& m : list.joining)
      members.insert(std::lower_bound(members.begin(), members.end(), m, bySerial), m);
    list.joining.clear();
  }
  // Objects created during this pass wait for the next one (they start first); the pass keeps, in
  // place, the members that still have work.
  const size_t n = members.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const PhaseMember m = members[i];
    Object* o = resolveObject(m.id);
    if (!o) continue;
    if (o->shown()) {
      for (size_t k = 0; k < o->components_.size(); ++k) {
        Component* c = o->components_[k].get();
        if (c->started_ && c->takesPart(list.bit)) fn(*c);
        if (!o->shown()) break;  // a handler hid its own object
      }
    }
    bool works = false;
    for (const auto& c : o->components_) works = works || c->takesPart(list.bit);
    if (works)
      members[kept++] = m;
    else
      o->inPhases_ &= ~list.bit;
  }
  members.erase(members.begin() + std::ptrdiff_t(kept), members.begin() + std::ptrdiff_t(n));
}

Object& Scene::create(const std::string& name, Object* parent) {
  Object& o = newObject(name);
  o.shownSelf_ = true;
  if (parent) {
    o.parent_ = parent->id_;
    parent->children_.push_back(o.id_);
  }
  o.refreshShown(parent ? parent->shown() : true);
  return o;
}

Object& Scene::instantiate(const Template& tpl, Vec3 position) {
  Object& o = newObject(tpl.name + "(Clone)");
  o.tag = tpl.tag;
  o.shownSelf_ = false;
  o.localPos_ = position;
  o.localScale_ = tpl.scale;
  if (tpl.build) tpl.build(o);
  return o;
}

void Scene::remove(ObjectId id) {
  if (Object* o = resolveObject(id)) remove(*o);
}

void Scene::remove(Object& obj) {
  if (obj.removing_) return;
  struct Mark {
    static void all(Object& o) {
      o.removing_ = true;
      for (ObjectId c : o.children_)
        if (Object* co = resolveObject(c)) all(*co);
    }
  };
  Mark::all(obj);
  pendingRemoval_.push_back(obj.id_);
}

void Scene::destroyTree(Object& obj) {
  // Children first, last child first, so a parent never outlives the objects that point up to it.
  while (!obj.children_.empty()) {
    ObjectId c = obj.children_.back();
    obj.children_.pop_back();
    if (Object* co = resolveObject(c)) {
      co->parent_ = {};
      destroyTree(*co);
    } 
  }
  if (Object* p = obj.parent()) std::erase(p->children_, obj.id_);
  // Its routines end with it, unresumed.
  for (auto& h : routines_) {
    if (h && h.promise().owner == obj.id_) {
      h.destroy();
      h = {};
    }
  }
  if (obj.hasPhysics_) physics_->forget(obj);
  for (auto& c : obj.components_) {
    c->detached();
    if (c->startQueued_) std::replace(startComponents_.begin(), startComponents_.end(), c.get(), (Component*)nullptr);
  }
  unregisterObject(obj.id_);
  orderDirty_ = true;
  delete &obj;
}

void Scene::flushRemovals() {
  // A handler run during a removal (a contact ending) may remove more: loop until nothing is left.
  while (!pendingRemoval_.empty()) {
    auto pending = std::move(pendingRemoval_);
    pendingRemoval_.clear();
    for (ObjectId id : pending)
      if (Object* o = resolveObject(id)) destroyTree(*o);
  }
  if (orderDirty_) {
    std::erase_if(order_, [](ObjectId id) { return resolveObject(id) == nullptr; });
    std::erase_if(routines_, [](Routine::Handle h) { return !h; });
    orderDirty_ = false;
  }
}

Object* Scene::find(const std::string& name) const {
  for (ObjectId id : order_)
    if (Object* o = resolveObject(id); o && o->shown() && o->name == name) return o;
  return nullptr;
}

Object* Scene::findAny(const std::string& name) const {
  for (ObjectId id : order_)
    if (Object* o = resolveObject(id); o && o->name == name) return o;
  return nullptr;
}

Object& Scene::canvas() {
  if (Object* c = resolveObject(canvas_)) return *c;
  Object& c = create("Canvas");
  canvas_ = c.id();
  return c;
}

Camera* Scene::mainCamera() const {
  Object* o = resolveObject(mainCamera_);
  return o ? o->get<Camera>() : nullptr;
}

template <class Fn>
void Scene::forEachShownComponent(Fn fn) {
  // Objects created during this pass wait for the next one (they start first).
  size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Object* o = resolveObject(order_[i]);
    if (!o || !o->shown()) continue;
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (c->started_) fn(*c);
      if (!o->shown()) break;  // a handler hid its own object
    }
  }
}

void Scene::broadcast(const std::function<void(Component&)>& fn) {
  forEachShownComponent([&](Component& c) { fn(c); });
}

void Scene::runFixedStep() {
  Time::detail::enterFixedStep(true);
  runPhase(fixedUpdates_, [](Component& c) { c.fixedUpdate(); });
  physics_->step(Time::fixedDeltaTime);
  physics_->deliverEvents();
  Time::detail::enterFixedStep(false);
}

void Scene::endBuild() {
  building_ = false;
  // Objects created by these handlers (a generated world) are created as they are shown.
  size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Object* o = resolveObject(order_[i]);
    if (o && o->shown()) o->createComponents();
  }
}

void Scene::queueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startComponents_.push_back(&c);
}

void Scene::runStarts() {
  // start() may show more objects; their starts join this same pass.
  for (size_t i = 0; i < startComponents_.size(); ++i) {
    Component* c = startComponents_[i];
    if (!c) continue;
    if (!c->object().shown()) {  // hidden again before its first frame: start when shown
      c->startQueued_ = false;
      continue;
    }
    c->started_ = true;
    c->startQueued_ = false;
    c->start();
  }
  startComponents_.clear();
}

void Scene::runUpdate() {
  runPhase(updates_, [](Component& c) { c.update(); });
}

void Scene::runAnimators(float dt) {
  runPhase(animations_, [dt](Component& c) { c.advanceAnimation(dt); });
}

void Scene::runLateUpdate() {
  runPhase(lateUpdates_, [](Component& c) { c.lateUpdate(); });
}

void Scene::addRoutine(Routine::Handle h) {
  routines_.push_back(h);
  h.resume();  // runs at once up to its first wait
  if (h.done()) {
    h.destroy();
    std::erase(routines_, h);
  }
}

void Scene::runRoutines() {
  long frame = Time::frameCount();
  double game = Time::time(), real = Time::realtime();
  // Only routines that were waiting when this pass began; new ones wait for the next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Routine::Handle h = routines_[i];
    if (!h) continue;
    auto& p = h.promise();
    if (p.suspendedFrame >= frame) continue;
    bool ready = false;
    switch (p.waitKind) {
      case Routine::WaitKind::GameTime: ready = game >= p.wakeAt - 1e-9; break;
      case Routine::WaitKind::RealTime: ready = real >= p.wakeAt - 1e-9; break;
      case Routine::WaitKind::NextFrame: ready = true; break;
      case Routine::WaitKind::None: ready = true; break;
      case Routine::WaitKind::Until: ready = !p.until || p.until(); break;
    }
    if (!ready) continue;
    if (!resolveObject(p.owner) ) {
      h.destroy();
      routines_[i] = {};
      continue;
    }
    h.resume();
    // The handle may have been destroyed by a removal inside the resumed code.
    if (routines_[i] && routines_[i].done()) {
      routines_[i].destroy();
      routines_[i] = {};
    }
  }
  std::erase_if(routines_, [](Routine::Handle h) { return !h; });
}
