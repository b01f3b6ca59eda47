set(WORLD_SOURCES)
include_parts(world)
