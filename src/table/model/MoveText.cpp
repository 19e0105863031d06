/*
 * Turns a move into a line of text and back, refusing a line whose player or turn is out of range.
 */
#include "table/model/MoveText.h"

#include <sstream>

namespace table {

std::string MoveText(const TableModel::Move& move) {
    return "move " + std::to_string(move.playerIndex) + ' ' + std::to_string(move.turn) + ' ' +
           std::to_string(move.anchor.x) + ' ' + std::to_string(move.anchor.y);
}

std::optional<TableModel::Move> ReadMove(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string word, rest;
    TableModel::Move move;
    // The range tests run only once all five words were read; a sixth word, as in "move 0 1 3 4
    // 5", refuses the line.
    if (!(words >> word >> move.playerIndex >> move.turn >> move.anchor.x >> move.anchor.y) ||
        word != "move" || words >> rest || move.playerIndex < 0 ||
        move.playerIndex >= TableModel::MAX_PLAYERS || move.turn < 0 || move.turn > 3)
        return std::nullopt;
    return move;
}

} // namespace table
