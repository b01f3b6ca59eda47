#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"

/// The buttons of the pause panel: continue playing, or go back to the menu.
class PauseMenuUI : public Component {
public:
  ObjectRef savingBlock;      // content: the notice shown while leaving
  ObjectRef pauseButton;      // content: the pause button's group, shown again on continuing
  ObjectRef dayCount;         // content: the day label
  ObjectRef backButtonPause;  // content: hidden on continuing

  const char* className() const override { return "PauseMenuUI"; }
  void fields(Fields& f) const override;
  void OnClickContinue();
  void OnClickBack();
};
