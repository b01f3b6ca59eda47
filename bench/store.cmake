list(APPEND BENCH_SOURCES bench/store_bench.cpp)
