#include "table/CellBonusUI.h"

#include "common/ColorMath.h"
#include "common/CommonMath.h"
#include "effects/SpinEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "pieces/PipeSettings.h"
#include "pieces/PipeUI.h"
#include "table/TableUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace table {

using common::Cell;

namespace {
constexpr int ATTEMPTS = 30;
constexpr int NO_ESTIMATE = 9999;
constexpr float MARK_FONT_SIZE = 60;
constexpr float MARK_CHARACTER_SPACING = -5;
constexpr engine::Vec2 MARK_SIZE{100, 100};
constexpr double SHIMMER_SPEED = 4; // a shimmer there and back twice a second
// Each coin turns clockwise at its own speed in this range, degrees per second.
constexpr float COIN_SPIN_MIN = 30, COIN_SPIN_MAX = 60;

float PingPong(double t, double length) {
    const double m = std::fmod(t, 2 * length);
    return static_cast<float>(length - std::abs(m - length));
}
} // namespace

std::string_view GetName(CellBonusTypes type) {
    switch (type) {
    case CellBonusTypes::Life:
        return "Life";
    case CellBonusTypes::Multiplier5:
        return "Multiplier5";
    case CellBonusTypes::Multiplier10:
        return "Multiplier10";
    case CellBonusTypes::Coin:
        return "Coin";
    }
    return {};
}

std::string_view GetText(CellBonusTypes type) {
    switch (type) {
    case CellBonusTypes::Life:
        return "\xE2\x99\xA5"; // a heart
    case CellBonusTypes::Multiplier5:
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

int CellBonusUI::ScoreMultiplier() const {
    switch (Type) {
    case CellBonusTypes::Multiplier5:
        return 5;
    case CellBonusTypes::Multiplier10:
        return 10;
    default:
        return 1;
    }
}

CellBonusUI* CellBonusUI::Create(TableUI& table, common::Pcg32& random, CellBonusTypes type,
                                 int bonusCellCount, int putCountBeforeDestroy,
                                 const std::string& fontAsset) {
    CellBonusUI* bonus =
        CreateNodeWith<CellBonusUI>(std::string(GetName(type)), *table.CellBonusFolder, table.CellSize);
    bonus->Type = type;
    bonus->PutCountBeforeDestroy = putCountBeforeDestroy;
    GenerateRandomCells(table, random, *bonus, bonusCellCount, bonusCellCount * 4, fontAsset);
    return bonus;
}

void CellBonusUI::GenerateRandomCells(TableUI& table, common::Pcg32& random, CellBonusUI& bonus,
                                      int bonusCellCount, int desiredLoopLength,
                                      const std::string& fontAsset) {
    if (bonusCellCount <= 0) throw std::runtime_error("ERROR-1083");
    const int desired = std::min(desiredLoopLength, 2 * (table.Width() + table.Height()));
    std::vector<Cell> candidates;
    for (int y = 0; y < table.Height(); ++y)
        for (int x = 0; x < table.Width(); ++x)
            if (table.IsCellSuitableForBonus(x, y)) candidates.push_back({x, y});

    // A table with fewer suitable cells than marks gets a mark on each of them.
    const size_t count = std::min(candidates.size(), static_cast<size_t>(bonusCellCount));
    std::vector<Cell> chosen;
    int best = NO_ESTIMATE;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        common::CommonMath::Mix(random, candidates);
        const int estimate = GetCellSumDistance(candidates, bonusCellCount);
        if (std::abs(estimate - desired) < best) {
            chosen.assign(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count));
            best = std::abs(estimate - desired);
        }
    }

    bonus.RemoveAllMarks();
    for (const Cell cell : chosen) {
        engine::Graphic* mark = CreateMark(bonus, fontAsset);
        table.AlignNodeToCell(*mark, cell);
        bonus.bonusCells.push_back({cell, mark});
    }
}

int CellBonusUI::GetCellSumDistance(std::span<const Cell> cells, int count) {
    const int n = std::min(static_cast<int>(cells.size()), count);
    if (n <= 1) return 1;
    Cell max{0, 0}, min{999, 999};
    for (int i = 0; i < n; ++i) {
        const Cell c = cells[static_cast<size_t>(i)];
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
    }
    return (count < 4 ? 0 : 2 * count - 6) + 2 * ((max.x - min.x) + (max.y - min.y));
}

engine::Graphic* CellBonusUI::CreateMark(CellBonusUI& bonus, const std::string& fontAsset) {
    if (bonus.Type == CellBonusTypes::Coin) {
        engine::Image* coin = CreateNodeWith<engine::Image>("Coin", bonus, MARK_SIZE);
        coin->SetSprite(pieces::PipeSettings::Get().BonusCoin);
        coin->SetColor(engine::Color::White());
        coin->SetRaycastTarget(false);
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

void CellBonusUI::RemoveAllMarks() {
    for (const Mark& mark : bonusCells)
        if (mark.graphic) mark.graphic->GetNode().Destroy();
    bonusCells.clear();
}

void CellBonusUI::RefreshCoveredCells(std::span<const engine::Ref<pieces::PipeUI>> pipesOnPath) {
    CoveredCells.clear();
    MissedCells.clear();
    for (const Mark& mark : bonusCells) {
        const bool covered = std::any_of(pipesOnPath.begin(), pipesOnPath.end(), [&mark](const auto& pipe) {
            return pipe && pipe->Cell() == mark.cell;
        });
        (covered ? CoveredCells : MissedCells).push_back(mark.cell);
    }
}

void CellBonusUI::ResetColorsToNormal() {
    for (const Mark& mark : bonusCells)
        if (mark.graphic) mark.graphic->SetColor(GetColorNormal(Type));
    CoveredCells.clear();
    MissedCells.clear();
}

void CellBonusUI::VaryColorIfNeeded() {
    if (!IsAnyCellCovered()) return;
    const float p = PingPong(GetTime().time * SHIMMER_SPEED, 1);
    const pieces::PipeSettings& settings = pieces::PipeSettings::Get();
    const engine::Color covered =
        common::LerpColor(settings.CellBonusColorCovered1, settings.CellBonusColorCovered2, p);
    const engine::Color missed =
        common::LerpColor(settings.CellBonusColorMissed1, settings.CellBonusColorMissed2, p);
    for (const Mark& mark : bonusCells) {
        if (!mark.graphic) continue;
        const bool isCovered =
            std::find(CoveredCells.begin(), CoveredCells.end(), mark.cell) != CoveredCells.end();
        mark.graphic->SetColor(isCovered ? covered : missed);
    }
}

bool CellBonusUI::ContainsCell(Cell cell) const {
    return std::any_of(bonusCells.begin(), bonusCells.end(),
                       [cell](const Mark& m) { return m.cell == cell; });
}

engine::Node* CellBonusUI::RemoveMarkFrom(Cell cell) {
    const auto mark =
        std::find_if(bonusCells.begin(), bonusCells.end(), [cell](const Mark& m) { return m.cell == cell; });
    if (mark == bonusCells.end()) return nullptr;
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
    CreateMark(*bonus, fontAsset);
    return bonus;
}

} // namespace table
