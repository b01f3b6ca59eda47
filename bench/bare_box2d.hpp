#pragma once
// The raw baseline of the physics benchmarks: static blocks straight on Box2D, grouped into one body
// per chunk of columns the way the engine groups them.
#include <box2d/box2d.h>

#include <cmath>
#include <map>

namespace bare_box2d {
constexpr float kCell = 1.6f;
constexpr float kChunkWidth = 25.6f;  // 16 columns, as in the engine

/// Adds a cell-sized static box at `centre` to its chunk's body (made on first use).
inline void addBlock(b2World& world, std::map<int, b2Body*>& chunks, b2Vec2 centre, float friction = 0.4f) {
  b2Body*& body = chunks[int(std::floor(centre.x / kChunkWidth))];
  if (!body) {
    b2BodyDef def;
    body = world.CreateBody(&def);
  }
  b2PolygonShape box;
  box.SetAsBox(kCell / 2, kCell / 2, centre, 0);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.friction = friction;
  body->CreateFixture(&fd);
}
}  // namespace bare_box2d
