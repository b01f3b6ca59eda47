#pragma once
// The selected slot (`globalItemSelected`) and the action buttons that follow it: the eat button for
// food, the attack button for a sword. The short bar's slot buttons (inventory/) select; the controller,
// the character and the inventory screens ask for the buttons to follow (`display::setActiveUIButtons`).
class display;

namespace action_buttons {

/// Selects slot `slot` of the character's inventory and lets the action buttons follow it.
void select(display& d, int slot);
/// Shows the eat and attack buttons that fit the selected slot's item (an egg leaves attack as it was).
void follow(display& d);

}  // namespace action_buttons
