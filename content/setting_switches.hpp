#pragma once
// The switches of the player's settings as content: the left-handed layout (on the menu and the pause
// panel) and keeping the world at death (on the menu).
#include <string>

#include "content/ui_kit.hpp"

class Scene;
class Object;

/// The "LEFT-HANDED" switch with its `leftHandedUI`, bound to `onClickLeftHanded`, named
/// "leftHandedButton".
Object& leftHandedSwitch(Scene& s, Object& parent, const ui_kit::Place& at);
/// The "KEEP WORLD ON DEATH" switch with its `keepWorldUI`, named "keepWorldButton".
Object& keepWorldSwitch(Scene& s, Object& parent, const ui_kit::Place& at);
