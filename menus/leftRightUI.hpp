#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"

/// One of the two colour arrows of the menu ("Left" and "Right"): steps the stored colour number
/// ("stickColor", 1 to 4, wrapping around) and tints the colour swatch with it.
class leftRightUI : public Component {
public:
  ObjectRef color;       // content: the swatch
  ObjectRef leftButton;  // content: the left arrow, whose `col` the right arrow keeps in step
  int col = 1;           // the colour number last shown

  const char* className() const override { return "leftRightUI"; }
  void fields(Fields& f) const override;
  /// The left arrow shows the stored colour on the swatch.
  void created() override;

  void onClickLeft();
  void onClickRight();

private:
  /// Moves the stored number by `step` with wrap-around; false when the stored number is outside 1 to 4.
  bool stepColor(int step, int& now);
  void tint(int n);
};
