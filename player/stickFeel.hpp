#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

/// Beside `stick` on each character: the sounds of jumping (a bump when the head is blocked), landing
/// and dying, the red flash of a hurt, and the time since death that the figure's fall is drawn by. It
/// only watches the character; it changes none of its rules.
class stickFeel : public Component {
public:
  const char* className() const override { return "stickFeel"; }
  void fields(Fields& f) const override;
  void start() override;
  void update() override;

  /// A rise this fast right after a slower frame, with no jump made, sounds as a jump (a launch).
  static constexpr float jumpSpeed = 9;
  /// Touching down after falling faster than this is a landing worth a sound.
  static constexpr float landingSpeed = 6;

  /// A loss of health larger than this is a hurt (the slow drain takes 0.3 at a time).
  static constexpr float hurtLoss = 0.5f;
  /// How long a hurt flashes the figure, and the tints it blinks between.
  static constexpr float hurtSeconds = 0.45f;
  static constexpr Color hurtRed{1, 0.22f, 0.2f, 1};
  static constexpr Color hurtFaint{1, 0.4f, 0.38f, 0.45f};

  /// Seconds of game time since the character died (0 while it lives).
  float secondsDead() const { return dead_; }
  /// True while the figure flashes after a hurt.
  bool hurtFlashing() const { return hurtLeft_ > 0; }

private:
  float lastVy_ = 0;
  bool wasGrounded_ = true;
  bool wasAlive_ = true;
  int jumpsHeard_ = 0;
  float dead_ = 0;
  float lastHealth_ = 0;
  float hurtLeft_ = 0;

  void flashWhenHurt(float health);
};
