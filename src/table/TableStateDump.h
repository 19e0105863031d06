#pragma once
// The table's state as readable text: what a bug report or an end-to-end test compares after a
// replay. Two runs that played alike give the same text, byte for byte.
//
//   table-state 2
//   station 3
//   pool Novice2            the piece generator's current pool
//   piece 0 T05_Curve3 cell 4 7 angle 90.0000   a line for each player holding a piece
// and then the table model's own text (TableModel::ToText, which TableModel::FromText reads
// back): the size, the picture, lives, score, puts, play time, the time bar, the cell bonuses,
// every cell and every flow.

#include <string>

namespace table {

class TableUI;

std::string DumpState(const TableUI& table);

} // namespace table
