// The particle pool: made once, reused oldest first, flying under gravity, fading and hiding.
#include "engine/Particles.hpp"

#include <gtest/gtest.h>

#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "tests/support/harness.hpp"

TEST(Particles, ThePoolIsMadeOnceAndReusedWithoutNewObjects) {
  Harness h;
  Particles* pool = nullptr;
  h.build([&](Scene& s) {
    Object& o = s.create("pool");
    pool = &o.add<Particles>();
    pool->sprite = SpriteSheet::global().add("test/particle", Pixmap(2, 2, rgba(255, 255, 255)), 10);
    pool->fill(4);
    pool->fill(10);  // once only
  });
  size_t objects = h.scene().objects().size();
  ASSERT_EQ(pool->capacity(), 4);

  Particles::Spark s;
  s.at = {1, 2};
  s.velocity = {2, 0};
  s.life = 1;
  s.color = {1, 0.5f, 0, 1};
  for (int i = 0; i < 3; ++i) pool->emit(s);
  EXPECT_EQ(pool->alive(), 3);
  h.frames(30);  // half a second: they fell and moved on
  const Object* first = pool->object().child(0);
  EXPECT_NEAR(first->position().x, 1 + 2 * 0.5f, 0.05f);
  EXPECT_LT(first->position().y, 2 - 2.5f) << "gravity pulls them down";

  s.color = {0, 0, 1, 1};
  for (int i = 0; i < 6; ++i) pool->emit(s);  // more than it holds: the oldest are taken
  EXPECT_EQ(pool->alive(), 4);
  EXPECT_EQ(h.scene().objects().size(), objects) << "emitting makes no object";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pool->object().child(i)->get<SpriteRenderer>()->color.b, 1) << i;

  h.frames(40);
  float alpha = pool->object().child(0)->get<SpriteRenderer>()->color.a;
  EXPECT_GT(alpha, 0);
  EXPECT_LT(alpha, 1) << "fading at the end of its life";
  h.frames(40);
  EXPECT_EQ(pool->alive(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(pool->object().child(i)->shown());
}
