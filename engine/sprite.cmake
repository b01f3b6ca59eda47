list(APPEND ENGINE_SOURCES engine/sprite.cpp)
