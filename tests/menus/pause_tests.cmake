list(APPEND TEST_SOURCES tests/menus/pause_test.cpp)
