#pragma once
// The left-handed layout as content: the switch that the menu and the pause panel carry.
#include <string>

#include "content/ui_kit.hpp"

class Scene;
class Object;

/// The "LEFT-HANDED" switch with its `leftHandedUI`, bound to `onClickLeftHanded`, named
/// "leftHandedButton".
Object& leftHandedSwitch(Scene& s, Object& parent, const ui_kit::Place& at);
