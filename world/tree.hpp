#pragma once
#include "engine/component.hpp"
#include "engine/routine.hpp"

/// A sapling that grows into a tree: from its creation it waits 80 to 150 s of game time, then builds
/// a tree on its own cell when the cells the tree needs are free and goes; otherwise it waits again.
class tree : public Component {
public:
  /// A setting of the sapling template: false grows an ordinary tree, true a desert tree.
  bool desertTree = false;

  const char* className() const override { return "tree"; }
  void fields(Fields& f) const override;
  void created() override;

  /// One try after a wait: true when the tree was built (and the sapling removed).
  bool tryToGrow();

private:
  Routine growth();
};
