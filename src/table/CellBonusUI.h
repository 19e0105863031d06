#pragma once
// CellBonusUI: how the model's cell bonus on the table shows: a mark on each of its cells (a
// heart, "×5", "×10" or a coin) that shimmers while a path covers some of them. The bonus itself,
// its queue, which marks a path covers and the coins' collection are the model's
// (table/model/CellBonus.h).

#include "common/Cell.h"
#include "common/CommonComponent.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "table/model/CellBonus.h"

#include <string>
#include <string_view>
#include <vector>

namespace table {

class TableUI;

// The text of a mark: a heart, "×5", "×10"; coins show their picture and no text.
std::string_view GetText(CellBonusTypes type);
engine::Color GetColorNormal(CellBonusTypes type);

class CellBonusUI : public common::CommonComponent {
public:
    CellBonusTypes Type = CellBonusTypes::Life;

    // A bonus node under the table's bonus folder with a mark on each of the bonus's cells, in
    // their order.
    static CellBonusUI* Create(TableUI& table, const CellBonus& bonus, const std::string& fontAsset);

    // The marks shown.
    int BonusCellCount() const { return static_cast<int>(bonusCells.size()); }
    // Every mark back to its normal colour.
    void ResetColorsToNormal();
    // While the bonus's last path covers some mark: covered marks shimmer in the covered colours,
    // the others in the missed colours, twice a second.
    void VaryColorIfNeeded(const CellBonus& bonus);

    // The mark's node, taken out of the bonus (the caller owns it now); null when there is none.
    engine::Node* RemoveMarkFrom(common::Cell cell);
    // The cells of the marks shown, in the order they were made.
    void GetCells(std::vector<common::Cell>& cells) const;

    // A still bonus of the kind with one mark in its middle, under `parent`: the picture of the
    // kind in its first-time explanation.
    static CellBonusUI* CreatePreview(engine::Node& parent, CellBonusTypes type,
                                      const std::string& fontAsset);

private:
    struct Mark {
        common::Cell cell;
        engine::Ref<engine::Graphic> graphic;
    };

    static engine::Graphic* CreateMark(CellBonusUI& bonus, const std::string& fontAsset);

    std::vector<Mark> bonusCells;
};

} // namespace table
