#pragma once
// PipeUI: one cell of a piece or of the table. A straight or bent pipe, or one of the special
// kinds (razor, recycler, brick, bomb). It knows its kind, its cell relative to its parent (the
// piece's axis or the table's origin), its colour, its transparency and how full of water it is
// shown. The same object travels from a piece onto the table and, with the recycler, back.
//
// The node carries the main picture; its child "WaterImage", stretched over the cell and drawn
// above it, carries the water picture.

#include "common/Cell.h"
#include "common/CommonComponent.h"
#include "engine/ui/Image.h"
#include "pieces/PieceColors.h"
#include "pieces/PipeTypes.h"

namespace pieces {

class PipeUI : public common::CommonComponent {
public:
    engine::Ref<engine::Image> MainImage;      // on the cell's own node
    engine::Ref<engine::Image> WaterImage;     // on the child "WaterImage"
    engine::Ref<engine::Image> OverwriterMark; // on the child "OverwriterMark", shown while it overwrites
    engine::Vec2 cellSize{100, 100};           // one cell in local units
    bool IsOverwriter = false; // may be put over a pipe; drawn in PipeSettings' OverwriterColor

    // A node "PipeUI" of size cellSize under `parent`, at cell (x, y), initialised by Init.
    static PipeUI* Create(engine::Node& parent, const PieceColors& station, PipeTypes pipeType,
                          bool isOverwriter, int x, int y, engine::Vec2 cellSize);

    // Kind, shown node, overwriter flag, colour, cell, position and scale, water colour, and a
    // pipe full of water (it shows water while it is part of a piece).
    void Init(PipeTypes pipeType, bool isOverwriter, const PieceColors& station, common::Cell cell);

    PipeTypes Type() const { return type; }

    // The main colour by kind (the overwriter colour for overwriter cells), applied unfaded with
    // its own alpha. "ERROR-1007" and the kind for a kind that is neither pipe nor special.
    void RefreshMainColor(const PieceColors& station);

    // 0..1: multiplies the main colour's alpha and replaces the water's alpha.
    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    engine::Color WaterColor() const;
    void SetWaterColor(engine::Color value);

    bool IsNotRazorNorRecyclerNorBomb() const { return !IsRazorOrRecyclerOrBomb(); }
    bool IsRazorOrRecyclerOrBomb() const;

    float GetWaterFillAmount() const { return waterFillAmount; }
    // Shows `amount` (clamped to 1) of the water, growing from the opening it entered by: `entry`
    // is this cell minus the cell the water came from, (0, 0) when there is none. Below 0.01 the
    // water is hidden, above 0.99 it is drawn whole.
    void SetWaterFillAmount(float amount, common::Cell entry);
    void SetWaterFillAmountToZero() { SetWaterFillAmount(0, {0, 0}); }
    void SetWaterFillAmountToOne() { SetWaterFillAmount(1, {0, 0}); }

    // A quarter turn about the parent's origin: kind, cell and position.
    void Rotate(bool clockwise);

    // The cell only: setting it does not move the node.
    common::Cell Cell() const { return cell; }
    void SetCell(common::Cell value) { cell = value; }

private:
    void SetType(PipeTypes value);
    void ShowWater(bool shown);

    engine::Color color = engine::Color::White(); // the main colour before transparency
    common::Cell cell;
    PipeTypes type = PipeTypes::Brick; // until Init
    float alpha = 1;
    float waterFillAmount = 0;
};

} // namespace pieces
