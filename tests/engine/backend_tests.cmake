list(APPEND TEST_SOURCES
  tests/engine/draw_list_test.cpp
  tests/engine/sdl_input_test.cpp
  tests/engine/backend_render_test.cpp
)
# The input tests make up SDL events, so they need SDL's headers; the tests target is defined after
# the part lists are read, hence the deferred call.
cmake_language(DEFER CALL target_link_libraries tests PRIVATE SDL2::SDL2)
