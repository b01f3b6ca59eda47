#pragma once

/// Registers the game's scenes, "Menu" (0) and "Staza1" (1), with the game loop, and draws the art and
/// synthesises the sounds they use (once per process).
void registerGameScenes();
