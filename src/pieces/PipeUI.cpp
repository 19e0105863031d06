/*
 * Builds and draws one cell from up to three images: main picture, water and overwriter mark.
 * Create makes the nodes and hands over to Init, which sets the kind first because pictures,
 * colour and water all depend on it. The unfaded main colour is kept apart from the transparency,
 * so the cell can be faded repeatedly without losing its own alpha. Later changes go through
 * SetWaterFillAmount, SetAlpha and Rotate. The scene's PipeSettings must exist, since setting a
 * kind or colour fetches them.
 */
#include "pieces/PipeUI.h"

#include "common/CommonMath.h"
#include "pieces/PipeSettings.h"

#include <stdexcept>

namespace pieces {

using engine::FillMethod;
using engine::FillOrigin;
using engine::Image;

namespace {
constexpr float MARK_SHARE = 0.42f; // the overwriter mark's size as a share of the cell
} // namespace

PipeUI* PipeUI::Create(engine::Node& parent, const PieceColors& station, PipeTypes pipeType,
                       bool isOverwriter, int x, int y, engine::Vec2 cellSize) {
    Image* main = CreateNodeWith<Image>("PipeUI", parent, cellSize);
    main->SetRaycastTarget(false);
    Image* water = CreateNodeWith<Image>("WaterImage", *main);
    water->SetRaycastTarget(false);
    // A quarter of the cell in its upper-right corner, clear of the axis marker in the middle.
    Image* mark = CreateNodeWith<Image>("OverwriterMark", *main, cellSize * MARK_SHARE);
    // With a share of 0.42 the offset is 0.29 of the cell: a 100-unit cell puts the mark's centre
    // at 29, so it reaches from 8 to 50, flush with the cell's edge.
    mark->GetNode().SetLocalPosition(cellSize * ((1 - MARK_SHARE) / 2));
    mark->SetRaycastTarget(false);
    PipeUI* pipe = main->GetNode().AddComponent<PipeUI>();
    pipe->MainImage = main;
    pipe->WaterImage = water;
    pipe->OverwriterMark = mark;
    pipe->cellSize = cellSize;
    // The image references must be set before this call, because Init draws through MainImage and
    // WaterImage at once.
    pipe->Init(pipeType, isOverwriter, station, {x, y});
    return pipe;
}

// The kind and the overwriter flag must be set before RefreshMainColor, which reads both. The
// stored transparency is not touched here, although the colours are applied unfaded.
void PipeUI::Init(PipeTypes pipeType, bool isOverwriter, const PieceColors& station, common::Cell at) {
    SetType(pipeType);
    GetNode().SetActive(true);
    IsOverwriter = isOverwriter;
    RefreshMainColor(station);
    cell = at;
    GetNode().SetLocalPosition(cell.Scaled(cellSize));
    GetNode().SetLocalScale(1);
    WaterImage->SetColor(station.WaterColor);
    ShowWater(IsPipe(pipeType));
    if (IsPipe(pipeType)) SetWaterFillAmountToOne();
}

void PipeUI::SetType(PipeTypes value) {
    type = value;
    const PipeSettings& settings = PipeSettings::Get();
    MainImage->SetSprite(settings.GetSprite(type));
    WaterImage->SetSprite(settings.GetWaterSprite(type));
    // Without a main picture the cell draws nothing of its own, but the node stays shown: the
    // table and the piece show and hide cells by their nodes.
    MainImage->SetEnabled(!MainImage->Sprite().empty());
    // Water is only ever hidden here; a kind that has a water picture is not shown with water
    // until Init or SetWaterFillAmount asks for it.
    if (WaterImage->Sprite().empty()) ShowWater(false);
}

void PipeUI::ShowWater(bool shown) {
    WaterImage->GetNode().SetActive(shown && !WaterImage->Sprite().empty());
}

// The overwriter flag is tested first and wins over the kind, so a red overwriter pipe ignores the
// station's pipe colour.
void PipeUI::RefreshMainColor(const PieceColors& station) {
    const PipeSettings& settings = PipeSettings::Get();
    if (IsOverwriter)
        color = settings.OverwriterColor;
    else if (IsPipe(type))
        color = station.PipeColor;
    else if (type == PipeTypes::Razor)
        color = settings.RazorColor;
    else if (type == PipeTypes::Recycler)
        color = settings.RecyclerColor;
    else if (type == PipeTypes::Brick)
        color = station.BrickColor;
    else if (type == PipeTypes::Bomb)
        color = settings.BombColor;
    else
        throw std::runtime_error("ERROR-1007" + PipeTypeText(type));
    MainImage->SetColor(color);
    if (OverwriterMark) {
        OverwriterMark->SetSprite(settings.OverwriterMark);
        OverwriterMark->GetNode().SetActive(IsOverwriter && !settings.OverwriterMark.empty());
    }
}

// Works from the stored colour, not from the one on the image, so repeated calls do not multiply
// up: a colour with alpha 0.7 faded to 0.5 is drawn at 0.35, and back at 1 it is 0.7 again.
void PipeUI::SetAlpha(float value) {
    alpha = common::CommonMath::Clamp01(value);
    MainImage->SetColor(color.WithAlpha(color.a * alpha));
    WaterImage->SetColor(WaterImage->GetColor().WithAlpha(alpha));
    if (OverwriterMark) OverwriterMark->SetColor(engine::Color::White().WithAlpha(alpha));
}

engine::Color PipeUI::WaterColor() const {
    return WaterImage->GetColor();
}

void PipeUI::SetWaterColor(engine::Color value) {
    WaterImage->SetColor(value);
}

bool PipeUI::IsRazorOrRecyclerOrBomb() const {
    return type == PipeTypes::Razor || type == PipeTypes::Recycler || type == PipeTypes::Bomb;
}

namespace {
struct FillShape {
    FillMethod method;
    FillOrigin origin;
    bool clockwise = false;
};

// The water grows from the opening it entered by towards the other one: a band from the entry
// edge for straight pipes, a sector turning about the bend's corner for bends.
FillShape WaterFillShape(PipeTypes type, common::Cell entry) {
    // The entry points the way the water moved, so (0, -1) means it came from above and a vertical
    // pipe fills from the top. An UpLeft bend entered that way turns clockwise about its top left
    // corner, from the top edge to the left one; entered from the left it turns the other way. An
    // entry of (0, 0) counts as coming from above or from the right in straight pipes.
    switch (type) {
    case PipeTypes::Vertical:
        return {FillMethod::Vertical, entry.y <= 0 ? FillOrigin::Top : FillOrigin::Bottom};
    case PipeTypes::Horizontal:
        return {FillMethod::Horizontal, entry.x <= 0 ? FillOrigin::Right : FillOrigin::Left};
    case PipeTypes::UpLeft:
        return {FillMethod::Radial90, FillOrigin::TopLeft, entry.x == 0};
    case PipeTypes::UpRight:
        return {FillMethod::Radial90, FillOrigin::TopRight, entry.x != 0};
    case PipeTypes::DownRight:
        return {FillMethod::Radial90, FillOrigin::BottomRight, entry.x == 0};
    case PipeTypes::DownLeft:
        return {FillMethod::Radial90, FillOrigin::BottomLeft, entry.x != 0};
    default: // no other kind has a water picture to show
        return {FillMethod::Vertical, FillOrigin::Top};
    }
}
} // namespace

void PipeUI::SetWaterFillAmount(float amount, common::Cell entry) {
    Image& water = *WaterImage;
    if (amount < 0) {
        waterFillAmount = 0;
        ShowWater(false);
        water.SetType(engine::ImageType::Simple);
        return;
    }
    // The exact amount is stored even where the picture is rounded: 0.995 is drawn whole but read
    // back as 0.995.
    waterFillAmount = amount < 1 ? amount : 1;
    if (waterFillAmount < 0.01f) {
        ShowWater(false);
        water.SetType(engine::ImageType::Simple);
        return;
    }
    ShowWater(true);
    if (waterFillAmount > 0.99f) {
        // The image may still be partly filled from an earlier call, so it is set back to Simple
        // to show the whole picture.
        water.SetType(engine::ImageType::Simple);
        return;
    }
    const FillShape shape = WaterFillShape(type, entry);
    water.SetType(engine::ImageType::Filled);
    water.SetFillMethod(shape.method);
    water.SetFillOrigin(shape.origin);
    water.SetFillClockwise(shape.clockwise);
    water.SetFillAmount(waterFillAmount);
}

// The colour needs no refresh, because a turn changes a pipe only into another pipe. Clockwise, a
// DownRight at (1, 0) becomes a DownLeft at (0, -1).
void PipeUI::Rotate(bool clockwise) {
    SetType(RotatePipeType(type, clockwise));
    cell = RotateCell(cell, clockwise);
    GetNode().SetLocalPosition(cell.Scaled(cellSize));
}

} // namespace pieces
