#pragma once
// A bare scene with helpers to place static blocks and moving boxes, for the physics tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics.hpp"
#include "engine/scene.hpp"

struct PhysicsFixture : ::testing::Test {
  Scene scene{"T", 0};
  Physics& physics() { return scene.physics(); }

  /// A static block (a collider and no rigid body), shown.
  Object& block(const std::string& name, Vec2 at, Vec2 size = {1.6f, 1.6f}, bool trigger = false) {
    Object& o = scene.create(name);
    o.setPosition(at);
    o.add<BoxCollider>(size, Vec2{0, 0}, trigger);
    return o;
  }
  /// A moving box, shown.
  Object& box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, float gravityScale = 1) {
    Object& o = scene.create(name);
    o.setPosition(at);
    o.add<BoxCollider>(size);
    o.add<RigidBody>().gravityScale = gravityScale;
    return o;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) scene.runFixedStep();
  }
  static std::vector<std::string> names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->object().name);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> at(Vec2 p) { return names(physics().overlapPoint(p)); }
};

using Names = std::vector<std::string>;
