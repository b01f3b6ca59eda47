#pragma once
// Private to content/templates*.cpp: one builder per kind of template.
#include "engine/template.hpp"
#include "game/catalogue.hpp"

namespace template_parts {
/// The block-table template of a catalogue entry (a placeholder has only its name and tag).
Template blockTemplate(const catalogue::Entry& e);
/// The item drop of an item kind: its icon, a dynamic body and one solid box.
Template dropTemplate(const catalogue::Entry& e);

// Creatures (templates_creatures.cpp).
Template chickenTemplate(const catalogue::Entry& e);
Template herdAnimalTemplate(const catalogue::Entry& e);  // sheep, pig
Template zombieTemplate(const catalogue::Entry& e);
}  // namespace template_parts
