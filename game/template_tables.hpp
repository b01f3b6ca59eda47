#pragma once
// The controller's template tables, by item index: `items` (the item drops) and `blocks` (blocks and
// world objects), both set by the scene's content. Looked up through `display::itemTemplate` and
// `display::blockTemplate` from game/, content/, editing/, player/ and world/.
struct Template;
class display;

namespace template_tables {

/// The item-drop template of item index `k`, or nullptr when the table has none there.
const Template* item(const display& d, int k);
/// The block template of item index `k`, or nullptr when the table has none there.
const Template* block(const display& d, int k);

}  // namespace template_tables
