#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

/// One of the two colour arrows of the menu ("Left" and "Right"): steps the stored colour number
/// ("stickColor", 1 to 4, wrapping around), tints the colour swatch with it and dresses the character
/// cards' figures in it, as the game will dress the character.
class leftRightUI : public Component {
public:
  ObjectRef color;       // content: the swatch
  ObjectRef leftButton;  // content: the left arrow, whose `col` the right arrow keeps in step
  int col = 1;           // the colour number last shown
  std::vector<ObjectRef> figures;  // content: the character cards' figures, character 1 first

  const char* className() const override { return "leftRightUI"; }
  void fields(Fields& f) const override;
  /// The left arrow shows the stored colour on the swatch (a number outside 1 to 4 as 1).
  void created() override;

  void onClickLeft();
  void onClickRight();

private:
  /// Moves the stored number by `step` with wrap-around (a number outside 1 to 4 counts as 1), stores and
  /// shows it, and returns it.
  int stepColor(int step);
  void tint(int n);
};
