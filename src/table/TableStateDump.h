#pragma once
// The table's state as readable text: what a bug report or an end-to-end test compares after a
// replay. Two runs that played alike give the same text, byte for byte.
//
//   table-state 2
//   station 3
//   piece 0 cell 4 7 angle 90.0000   where each player's piece is held and how far it is turned
// and then the table model's own text (TableModel::ToText, which TableModel::FromText reads
// back): the size, the picture, lives, score, puts, play time, the time bar, the cell bonuses,
// every cell and every flow, the pool and the pieces in hand.

#include <string>

namespace table {

class TableUI;

std::string DumpState(const TableUI& table);

} // namespace table
