#pragma once
// The game scene "Staza1".

class Scene;

/// Builds the game scene in the order its behaviours rely on: the main camera with the controller,
/// the world container, the sky, the characters and the whole UI, and last the terrain generator
/// (which fills the world container when the scene's creation handlers run).
void buildStaza1(Scene& scene);
