#pragma once
#include "engine/component.hpp"

/// Beside `stick` on each character: the sounds of jumping (a bump when the head is blocked), landing
/// and dying, and the time since death
/// that the figure's fall is drawn by. It only watches the character; it changes none of its rules.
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

  /// Seconds of game time since the character died (0 while it lives).
  float secondsDead() const { return dead_; }

private:
  float lastVy_ = 0;
  bool wasGrounded_ = true;
  bool wasAlive_ = true;
  int jumpsHeard_ = 0;
  float dead_ = 0;
};
