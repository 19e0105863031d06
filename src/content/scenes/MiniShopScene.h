#pragma once
// The mini shop's place in the table's header: over the level title's rectangle, which it
// replaces while it has an article on show.

#include "table/TableUI.h"

namespace content {

// Builds the shop over the table's title and hands it to the table.
void AddMiniShop(table::TableUI& table);

} // namespace content
