list(APPEND WORLD_SOURCES
  world/world_blocks.cpp
  world/tree_builder.cpp
  world/SpawnerBlock.cpp
  world/tree.cpp
  world/drvoLisce.cpp
)
