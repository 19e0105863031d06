/*
 * Joins what the table shows, the station's ID and the cell and angle of each held piece, with the
 * model's own text into one string.
 */
#include "table/TableStateDump.h"

#include "table/TableUI.h"

#include <cstdio>

namespace table {

namespace {

using common::Cell;

// Four decimals: enough to tell runs apart, and the same text for the same float every time.
std::string Decimal(double value) {
    char text[32];
    // Text beyond 31 characters is cut off; 90 gives 90.0000.
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

} // namespace

std::string DumpState(const TableUI& table) {
    std::string out = "table-state 2\n";
    const auto line = [&out](const std::string& name, const std::string& value) {
        out += name + ' ' + value + '\n';
    };
    line("station", std::to_string(table.Station().ID));
    for (int player = 0; player < TableUI::PlayerCount(); ++player)
        if (const pieces::PipeAssemblyUI* piece = table.GetPlayerPipeAssembly(player)) {
            // Rounded but not clamped: a piece held left of the first column can give x -1.
            const Cell cell = table.GetCellAtScreenPosition(piece->GetNode().Position());
            line("piece", std::to_string(player) + " cell " + std::to_string(cell.x) + ' ' +
                              std::to_string(cell.y) + " angle " + Decimal(piece->Angle()));
        }
    // Needs no separator, since every line above ends with its own newline.
    return out + table.Model().ToText();
}

} // namespace table
