list(APPEND CONTENT_SOURCES content/scenes.cpp)
