list(APPEND ENGINE_SOURCES
  engine/physics_world.cpp
  engine/physics_events.cpp
  engine/physics_queries.cpp
  engine/physics_components.cpp
)
