#pragma once

/// Something the character throws that breaks where it lands (the egg): found on the thrown object.
class Breakable {
public:
  virtual ~Breakable() = default;
  /// From now on it breaks on its first solid contact with a block.
  virtual void breakOnLanding() = 0;
};
