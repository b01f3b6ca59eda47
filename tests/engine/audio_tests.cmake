list(APPEND TEST_SOURCES tests/engine/audio_test.cpp)
