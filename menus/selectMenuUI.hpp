#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

/// A character button of the menu. Child 0 is the selection highlight; characters 2 and 3 have a lock
/// panel as child 1, whose child 0 is a text holding the price in coins. An owned character is
/// selected by a touch; a locked one is bought by a touch when the coins reach its price, and selected
/// by the next touch. A touch on a locked one without enough coins shakes its price and sounds the
/// refusal.
class selectMenuUI : public Component {
public:
  int selectedInt = 1;               // content: the character number, 1 to 3
  std::vector<ObjectRef> buttonList; // content: every character button

  const char* className() const override { return "selectMenuUI"; }
  void fields(Fields& f) const override;
  /// Highlights the selected character and opens the locks of the bought ones.
  void created() override;
  /// Moves the price of a refused purchase while it shakes.
  void update() override;

  void OnClickSelect();
  /// Clears the highlight of every button in `buttonList`.
  void DeselectOtherButtons();

  /// The store key that marks character `n` bought: "unlocked" followed by the number.
  static std::string unlockedKey(int n);

  /// How long and how far (reference pixels either way) a refused price shakes.
  static constexpr float kShakeSeconds = 0.4f, kShakeReach = 9;
  /// True while the price shakes.
  bool shaking() const { return shakeLeft_ > 0; }

private:
  Object* lockPanel() const;
  void buy(Object& lock);
  void shakePrice(Object& label);

  float shakeLeft_ = 0;
  ObjectRef shaken_;
  Vec3 priceHome_;
  Color priceColour_;
};
