#pragma once
// The table's state as readable text: what a bug report or an end-to-end test compares after a
// replay. Two runs that played alike give the same text, byte for byte.
//
//   table-state 1
//   station 3
//   size 10 16              width and height in cells
//   score 120
//   lives 3
//   timeLeft 41.2500 60.0000  seconds left on the time bar, and of a full bar
//   putCounter 4
//   playTime 12.5000        seconds of play
//   pool Novice2            the piece generator's current pool
//   completed 0
//   waterflows 1            running now
//   bonus Multiplier5 3 7   kind, marks, puts before it goes (only while one is on the table)
//   piece 0 T05_Curve3 cell 4 7 angle 90.0000   a line for each player holding a piece
//   cells                   then a row of letters for each table row, the top row first:
//                           # floor tile, o picture shown, . neither, P pipe, W pipe with water, B brick
//   pipe 4 7 UpRight locked water 0.5000        a line for each pipe, the bottom row first

#include <string>

namespace table {

class TableUI;

std::string DumpState(const TableUI& table);

} // namespace table
