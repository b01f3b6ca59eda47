// The scene dump of a world-sized scene (7,500 blocks with a sprite renderer each) against a raw baseline
// in the same run: the same values printed with snprintf into one reserved string. The counter "ratio"
// is ours / baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/scene_dump.hpp"

namespace {
constexpr int kBlocks = 7500;

// Built once and kept for the whole run.
Scene& world() {
  static Scene scene("bench", 1);
  static const bool built = [] {
    Object& root = scene.create("World");
    for (int i = 0; i < kBlocks; ++i) {
      Object& b = scene.create("wood(Clone)", &root);
      b.tag = "block";
      b.setLocalPosition({1.6f * float(i % 100), -1.6f * float(i / 100), 0});
      b.add<SpriteRenderer>();
    }
    return true;
  }();
  (void)built;
  return scene;
}

// The same keys and values without the component interface or the field writer.
std::string rawDump(Scene& scene) {
  std::string out;
  out.reserve(scene.objectCount() * 320);
  char buf[512];
  for (ObjectId id : scene.objects()) {
    const Object* o = resolveObject(id);
    Vec3 p = o->position();
    Vec2 s = o->worldScale();
    const Object* parent = o->parent();
    int n = std::snprintf(buf, sizeof buf,
                          "{\"id\": %u, \"name\": \"%s\", \"tag\": \"%s\", \"shown\": %s, \"x\": %g, \"y\": %g, "
                          "\"z\": %g, \"sx\": %g, \"sy\": %g, \"parent\": %d, \"children\": [], \"components\": "
                          "{\"SpriteRenderer\": {\"sprite\": null, \"color\": [1,1,1,1], \"sortingOrder\": 0}}},\n",
                          id.index, o->name.c_str(), o->tag.c_str(), o->shown() ? "true" : "false", p.x, p.y,
                          p.z, s.x, s.y, parent ? int(parent->id().index) : -1);
    out.append(buf, size_t(std::max(0, n)));
  }
  return out;
}

template <class Fn>
double secondsPerCall(int calls, Fn fn) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

void BM_DumpWorld(benchmark::State& state) {
  Scene& scene = world();
  size_t bytes = 0;
  secondsPerCall(3, [&] { bytes += rawDump(scene).size(); });  // warm up
  double base = secondsPerCall(20, [&] { bytes += rawDump(scene).size(); });
  long calls = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::string text = dumpScene(scene, 0);
    benchmark::DoNotOptimize(text.data());
    ++calls;
  }
  double own = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
               double(std::max(1L, calls));
  benchmark::DoNotOptimize(bytes);
  state.counters["baseline_ms"] = base * 1e3;
  state.counters["ours_ms"] = own * 1e3;
  state.counters["ratio"] = own / base;
}
BENCHMARK(BM_DumpWorld)->Unit(benchmark::kMillisecond);
}  // namespace
