list(APPEND ENGINE_SOURCES
  engine/draw_list.cpp
  engine/sprite_culler.cpp
  engine/backend_audio.cpp
  engine/sdl_window.cpp
  engine/sdl_draw.cpp
  engine/sdl_text.cpp
  engine/sdl_input.cpp
)
