#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"

/// On the game-over panel: says which rule the death followed, read from the setting
/// "globalKeepWorld" (which only the menu changes) as the panel first shows. With the world kept, it says where the character comes
/// back and shows the button that plays on; otherwise, that the world is gone.
class gameEndRule : public Component {
public:
  Ref<Text> text;      // content: the panel's line about the world
  Ref<Text> detail;    // content: the line under it
  ObjectRef playOn;    // content: the button that plays on in the kept world (hidden unless kept)
  ObjectRef menu;      // content: the button back to the menu, beside "play on" when that shows
  bool worldKept = false;

  static constexpr const char* kWorldGone = "You ran out of health. Your world is gone.";
  static constexpr const char* kWorldGoneDetail = "KEEP WORLD ON DEATH in the menu keeps the next one.";
  static constexpr const char* kWorldKept = "You ran out of health. Your world is kept.";
  static constexpr const char* kWorldKeptDetail = "You start again at its beginning; what you carried lies where you fell.";

  const char* className() const override { return "gameEndRule"; }
  void fields(Fields& f) const override;
  /// The panel shows at the death: its words are set before it is first drawn.
  void lateUpdate() override;

private:
  bool told_ = false;
};
