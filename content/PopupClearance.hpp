#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

/// On the message popup: each time it appears, it takes the first of its `heights` (anchors down the
/// screen, 0 top .. 1 bottom) at which it covers neither the character nor the cell of the touch that
/// called it up, so that a refused touch never hides the block it was about, nor the character.
class PopupClearance : public Component {
public:
  std::vector<float> heights{0.7f, 0.3f, 0.86f, 0.17f};  // content: tried in this order
  float margin = 10;  ///< screen pixels kept free round what it must not cover

  const char* className() const override { return "PopupClearance"; }
  void fields(Fields& f) const override;
  void lateUpdate() override;

private:
  void placeClear();
  bool wasShown_ = false;
};
