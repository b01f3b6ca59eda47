list(APPEND BENCH_SOURCES bench/physics_bench.cpp)
