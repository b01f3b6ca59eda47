#pragma once
#include "engine/math.hpp"

/// Anything a blow can hurt (the character, a zombie), found on the struck object with
/// `object.get<TakesBlows>()`, so that the one who strikes needs no header of the one struck.
class TakesBlows {
public:
  virtual ~TakesBlows() = default;
  /// A blow of `amount` struck from `from` (the striker's position): the knock-back points away from it.
  virtual void minusHealthWithBounce(float amount, Vec2 from) = 0;
};
