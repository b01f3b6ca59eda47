/*
 * Registers the shown chest under the name of its member.
 */
#include "inventory/ChestPanel.hpp"

#include "engine/fields.hpp"

void ChestPanel::fields(Fields& f) const { f.add("shownChest", shownChest); }
