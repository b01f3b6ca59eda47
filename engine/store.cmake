list(APPEND ENGINE_SOURCES engine/store_sqlite.cpp)
