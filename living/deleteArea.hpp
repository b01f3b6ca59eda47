#pragma once
#include "engine/component.hpp"

/// The kill zone under the world: whatever reaches it is removed from the scene, except the player,
/// whose fall out of the world ends the game through its own contact handling.
class deleteArea : public Component {
public:
  const char* className() const override { return "deleteArea"; }
  void onContactBegin(const Contact& c) override { take(c); }
  void onTriggerBegin(const Contact& c) override { take(c); }

private:
  void take(const Contact& c);
};
