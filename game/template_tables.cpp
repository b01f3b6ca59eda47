/*
 * Reads both template tables through one bounded lookup.
 */
#include "game/template_tables.hpp"

#include "game/display.hpp"
#include "game/table_entry.hpp"

namespace template_tables {
namespace {
const Template* templateAt(const std::vector<const Template*>& table, int k) {
  // The entry is itself a pointer, so a null one inside the table also gives nullptr.
  const Template* const* t = tableEntry(table, k);
  return t ? *t : nullptr;
}
}  // namespace

const Template* item(const display& d, int k) { return templateAt(d.items, k); }
const Template* block(const display& d, int k) { return templateAt(d.blocks, k); }

}  // namespace template_tables
