#pragma once
#include "engine/component.hpp"
#include "game/breakable.hpp"

/// The egg item. A laid egg is an ordinary pickup; a thrown one (`razbijanje` set by the throw before
/// the egg is shown) breaks at its first solid contact with a block and hatches a chicken one time in two.
class egg : public Component, public Breakable {
public:
  /// True for a thrown egg, which breaks when it hits a block; false on the item template.
  bool razbijanje = false;

  const char* className() const override { return "egg"; }
  void fields(Fields& f) const override;
  void onContactBegin(const Contact& c) override;
  /// The throw: from now on the egg breaks at its first block.
  void breakOnLanding() override { razbijanje = true; }

  /// Breaks the egg: one time in two a full-grown chicken hatches where it lies; the egg goes either way.
  void RazbijJaje();
};
