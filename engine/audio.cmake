list(APPEND ENGINE_SOURCES engine/audio.cpp engine/audio_sdl.cpp)
