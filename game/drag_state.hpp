#pragma once
// Dragging a stack between slots: which slot a finger picked up (`movObjectIndex`, -1 when none), on
// which button (`movObjectButton`), and the picture that follows the finger (`movObjectIndicator`).
// The slot buttons (inventory/) begin and end a drag; the controller moves the picture each frame.
class display;
class Object;
struct Sprite;

namespace drag_state {

/// A finger went down on slot `slot` of `button`: the drag begins, and the picture of `icon` follows it.
void begin(display& d, int slot, Object& button, const Sprite& icon);
/// True while a drag is under way (a slot was picked up and not yet put down).
bool active(const display& d);
/// The drag is over: no slot is held. `keepButton` keeps the button the drag began on (a chest slot's
/// button, which the chest panel keeps).
void end(display& d, bool keepButton = false);
/// The finger was lifted: the picture no longer follows it.
void hideIndicator(display& d);
/// Each frame: the picture of a drag stands under the finger.
void followFinger(display& d);

}  // namespace drag_state
