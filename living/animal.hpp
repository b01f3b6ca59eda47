#pragma once
#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/component.hpp"
#include "engine/physics.hpp"
#include "engine/ref.hpp"
#include "game/saved_state.hpp"

/// What sets one kind of farm animal apart from the others; the wandering is the same for all.
struct AnimalKind {
  const char* className;
  int blockIndex;           ///< its block template in `display::blocks`: births and hatched chicks
  const char* walkTrigger;  ///< the animation trigger of a walk ("walk" or "run")
  int sound;                ///< sound-table entry of a walk that ends near the player
  bool laysEggs;            ///< an egg every 80 to 500 s
  bool breeds;              ///< young ones that grow up, and breeding without a partner
};

namespace animal_kinds {
inline constexpr AnimalKind kChicken{"chicken", 25, "walk", 10, true, false};
inline constexpr AnimalKind kPig{"pig", 55, "run", 16, false, true};
inline constexpr AnimalKind kSheep{"sheep", 54, "run", 17, false, true};
}  // namespace animal_kinds

/// A farm animal that wanders: it walks 1 to 3 s at 2 units per second in a random direction, stands 3
/// to 10 s, and walks again for as long as it lives, making its sound when a walk ends near the player.
/// In water it rises. Chickens lay eggs; pigs and sheep give birth to young ones that grow up.
/// The concrete classes `chicken`, `pig` and `sheep` only name their kind.
class FarmAnimal : public Component, public SavedFlag {
public:
  // Fields in declaration order.
  bool go = false;  ///< walking
  int dir = -1;     ///< direction of the current walk: -1 left, +1 right
  Ref<RigidBody> rb;
  Ref<Animator> anim;
  /// A young pig or sheep (drawn at scale 6). Set before the object is shown: its creation reads it.
  bool small = false;
  Ref<AudioSource> aSource;

  static constexpr float kSpeed = 2;        ///< units per second, walking and rising in water
  static constexpr float kHearingRange = 13;
  static constexpr float kAdultScale = 10, kYoungScale = 6;
  static constexpr float kGrowUpLift = 0.15f;  ///< so that a grown animal does not sink into the ground

  const AnimalKind& kind() const { return kind_; }
  const char* className() const override { return kind_.className; }
  void fields(Fields& f) const override;
  void created() override;
  void update() override;
  void onTriggerStay(const Contact& c) override;

  // The saved game keeps a pig's or sheep's `small` (set before the animal is shown).
  bool savedFlag() const override { return small; }
  void restoreFlag(bool young) override { small = young; }

protected:
  explicit FarmAnimal(const AnimalKind& kind) : kind_(kind) {}
  /// Lays one egg at once: an ordinary egg item at the animal's position.
  void layEgg();

private:
  Routine waitRunAndChangeDirection();
  Routine waitAndDropEgg();
  Routine WaitAndCreateChildren();
  Routine WaitAndGrowUp();
  void trigger(const char* name);
  void faceWalkingDirection();
  void callIfPlayerNear();
  void giveBirth();

  const AnimalKind& kind_;
};

class chicken : public FarmAnimal {
public:
  chicken() : FarmAnimal(animal_kinds::kChicken) {}
  /// Lays one egg at once.
  void DropEgg() { layEgg(); }
};

class pig : public FarmAnimal {
public:
  pig() : FarmAnimal(animal_kinds::kPig) {}
};

class sheep : public FarmAnimal {
public:
  sheep() : FarmAnimal(animal_kinds::kSheep) {}
};
