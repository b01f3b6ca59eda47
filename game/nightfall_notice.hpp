#pragma once

/// Found on the controller's object: told as night falls what the night brought, so that the screen can
/// announce it. The content puts it on the main camera; a scene without one falls silent into the night.
class NightfallNotice {
public:
  virtual ~NightfallNotice() = default;
  /// Night has just fallen: `coinsEarned` were added to the balance and `zombiesSent` zombies created.
  virtual void nightHasFallen(int coinsEarned, int zombiesSent) = 0;
};
