#include "table/model/TableInvariants.h"

namespace table {

using pieces::PipeTypes;

namespace {
std::string CellText(int x, int y) {
    return std::to_string(x) + ", " + std::to_string(y);
}
} // namespace

std::vector<std::string> CheckInvariants(const TableModel& model) {
    std::vector<std::string> broken;
    for (int y = 0; y < model.Height(); ++y) {
        for (int x = 0; x < model.Width(); ++x) {
            const PipeTypes kind = model.PipeAt({x, y});
            if (kind != PipeTypes::None && kind != PipeTypes::Brick && !pieces::IsPipe(kind))
                broken.push_back("cell " + CellText(x, y) + " holds " + pieces::PipeTypeText(kind));
            if (model.IsLocked({x, y}) && !pieces::IsPipe(kind))
                broken.push_back("cell " + CellText(x, y) + " is locked without a pipe");
        }
    }
    const double fill = model.GetTableFillAmount(), bad = model.GetBadCellsPercentage();
    if (fill < 0 || fill > 100 || bad < 0 || bad > fill)
        broken.push_back("statistics " + std::to_string(fill) + " % full, " + std::to_string(bad) + " % bad");
    return broken;
}

} // namespace table
