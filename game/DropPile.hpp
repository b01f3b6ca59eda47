#pragma once
// Called by game/item_drops (every drop made or restored there is filed here, and the saved drops
// count the ones it holds back); the tests and benchmarks read it.
#include <cstddef>
#include <vector>

#include "engine/component.hpp"
#include "engine/object_id.hpp"

class Object;

/// Keeps the world's item drops cheap however many lie about, on the controller's object: a large
/// spill waits hidden and is shown a few drops a fixed step, so that a chest broken open does not
/// build a heap of bodies in one step; and resting drops of one item that touch become one drop that
/// counts for both, so that a pile that went to sleep stays small. No item is lost: a merged drop
/// carries the other's count (`ItemCount`), and a waiting drop is a drop like any other.
class DropPile : public Component {
public:
  /// Drops shown from the waiting spill each fixed step: one stack's worth.
  static constexpr int kShownPerStep = 8;
  /// Fixed steps between two looks for resting drops to merge (a quarter of a second).
  static constexpr int kStepsBetweenMerges = 12;

  const char* className() const override { return "DropPile"; }
  void fixedUpdate() override;

  /// Files a drop made in the world, so that it can merge once it rests.
  void file(Object& drop);
  /// Files a hidden drop of a spill and shows it: now, while this step's share is not used up and
  /// nothing waits before it, or else from the waiting spill in a later step.
  void release(Object& drop);
  size_t waiting() const { return waiting_.size() - nextShown_; }
  /// True for a drop of the spill that waits hidden to be shown.
  bool holdsBack(ObjectId drop) const;
  /// Shows the waiting spill at once (its drops then fall as usual).
  void showAll();
  /// Merges every pair of resting drops of one item that touch; returns how many drops went.
  int mergeResting();

private:
  void showSome(int count);

  std::vector<ObjectId> waiting_;
  size_t nextShown_ = 0;
  int shownThisStep_ = 0;
  std::vector<ObjectId> drops_;
  int stepsToMerge_ = kStepsBetweenMerges;
};
