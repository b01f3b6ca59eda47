list(APPEND BENCH_SOURCES bench/dump_bench.cpp)
