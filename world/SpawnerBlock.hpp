#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

class display;

/// The terrain generator of the game scene. When its object is created (after the controller, before
/// the controller's start-up step) it builds the whole world of a new game at once: 300 columns of
/// surface, layers, stone with ores and bedrock, the sea, trees, tufts, cacti and animals, every block
/// a child of the controller's `blocksFolder`. It writes the character's start row into the
/// controller's `middleVisinaSpawning`. A continued game ("loadGame" 1) gets no world from it.
class SpawnerBlock : public Component {
public:
  // Fields in declaration order.
  /// The surface row of the column being built: the state of the height walk.
  int visinaKreiranja = 0;
  /// Running on the iPhone platform: only chickens are placed there.
  bool isIphone = false;

  enum class WorldKind { Grass = 0, Snow = 1, Desert = 2 };

  const char* className() const override { return "SpawnerBlock"; }
  void fields(Fields& f) const override;
  void created() override;

  /// An ordinary tree whose lowest trunk block is the cell centred at `treePos`.
  void createTree(Vec2 treePos);
  /// A desert tree at `treePos`, leaning to a side drawn here.
  void createTreeDesert(Vec2 treePos);

  /// The kind of the world built by the last `created()` (Grass before any).
  WorldKind kind() const { return kind_; }
  /// Whether `created()` built a world (false for a continued game or without a controller).
  bool generated() const { return generated_; }

private:
  void buildColumn(display& d, int column);
  void decorate(display& d, int column, int surfaceRow, bool flooded);
  void placeAnimal(display& d, int column, int row);
  void walkHeight();
  /// One stone-layer cell: draws all five numbers, in order, and gives the block index.
  static int stoneLayerBlock();

  WorldKind kind_ = WorldKind::Grass;
  bool generated_ = false;
};
