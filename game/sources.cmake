set(GAME_SOURCES)
include_parts(game)
