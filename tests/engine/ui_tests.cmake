list(APPEND TEST_SOURCES tests/engine/ui_input_test.cpp)
