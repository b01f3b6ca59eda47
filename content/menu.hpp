#pragma once

class Scene;

/// Builds the menu scene "Menu": the main camera with the controller (which shows the coin balance)
/// and the advert wrapper, the menu's buttons, the characters, the colour choice, the panels, the
/// places of the advert button and promotion panels, and the loading overlay on top.
void buildMenu(Scene& scene);
