#pragma once
// What must always hold on a table, stated once. Tests check it after every operation, and debug
// and sanitizer builds check it wherever the view changes the model; release builds do not pay
// for it.

#include "table/model/TableModel.h"

#include <string>
#include <vector>

namespace table {

// The invariants the model breaks, one text each (empty when all hold):
//   a cell holds nothing, one of the six pipes or a brick (specials never stay on the table);
//   a locked cell holds a pipe that carries water, and a cell is locked exactly while a running
//   flow holds it: a pipe belongs to one flow at most, and every cell of a flow lies on the table;
//   water (0..1) lies only in pipes;
//   picture pieces lie only on the revealed picture's rectangle, inside the table;
//   a completed table has no floor tile and no pipe on its picture;
//   the statistics stay percentages, and no more cells are bad than are filled;
//   lives, score and play time are never negative, the put counter never below -1;
//   the time bar holds 0 up to its full bar's seconds, and a full bar holds some;
//   the bonus on the table has puts left and marks (coins among them) on cells of the table, one
//   a cell; every bonus waiting will bring marks and stay some puts;
//   no piece is in hand once the game is over; a piece in hand is its player's, turned by whole quarters (not
//   at all if it cannot turn), its cells on distinct offsets and of kinds its type may hold; pieces are dealt
//   from the station's pool or one of its help pools; coins waiting lie on the table, each waits longer than
//   the one before and less than the next free slot, and no wait is negative.
std::vector<std::string> CheckInvariants(const TableModel& model);

} // namespace table
