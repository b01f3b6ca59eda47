#pragma once
#include <string>

#include "engine/component.hpp"

class stick;
class display;

/// The action buttons beside the joystick: eat, throw, attack, light, sleep and jump. Each handler acts
/// on the `stick` of the controller's `player` and its selected slot. Which buttons show is decided
/// elsewhere (the controller for eat and attack, the character's contacts for sleep and the lighter).
class buttonUI : public Component {
public:
  const char* className() const override { return "buttonUI"; }

  /// Eats one of the selected food and heals by its worth (never above `healthMax`); other items do nothing.
  void onClickEat();
  /// Throws an egg that breaks where it lands; any other item is dropped forward.
  void onClickThrow();
  /// Starts one swing of the selected sword; nothing while a swing is under way or with no sword.
  void onClickAttack();
  /// Sets off the TNT block the character stands at, if any.
  void onClickLighter();
  /// Lies down in the touched bed when the clock is past 18 and starts sleeping to morning; otherwise
  /// tells the player why not.
  void onClickSleep();
  void onClickJump();

  /// The health one item of `item` gives when eaten; 0 for what is not food.
  static float healingOf(const std::string& item);

  static constexpr const char* kCantSleep = "You can't sleep, it's still day";

private:
  /// The character in play and the controller, or false when either is missing.
  bool players(display*& d, stick*& s) const;
  /// The item name in the selected slot ("" for an empty or invalid one).
  static std::string selectedItem(const display& d, const stick& s);
};
