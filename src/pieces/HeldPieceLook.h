#pragma once
// HeldPieceLook: how a player's piece in hand is drawn, so that it reads as a piece and not as a
// loop filling on the table: no water in its pipes (water runs only once it is put), a rim round
// its cells in the player's colour, a shadow beneath as if it were lifted off the table, and, in a
// two-player game, the player's badge kept upright in the upper-left quarter of its axis cell, clear
// of the axis marker. The parts draw beneath the
// cells (shadow, then rim) and above them (badge); none catches pointer events or changes the
// piece's state but its water.
//
// HeldPiecesLook sits on the folder of the players' pieces and gives every piece that arrives
// there its HeldPieceLook, which then follows its piece every frame, after the piece's own motions.

#include "common/CommonComponent.h"
#include "engine/ui/Image.h"
#include "pieces/PipeTypes.h"
#include "pieces/PlayerMark.h"

#include <array>
#include <functional>
#include <map>
#include <string>

namespace pieces {

class PipeAssemblyUI;

class HeldPiecesLook : public common::CommonComponent {
public:
    static constexpr float LIFT_UNITS = 8;     // the shadow's offset, down and right, in units of a 100 cell
    static constexpr float LIFT_ALPHA = 0.4f;  // the shadow's darkness at full piece alpha
    static constexpr float BADGE_SHARE = 0.4f; // the badge's diameter as a share of the cell
    static constexpr float BADGE_AT = 0.3f;    // its centre's distance from the axis, left and up, likewise

    std::array<PlayerMark, 2> Marks;
    std::map<PipeTypes, std::string> Rims; // each kind's outline picture, white; none draws no rim
    std::function<bool()> ShowsBadges;     // a two-player game: the pieces carry their player's badge

protected:
    void Update() override;
};

class HeldPieceLook : public common::CommonComponent {
public:
    engine::Ref<HeldPiecesLook> Look;
    engine::Ref<engine::Node> LiftShadow, Rim; // folders over the piece's "PipeFolder"
    engine::Ref<engine::Image> Badge;

    // Dresses `piece`, on whose node this is; the folder look gives the marks and pictures.
    void Build(PipeAssemblyUI& piece, HeldPiecesLook& look);
    // Brings the parts up to date with the piece's cells, alpha and angle, and empties its pipes.
    void Refresh();

protected:
    void Update() override { Refresh(); }

private:
    engine::Ref<PipeAssemblyUI> piece;
};

} // namespace pieces
