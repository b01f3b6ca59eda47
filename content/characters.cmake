list(APPEND CONTENT_SOURCES content/characters.cpp)
