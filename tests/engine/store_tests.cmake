list(APPEND TEST_SOURCES tests/engine/store_test.cpp tests/engine/store_kill_test.cpp)
