#pragma once
#include <type_traits>

#include "engine/object_id.hpp"

/// A handle to an object or to one of its components. It reads as null once the object is gone, so
/// it is safe to keep across frames and waits, where a raw pointer is not.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target);
  Ref(T& target) : Ref(&target) {}

  /// The target, or nullptr when it is gone or was never set.
  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_ && ptr_ == o.ptr_; }
  bool operator==(const T* p) const { return get() == p; }
  ObjectId id() const { return id_; }

private:
  ObjectId id_;
  T* ptr_ = nullptr;
};

#include "engine/object.hpp"

template <class T>
Ref<T>::Ref(T* target) {
  if (!target) return;
  ptr_ = target;
  if constexpr (std::is_same_v<T, Object>) {
    id_ = target->id();
  } else {
    id_ = target->object().id();
  }
}

template <class T>
T* Ref<T>::get() const {
  if (!id_.valid()) return nullptr;
  Object* o = resolveObject(id_);
  if (!o) return nullptr;
  return ptr_;
}

using ObjectRef = Ref<Object>;
