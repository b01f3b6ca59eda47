#pragma once
#include <cstdint>

class Object;

/// An object's slot in the process-wide object table plus the slot's generation. A freed slot gets
/// a new generation, so an id kept past its object's removal resolves to nothing.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  ///< 0 = no object
  bool valid() const { return generation != 0; }
  bool operator==(const ObjectId&) const = default;
};

/// The live object behind an id, or nullptr once it is gone (removed and flushed).
Object* resolveObject(ObjectId id);
