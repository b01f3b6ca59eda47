#pragma once

/// A block that springs the character upwards (the piston), found on the block with
/// `object.get<Springboard>()`. The character gives itself the launch; the block plays its push.
class Springboard {
public:
  virtual ~Springboard() = default;
  /// Plays the push of the plate; called when the character begins to overlap the block.
  virtual void Iskace() = 0;
};
