// TableModel: the whole state as text, one fact a line, and the reader that restores it. The same
// model always writes the same text, so two runs that played alike compare byte for byte.

#include "table/model/TableModel.h"

#include "common/EnumText.h"

#include <sstream>
#include <stdexcept>

namespace table {

using common::Cell;
using pieces::PipeTypes;

namespace {
constexpr std::string_view HEADER = "table-model 1";

[[noreturn]] void ThrowBadLine(int number, const std::string& line) {
    throw std::invalid_argument("ERROR-6403 line " + std::to_string(number) + ": " + line);
}
} // namespace

std::string TableModel::ToText() const {
    std::string out(HEADER);
    out += "\nsize " + std::to_string(width) + ' ' + std::to_string(height) + '\n';
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (HasPipe({x, y})) {
                out += "pipe " + std::to_string(x) + ' ' + std::to_string(y) + ' ' +
                       pieces::PipeTypeText(pipes.At(x, y));
                out += locks.At(x, y) ? " locked\n" : "\n";
            }
    return out;
}

TableModel TableModel::FromText(std::string_view text) {
    TableModel model;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    bool sized = false;
    while (std::getline(lines, line)) {
        ++number;
        if (number == 1) {
            if (line != HEADER) ThrowBadLine(number, line);
            continue;
        }
        std::istringstream words(line);
        std::string word, kindName, lock, rest;
        words >> word;
        if (word == "size" && !sized) {
            int w = 0, h = 0;
            if (!(words >> w >> h) || w <= 0 || h <= 0 || (words >> rest)) ThrowBadLine(number, line);
            model.Reset(w, h, true);
            sized = true;
            continue;
        }
        Cell cell;
        if (word != "pipe" || !sized || !(words >> cell.x >> cell.y >> kindName) ||
            !model.IsWithinTable(cell))
            ThrowBadLine(number, line);
        const std::optional<PipeTypes> kind = common::EnumFromName<PipeTypes>(kindName);
        if (!kind || *kind == PipeTypes::None || model.HasPipe(cell)) ThrowBadLine(number, line);
        const bool locked = static_cast<bool>(words >> lock);
        if ((locked && lock != "locked") || (words >> rest)) ThrowBadLine(number, line);
        model.SetPipe(cell, *kind);
        if (locked) model.Lock(cell);
    }
    if (!sized) ThrowBadLine(number, line);
    return model;
}

} // namespace table
