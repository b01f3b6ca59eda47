list(APPEND TEST_SOURCES tests/engine/scene_test.cpp tests/engine/routine_test.cpp tests/engine/random_log_test.cpp)
