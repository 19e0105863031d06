/*
 * Draws the marks of a cell bonus and colours them. Create makes one mark for each cell of the
 * model's bonus and remembers it with its cell; that list drives the shimmer, the reset and the
 * removal of single marks. The model decides which cells are covered and is passed in for each
 * colour update. Marks are held by reference, so one destroyed elsewhere is skipped when
 * colouring.
 */
#include "table/CellBonusUI.h"

#include "common/ColorMath.h"
#include "common/CommonMath.h"
#include "effects/SpinEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "pieces/PipeSettings.h"
#include "table/TableUI.h"

#include <algorithm>
#include <cmath>

namespace table {

using common::Cell;

namespace {
constexpr float MARK_FONT_SIZE = 60;
constexpr float MARK_CHARACTER_SPACING = -5;
constexpr engine::Vec2 MARK_SIZE{100, 100};
constexpr double SHIMMER_SPEED = 4; // a shimmer there and back twice a second
// Each coin turns clockwise at its own speed in this range, degrees per second.
constexpr float COIN_SPIN_MIN = 30, COIN_SPIN_MAX = 60;

// Runs from 0 up to length and back, for t from 0 upwards and a positive length. With length 1, t
// = 0.25 gives 0.25 and t = 1.5 gives 0.5.
float PingPong(double t, double length) {
    const double m = std::fmod(t, 2 * length);
    return static_cast<float>(length - std::abs(m - length));
}
} // namespace

std::string_view GetText(CellBonusTypes type) {
    switch (type) {
    case CellBonusTypes::Life:
        return "\xE2\x99\xA5"; // a heart
    case CellBonusTypes::Multiplier5:
        // The literal is split because a hex escape takes in all hex digits that follow it:
        // unsplit, the 5 would become part of the escape.
        return "\xC3\x97"
               "5";
    case CellBonusTypes::Multiplier10:
        return "\xC3\x97"
               "10";
    case CellBonusTypes::Coin:
        break;
    }
    return {};
}

engine::Color GetColorNormal(CellBonusTypes type) {
    return type == CellBonusTypes::Coin ? engine::Color::White()
                                        : pieces::PipeSettings::Get().CellBonusColorNormal;
}

CellBonusUI* CellBonusUI::Create(TableUI& table, const CellBonus& model, const std::string& fontAsset) {
    CellBonusUI* bonus =
        CreateNodeWith<CellBonusUI>(std::string(GetName(model.Type)), *table.CellBonusFolder, table.CellSize);
    // Must be set before the marks are made, since CreateMark chooses coin or label by it.
    bonus->Type = model.Type;
    for (const Cell cell : model.Cells) {
        engine::Graphic* mark = CreateMark(*bonus, fontAsset);
        table.AlignNodeToCell(*mark, cell);
        bonus->bonusCells.push_back({cell, mark});
    }
    return bonus;
}

engine::Graphic* CellBonusUI::CreateMark(CellBonusUI& bonus, const std::string& fontAsset) {
    if (bonus.Type == CellBonusTypes::Coin) {
        engine::Image* coin = CreateNodeWith<engine::Image>("Coin", bonus, MARK_SIZE);
        coin->SetSprite(pieces::PipeSettings::Get().BonusCoin);
        coin->SetColor(engine::Color::White());
        coin->SetRaycastTarget(false);
        // Negative degrees turn the coin clockwise, and the random speed keeps neighbouring coins
        // from turning in step.
        coin->GetNode().AddComponent<effects::SpinEffect>()->DegreesPerSecond =
            -common::CommonMath::GetRandomFloat(COIN_SPIN_MIN, COIN_SPIN_MAX);
        return coin;
    }
    engine::Label* label = CreateNodeWith<engine::Label>(std::string(GetName(bonus.Type)), bonus, MARK_SIZE);
    if (!fontAsset.empty()) label->SetFontName(fontAsset);
    label->SetFontSize(MARK_FONT_SIZE);
    label->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    label->SetLineSpacing(0);
    label->SetCharacterSpacing(MARK_CHARACTER_SPACING);
    label->SetWordWrap(false);
    label->SetText(std::string(GetText(bonus.Type)));
    label->SetColor(GetColorNormal(bonus.Type));
    label->SetRaycastTarget(false);
    return label;
}

void CellBonusUI::ResetColorsToNormal() {
    for (const Mark& mark : bonusCells)
        if (mark.graphic) mark.graphic->SetColor(GetColorNormal(Type));
}

// With nothing covered the colours stay as they last were, so ending a shimmer takes a call to
// ResetColorsToNormal. All marks share one phase: 0.125 s gives p = 0.5, 0.25 s gives 1, and 0.5 s
// is back at 0.
void CellBonusUI::VaryColorIfNeeded(const CellBonus& bonus) {
    if (!bonus.IsAnyCellCovered()) return;
    const float p = PingPong(GetTime().time * SHIMMER_SPEED, 1);
    const pieces::PipeSettings& settings = pieces::PipeSettings::Get();
    const engine::Color covered =
        common::LerpColor(settings.CellBonusColorCovered1, settings.CellBonusColorCovered2, p);
    const engine::Color missed =
        common::LerpColor(settings.CellBonusColorMissed1, settings.CellBonusColorMissed2, p);
    for (const Mark& mark : bonusCells)
        if (mark.graphic) mark.graphic->SetColor(bonus.IsCovered(mark.cell) ? covered : missed);
}

engine::Node* CellBonusUI::RemoveMarkFrom(Cell cell) {
    const auto mark =
        std::find_if(bonusCells.begin(), bonusCells.end(), [cell](const Mark& m) { return m.cell == cell; });
    if (mark == bonusCells.end()) return nullptr;
    // Read before the erase, which destroys this entry or moves the next one into its place. If
    // the graphic is already gone, the entry is still removed and null is returned.
    engine::Graphic* graphic = mark->graphic.Get();
    bonusCells.erase(mark);
    return graphic ? &graphic->GetNode() : nullptr;
}

void CellBonusUI::GetCells(std::vector<Cell>& cells) const {
    cells.clear();
    for (const Mark& mark : bonusCells)
        cells.push_back(mark.cell);
}

CellBonusUI* CellBonusUI::CreatePreview(engine::Node& parent, CellBonusTypes type,
                                        const std::string& fontAsset) {
    CellBonusUI* bonus = CreateNodeWith<CellBonusUI>(std::string(GetName(type)), parent, MARK_SIZE);
    bonus->Type = type;
    // The mark is not added to bonusCells, so the preview counts no cells and the colour methods
    // leave it alone.
    CreateMark(*bonus, fontAsset);
    return bonus;
}

} // namespace table
