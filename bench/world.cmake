list(APPEND BENCH_SOURCES bench/world_bench.cpp)
