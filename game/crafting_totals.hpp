#pragma once
// The controller's ten crafting-material totals (`woodCountInInventory` ... `woolCountInInventory`):
// how much of each material the character carries, which the recipe buttons show and the recipes
// test. The controller recounts them for the crafting table (game/), the character for its own grid
// (player/), and the recipe buttons (inventory/) read them.
#include <string>

#include "game/slot_record.hpp"

class display;

namespace crafting_totals {

/// The stored total of a crafting material ("wood" -> `woodCountInInventory`), or nullptr for a name
/// that is none of the ten.
int* of(display& d, const std::string& material);
/// How much of `material` the slots of `inventory` hold together.
int countIn(const Inventory& inventory, const std::string& material);
/// Recounts all ten totals from `inventory`.
void recount(display& d, const Inventory& inventory);
/// Recounts the one total of `material` from `inventory` (the character's own grid needs only wood).
void recountOne(display& d, const Inventory& inventory, const std::string& material);
/// All ten totals 0 (no character to count).
void clear(display& d);

}  // namespace crafting_totals
