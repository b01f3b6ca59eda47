#pragma once

/// The reload that both advert wrappers run each frame: once a full-screen advert was shown (`loadGo`),
/// game time gathers in `loadTimer`, and when it passes 2 seconds a new advert is due. Game time stands
/// still while the game is paused, so only unpaused play counts. True on the frame it falls due, with
/// the timer cleared.
inline bool fullScreenReloadDue(bool& loadGo, float& loadTimer, float frameSeconds) {
  constexpr float kReloadAfter = 2.0f;
  if (!loadGo) return false;
  loadTimer += frameSeconds;
  if (loadTimer <= kReloadAfter) return false;
  loadTimer = 0;
  loadGo = false;
  return true;
}
