#include "table/TableStateDump.h"

#include "common/EnumText.h"
#include "pieces/PipeAssemblyPools.h"
#include "table/TableUI.h"
#include "table/TimeLeftDisplay.h"

#include <cstdio>

namespace table {

namespace {

using common::Cell;

// Four decimals: enough to tell runs apart, and the same text for the same float every time.
std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

bool Shown(const engine::Component* component) {
    return component && component->GetNode().ActiveSelf();
}

char CellLetter(const TableUI& table, Cell cell) {
    if (const pieces::PipeUI* pipe = table.GetPipe(cell)) {
        if (pipe->Type() == pieces::PipeTypes::Brick) return 'B';
        return pipe->GetWaterFillAmount() > 0 ? 'W' : 'P';
    }
    if (Shown(table.GetFloor(cell))) return '#';
    return Shown(table.GetPicturePiece(cell)) ? 'o' : '.';
}

} // namespace

std::string DumpState(const TableUI& table) {
    std::string out = "table-state 1\n";
    const auto line = [&out](const std::string& name, const std::string& value) {
        out += name + ' ' + value + '\n';
    };
    line("station", std::to_string(table.Station().ID));
    line("size", std::to_string(table.Width()) + ' ' + std::to_string(table.Height()));
    line("score", std::to_string(table.Score()));
    line("lives", std::to_string(table.Lives()));
    if (const TimeLeftDisplay* time = table.TimeLeftDisplay.Get())
        line("timeLeft", Decimal(time->value) + ' ' + Decimal(time->maxValue));
    line("putCounter", std::to_string(table.PutCounter()));
    line("playTime", Decimal(table.PlayTimeSec()));
    line("pool", std::string(common::EnumName(table.PipeAssemblyGenerator.CurrentPipeAssemblyPool())));
    line("completed", table.IsCompleted() ? "1" : "0");
    line("waterflows", std::to_string(table.Waterflows().size()));
    if (const CellBonusUI* bonus = table.CurrentCellBonus())
        line("bonus", std::string(GetName(bonus->Type)) + ' ' + std::to_string(bonus->BonusCellCount()) +
                          ' ' + std::to_string(bonus->PutCountBeforeDestroy));
    for (int player = 0; player < TableUI::PlayerCount(); ++player)
        if (const pieces::PipeAssemblyUI* piece = table.GetPlayerPipeAssembly(player)) {
            const Cell cell = table.GetCellAtScreenPosition(piece->GetNode().Position());
            line("piece", std::to_string(player) + ' ' + pieces::PipeAssemblyTypeText(piece->Type) +
                              " cell " + std::to_string(cell.x) + ' ' + std::to_string(cell.y) + " angle " +
                              Decimal(piece->Angle()));
        }

    out += "cells\n";
    for (int y = table.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < table.Width(); ++x)
            out += CellLetter(table, {x, y});
        out += '\n';
    }
    for (int y = 0; y < table.Height(); ++y)
        for (int x = 0; x < table.Width(); ++x)
            if (const pieces::PipeUI* pipe = table.GetPipe(Cell{x, y})) {
                std::string text =
                    std::to_string(x) + ' ' + std::to_string(y) + ' ' + pieces::PipeTypeText(pipe->Type());
                if (pipe->IsOverwriter) text += " overwriter";
                if (table.IsLocked({x, y})) text += " locked";
                line("pipe", text + " water " + Decimal(pipe->GetWaterFillAmount()));
            }
    return out;
}

} // namespace table
