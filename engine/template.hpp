#pragma once
#include <functional>
#include <string>

#include "engine/math.hpp"

class Object;

/// A description of an object to create (a prefab): its name, tag, scale and a builder that adds the
/// components (with their preset fields) and the child objects. Templates are plain data owned by the
/// content; scenes hold `const Template*` to them.
struct Template {
  std::string name;
  std::string tag = "Untagged";
  Vec2 scale{1, 1};
  float z = 0;
  /// Adds components and children to a freshly created object. Runs before anything is shown.
  std::function<void(Object&)> build;
};
