#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"

/// The pause button: freezes the game and opens the pause panel.
class pauseButton : public Component {
public:
  ObjectRef pauseButton2;  // content: the "paused" marker
  ObjectRef dayCount;      // content: the day label, hidden while paused

  const char* className() const override { return "pauseButton"; }
  void fields(Fields& f) const override;
  void onClickPause();
  void onApplicationPause(bool paused) override;

  /// The action and jump buttons take presses, or (while paused) refuse them: their keys still reach
  /// them under the pause panel, and a jump or a throw taken there would act on continuing.
  static void setPlayButtonsLive(bool live);

private:
  /// The pause panel and the paused marker shown, the day label and the pause button hidden, time stopped.
  void freeze();
};
