#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "inventory/ChestPanel.hpp"

/// A slot button of the inventory (short bar, long panel) or of the chest panel, and the inventory's
/// toggle button. Its children: 0 the icon, 1 the count text. A chest slot button is a child of the
/// object named "ChestInventory"; any other belongs to the player.
///
/// Moving items: a touch going down on a slot button starts a move (`OnButtonPressed`); when the touch
/// is lifted, the button under it takes the moved slot in exchange for its own (`update`).
/// Sources: inventoryUI.cpp (selecting, moving), inventoryUI_long.cpp (the long panel).
class inventoryUI : public Component {
public:
  /// The slot the button shows: 0..20 for the player's slots, 0..13 in the chest panel.
  int invNumber = 0;

  const char* className() const override { return "inventoryUI"; }
  void fields(Fields& f) const override;
  /// Finishes a move when the primary touch is lifted over this button.
  void update() override;
  /// Ends the move when its touch was lifted this frame, whether or not a button took it.
  void lateUpdate() override;

  /// A touch went down on the button: it becomes the source of a move between slots, and the picture
  /// of its item follows the finger.
  void OnButtonPressed();
  /// A click on a short-bar slot selects it: the held item, the action buttons and the frame follow.
  void onClickShortInventory();
  /// Bound on the long panel's slots; a click there does nothing.
  void onClickLongInventory() {}
  /// The toggle button opens the long panel with one side panel (the chest the character stands at,
  /// else a crafting table within reach, else the character's own grid), or closes them.
  void onClickLongActive();

  /// True for a slot button of the chest panel (a child of "ChestInventory").
  bool isChestSlot() const;

private:
  void finishMove();
  void openLongInventory();
  void closeLongInventory();
};
