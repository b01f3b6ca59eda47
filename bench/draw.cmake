list(APPEND BENCH_SOURCES bench/draw_bench.cpp)
