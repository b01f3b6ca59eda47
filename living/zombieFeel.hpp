#pragma once
#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"

class Particles;
class zombie;

/// Beside `zombie`: what a fight with it looks like. A blow flashes it pale and throws sparks away from
/// the player, and dust flies from its feet while the blow carries it back; the killing blow bursts it
/// into pieces of its own colours with a sound, where it stood. It only watches the zombie; it changes
/// none of its rules.
class zombieFeel : public Component {
public:
  /// The scene's pool of fight bursts, looked up by the name `kBurstsName` when the zombie starts.
  Ref<Particles> bursts;
  std::vector<Color> colours;  // content: the colours its pieces fly in (skin, shirt, trousers)
  std::vector<Sprite> frames;     // content: its pictures...
  std::vector<Sprite> hitFrames;  // content: ...and each one's flash, in the same order
  Sprite spark;                   // content: a blow's spark (none: the pool's chip)
  float flashSeconds = 0.3f;
  int sparksPerBlow = 10;
  int piecesAtDeath = 26;

  static constexpr const char* kBurstsName = "fightBursts";

  const char* className() const override { return "zombieFeel"; }
  void fields(Fields& f) const override;
  void start() override;
  void update() override;
  /// After the animation has posed it: the flash swaps its picture for its flash frame.
  void lateUpdate() override;
  void detached() override;

  /// True while the flash of the last blow shows (blinking on and off).
  bool flashing() const { return flashLeft_ > 0; }

private:
  void struck();
  void burst();
  float random(float low, float high);
  Vec2 awayFromPlayer() const;

  float lastHealth_ = -1;
  float flashLeft_ = 0;
  float dustEvery_ = 0;
  uint32_t seed_ = 0x9E3779B1u;  // its own generator: the game's shared draws stay as they are
};
