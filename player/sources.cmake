set(PLAYER_SOURCES)
include_parts(player)
