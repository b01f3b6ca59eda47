#pragma once
// The message popup `blockError`: a line of text that shows, plays its animation and hides itself.
// Called through the controller (`display::postMessage`, `display::BlockPostError`) from editing/
// (mining and building), player/ and inventory/ (the character's and the crafting table's refusals)
// and game/ (the saved game's troubles).
#include <string>

class display;

namespace message_popup {

/// Shows the popup with `message` and starts its animation, whatever it was showing.
void show(display& d, const std::string& message);
/// Shows `message` unless a message is showing already: one is never replaced halfway.
void post(display& d, const std::string& message);

}  // namespace message_popup
