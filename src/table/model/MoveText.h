#pragma once
// A player's move as one line of text, as a simulated game's recording hands it to the play
// screen in the frame it was played (engine::InputSnapshot::script):
//   move <player> <turn> <x> <y>    the held piece turned <turn> quarters counter-clockwise, put
//                                   with its axis over cell (x, y)

#include "table/model/TableModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace table {

std::string MoveText(const TableModel::Move& move);
// The move the line says; none for a line MoveText would not write.
std::optional<TableModel::Move> ReadMove(std::string_view line);

} // namespace table
