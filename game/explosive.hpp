#pragma once

/// Something that blows up when lit (the TNT block): the lighter button sets it off.
class Explosive {
public:
  /// Lights the fuse; lighting it again does nothing.
  virtual void Explode() = 0;

protected:
  ~Explosive() = default;
};
