#pragma once
#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "game/explosive.hpp"

/// The TNT block. Lit, its fuse burns for 1.5 s (the animation "exploding" shows it), then it goes
/// off: the explosion effect shows for 1.2 s, its own sound plays, and everything within 3 units is
/// removed except other TNT (which stays unlit), the short-bar buttons and the player, who is hurt by
/// 70 once. The block itself then goes 3 s later.
class Tnt : public Component, public Explosive {
public:
  bool startedExplode = false;
  Ref<Animator> anim;
  /// The block's channel, holding the explosion sound of its template.
  Ref<AudioSource> aSource;

  static constexpr float kFuse = 1.5f;
  static constexpr float kRadius = 3;
  static constexpr float kDamage = 70;
  static constexpr float kEffectLasts = 1.2f;
  static constexpr float kGoneAfter = 3;
  /// The animation trigger fired at the blast: the fuse's look ends on the very frame the fuse runs
  /// out, whatever time the animation has counted by then.
  static constexpr const char* kFuseOut = "blown";

  const char* className() const override { return "Tnt"; }
  void fields(Fields& f) const override;
  void created() override;

  /// Lights the fuse; a second call does nothing.
  void Explode() override;

private:
  Routine explosion();
  void blowUpSurroundings();
};
