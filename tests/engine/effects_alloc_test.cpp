// The night's effects allocate nothing once made: frames that throw, fly, fade and hide chips from the
// particle pool, and gathering the lights in view with the light at each sprite, take no memory from
// the heap. This binary replaces the global operator new to count, so it is a program of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Particles.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/world_light.hpp"
#include "tests/support/harness.hpp"

namespace {
std::atomic<long> allocations{0};

void* counted(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* countedOrThrow(std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every plain form, so that what one form allocates another never frees.
void* operator new(std::size_t n) { return countedOrThrow(n); }
void* operator new[](std::size_t n) { return countedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {
/// A pool of 16 in a scene of its own and a thrower that keeps about 10 in flight, a few a frame.
struct ChipFixture {
  Harness h;
  Particles* pool = nullptr;
  int thrown = 0;

  ChipFixture() {
    h.build([&](Scene& s) {
      Object& o = s.create("chips");
      pool = &o.add<Particles>();
      pool->sprite = SpriteSheet::global().add("test/chip", Pixmap(2, 2, rgba(200, 180, 150)), 10);
      pool->fill(16);
    });
  }
  /// `n` frames, each throwing two chips before it runs; some frames overrun the pool (the oldest go).
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      for (int k = 0; k < (i % 7 == 0 ? 12 : 2); ++k) {
        Particles::Spark s;
        s.at = {float(thrown % 5), 1};
        s.velocity = {float(thrown % 3) - 1, 5};
        s.life = 0.2f + 0.05f * float(thrown % 4);
        s.scaleFrom = 1.2f;
        s.scaleTo = 0.5f;
        pool->emit(s);
        ++thrown;
      }
      h.frames(1);
    }
  }
};
}  // namespace

TEST(ParticlesAllocation, FramesOfThrowingFlyingAndHidingAllocateNothing) {
  ChipFixture f;
  f.frames(120);  // every slot used, hidden and reused: whatever grows once has grown
  long before = allocations.load();
  f.frames(240);
  EXPECT_EQ(allocations.load() - before, 0) << "heap allocations over 240 frames of chips";
  EXPECT_GT(f.pool->alive(), 0);
  EXPECT_EQ(f.pool->capacity(), 16);
}

TEST(LightsAllocation, GatheringTheLampsInViewEachFrameAllocatesNothing) {
  Harness h;
  Camera* camera = nullptr;
  std::vector<PointLight*> lights;
  h.build([&](Scene& s) {
    Object& cam = s.create("Main Camera");
    camera = &cam.add<Camera>();
    camera->halfHeight = 9;
    camera->worldLight = {0.3f, 0.3f, 0.4f, 1};
    s.setMainCamera(cam);
    for (int i = 0; i < 12; ++i) {
      Object& torch = s.create("torch");
      torch.setLocalPosition({float(i % 6) * 4 - 10, float(i / 6) * 5 - 2, 0});
      lights.push_back(&torch.add<PointLight>());
    }
  });
  WorldLight light;
  const WorldRect view{-16, -9, 16, 9};
  auto frame = [&] {
    light.gather(h.scene(), *camera, view);
    float sum = 0;
    for (float x = -16; x < 16; x += 1.6f)
      for (float y = -9; y < 9; y += 1.6f) sum += light.at({x, y}).r;
    return sum;
  };
  frame();  // the lamp list grows to the lights in view once
  long before = allocations.load();
  float lit = 0;
  for (int i = 0; i < 60; ++i) {
    lights[size_t(i % 12)]->object().setShown(i % 3 != 0);  // lights go out and come back
    lit += frame();
  }
  for (PointLight* l : lights) l->object().show();
  lit += frame();
  EXPECT_EQ(allocations.load() - before, 0) << "heap allocations over 60 frames of lights";
  EXPECT_EQ(light.lamps().size(), 12u);
  EXPECT_GT(lit, 0);
}

TEST(ParticlesAllocation, TheCounterSeesAnAllocation) {
  long before = allocations.load();
  void* p = ::operator new(16);  // called by name, so no compiler leaves it out
  EXPECT_EQ(allocations.load() - before, 1);
  ::operator delete(p);
}
