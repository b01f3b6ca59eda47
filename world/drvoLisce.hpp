#pragma once
#include "engine/component.hpp"
#include "engine/routine.hpp"

/// A leaves block that now and then drops an apple, a golden apple or a sapling item. Before its first
/// frame it draws `g`; one leaf in eight (g = 1) waits 50 to 129 s, then drops its item 0.5 below itself
/// and goes once the player is within 20 units, trying again every 20 to 29 s while the player is away.
class drvoLisce : public Component {
public:
  /// The number drawn before the first frame, 0 to 7; 1 marks a leaf that will drop something.
  int g = 0;

  const char* className() const override { return "drvoLisce"; }
  void fields(Fields& f) const override;
  void start() override;

  /// The drop once a wait is over: true when the leaf is done (its item made and the leaf removed),
  /// false when the player is too far (or missing) and the leaf waits again.
  bool tryToDrop();

private:
  Routine dropping();
};
