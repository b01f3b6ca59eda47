list(APPEND ENGINE_SOURCES engine/scene_dump.cpp)
