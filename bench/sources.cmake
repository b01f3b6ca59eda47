set(BENCH_SOURCES bench/main.cpp)
include_parts(bench)
