#pragma once
#include "engine/component.hpp"

/// A slot button of the inventory (short bar, long panel) or of the chest panel, and the inventory's
/// toggle button. Its children: 0 the icon, 1 the count text.
class inventoryUI : public Component {
public:
  /// The slot the button shows: 0..20 for the player's slots, 0..13 in the chest panel.
  int invNumber = 0;

  const char* className() const override { return "inventoryUI"; }
  void fields(Fields& f) const override;

  /// A touch went down on the button: it becomes the source of a move between slots.
  void OnButtonPressed();
  /// A click on a short-bar slot selects it: the held item, the action buttons and the frame follow.
  void onClickShortInventory();
  /// Bound on the long panel's slots; a click there does nothing.
  void onClickLongInventory() {}
  /// The toggle button opens the long panel with one side panel, or closes them.
  void onClickLongActive();
};
