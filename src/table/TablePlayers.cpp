// TableUI: the players' pieces and their shadows. Each player holds at most one piece, a child of
// PipeAssemblyFolder; the shadows show, every frame, where the pieces would land if put now.

#include "table/TableUI.h"

#include "common/CommonMath.h"

#include <stdexcept>

namespace table {

using common::Cell;
using pieces::PipeAssemblyUI;

namespace {
// A new piece starts at this opacity and fades up to 1.
constexpr float START_ALPHA = 0.25f;
constexpr engine::Color SHADOW_COLOR{0, 0, 0, 0.25f};

PipeAssemblyUI* PieceOf(const engine::Node& node) {
    return node.GetComponent<PipeAssemblyUI>();
}

// Squared, which is enough to tell which of two distances is the smaller.
float Distance2(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
} // namespace

// Clears the old piece from model and view before the model deals, so the folder never shows two
// active pieces of one player.
PipeAssemblyUI* TableUI::CreateRandomPipeAssembly(int playerIndex) {
    DestroyPlayerPipeAssembly(playerIndex);
    model.DealPiece(playerIndex);
    return ShowDealtPipeAssembly(playerIndex);
}

// Shows a piece the model has already dealt and explains its type. The model must hold one for
// this player, because the result of PieceOf is dereferenced unchecked.
PipeAssemblyUI* TableUI::ShowDealtPipeAssembly(int playerIndex) {
    PipeAssemblyUI* piece = ShowPipeAssembly(*model.PieceOf(playerIndex));
    ShowInfoPopupFor(piece->Type);
    return piece;
}

// Gives a chosen type instead of a dealt one, and opens no info popup.
PipeAssemblyUI* TableUI::CreatePipeAssembly(int playerIndex, pieces::PipeAssemblyTypes type) {
    DestroyPlayerPipeAssembly(playerIndex);
    return ShowPipeAssembly(model.GivePiece(playerIndex, type));
}

PipeAssemblyUI* TableUI::CreatePipeAssembly(const pieces::PipeAssembly& data) {
    DestroyPlayerPipeAssembly(data.PlayerIndex);
    return ShowPipeAssembly(model.GivePiece(data));
}

// Builds the view only. The model must already hold the piece, and the player's earlier one must
// be gone from the folder, since GetPlayerPipeAssembly returns the first match.
PipeAssemblyUI* TableUI::ShowPipeAssembly(const pieces::PipeAssembly& data) {
    PipeAssemblyUI* piece =
        pieces::PipeAssemblyGenerator::Create(data, *PipeAssemblyFolder, Colors(), CellSize);
    SetPipeAssemblyInitialPosition(*piece);
    return piece;
}

void TableUI::HoldForMove(PipeAssemblyUI& piece, const TableModel::Move& move) const {
    // The turn counts quarter turns, so 3 becomes 270 degrees. A piece that cannot rotate keeps
    // its angle.
    if (piece.IsRotatable()) piece.SetAngle(90.0f * static_cast<float>(move.turn));
    piece.SetAutoSnappingEnabled(false);
    piece.GetNode().SetPosition(GetScreenPositionOfCell(move.anchor));
}

// Searches the folder's children by player index and gives null when the player has no piece
// there.
PipeAssemblyUI* TableUI::GetPlayerPipeAssembly(int playerIndex) const {
    const engine::Node& folder = *PipeAssemblyFolder;
    for (size_t i = 0; i < folder.ChildCount(); ++i)
        if (PipeAssemblyUI* piece = PieceOf(*folder.Child(i)); piece && piece->PlayerIndex == playerIndex)
            return piece;
    return nullptr;
}

void TableUI::DestroyPlayerPipeAssembly(int playerIndex) {
    model.DropPiece(playerIndex);
    DestroyShownPipeAssembly(playerIndex);
}

// Leaves the model alone. A purchase needs this: the model already holds the bought piece when the
// old view goes, and DestroyPlayerPipeAssembly would drop the new one.
void TableUI::DestroyShownPipeAssembly(int playerIndex) {
    engine::Node& folder = *PipeAssemblyFolder;
    // Runs backwards, so a child that leaves the folder does not shift those still to be visited.
    for (size_t i = folder.ChildCount(); i-- > 0;) {
        engine::Node& child = *folder.Child(i);
        if (const PipeAssemblyUI* piece = PieceOf(child); piece && piece->PlayerIndex == playerIndex) {
            // An inactive piece fails IsShown, so it casts no shadow even while its node is still
            // in the folder.
            child.SetActive(false);
            child.Destroy();
        }
    }
}

// A lone player's piece starts in the middle. With two players the start cells lie at one and
// three quarters of the height in portrait, or of the width otherwise: a table 8 wide and 12 high
// in portrait gives (4, 3) and (4, 9).
void TableUI::SetPipeAssemblyInitialPosition(PipeAssemblyUI& piece) const {
    piece.SetAlpha(START_ALPHA);
    piece.StartFadeTo(1);
    const auto round = [](int cells, float share) {
        return common::RoundToInt(static_cast<float>(cells) * share);
    };
    Cell cell{round(width, 0.5f), round(height, 0.5f)};
    if (PlayerCount() == 2) {
        const bool portrait = IsPortrait();
        const Cell a = portrait ? Cell{round(width, 0.5f), round(height, 0.25f)}
                                : Cell{round(width, 0.25f), round(height, 0.5f)};
        const Cell b = portrait ? Cell{round(width, 0.5f), round(height, 0.75f)}
                                : Cell{round(width, 0.75f), round(height, 0.5f)};
        // Player indexes are 0 and 1 here, so 1 minus the index is the other player. The new piece
        // takes the start cell further from the other's piece; with no other piece, or at equal
        // distances, it takes a.
        const PipeAssemblyUI* other = GetPlayerPipeAssembly(1 - piece.PlayerIndex);
        const bool otherNearerToA =
            other && Distance2(other->GetNode().LocalPosition(), GetLocalPositionOfCell(a)) <
                         Distance2(other->GetNode().LocalPosition(), GetLocalPositionOfCell(b));
        cell = otherNearerToA ? b : a;
    }
    piece.GetNode().SetLocalPosition(GetLocalPositionOfCell(cell));
}

// Shadow nodes are reused from frame to frame. The index runs on across all pieces, so each shadow
// cell gets a node of its own.
void TableUI::RefreshShadows() {
    size_t index = 0;
    const engine::Node& folder = *PipeAssemblyFolder;
    for (size_t i = 0; i < folder.ChildCount(); ++i) {
        const engine::Node& child = *folder.Child(i);
        const PipeAssemblyUI* piece = PieceOf(child);
        if (!piece || !IsShown(*piece)) continue;
        const Cell anchor = GetCellAtScreenPosition(child.Position());
        // The model judges by its own copy of the turn, so the turn is passed on before it is
        // asked for the refused cells.
        MirrorTurn(*piece);
        piece->GetShadowCells(shadowCells);
        // The list is shared by all pieces, so this piece's shadows must be marked before the next
        // piece is asked about.
        model.FindRefusedCells(piece->PlayerIndex, anchor, refusedCells);
        for (const Cell c : shadowCells) {
            engine::Image& shadow = GetOrCreateShadow(index++);
            shadow.GetNode().SetActive(true);
            MarkShadow(shadow, piece->PlayerIndex);
            // Shadow cells are offsets: anchor (4, 3) and offset (1, 0) mark cell (5, 3).
            AlignNodeToCell(shadow, anchor + c);
            MarkIfRefused(shadow, anchor + c);
        }
    }
    engine::Node& shadows = *ShadowFolder;
    // Hides what an earlier frame used beyond this one's need: of 7 nodes with 4 in use, those at
    // 4 to 6 go off.
    for (; index < shadows.ChildCount(); ++index)
        shadows.Child(index)->SetActive(false);
}

// Set anew for each use, because a reused node may have served the other player before. A mark
// without a sprite of its own takes the common one but keeps its colour.
void TableUI::MarkShadow(engine::Image& shadow, int playerIndex) const {
    const pieces::PlayerMark* mark =
        PlayerCount() == 2 ? &PlayerMarks[static_cast<size_t>(playerIndex) % PlayerMarks.size()] : nullptr;
    shadow.SetSprite(mark && !mark->Shadow.empty() ? mark->Shadow : ShadowSprite);
    shadow.SetColor(mark ? mark->ShadowColor : SHADOW_COLOR);
}

void TableUI::MirrorTurn(const PipeAssemblyUI& piece) {
    if (model.PieceOf(piece.PlayerIndex)) model.SetPieceTurn(piece.PlayerIndex, piece.QuarterTurn());
}

// Nodes are added only at the end, so an index is also the node's place in the folder. An index
// that would leave a gap throws.
engine::Image& TableUI::GetOrCreateShadow(size_t index) {
    engine::Node& folder = *ShadowFolder;
    if (index < folder.ChildCount()) return *folder.Child(index)->GetComponent<engine::Image>();
    if (index > folder.ChildCount()) throw std::runtime_error("ERROR-7196");
    engine::Image* shadow = CreateNodeWith<engine::Image>("Shadow", folder, CellSize);
    shadow->SetSprite(ShadowSprite);
    shadow->SetColor(SHADOW_COLOR);
    // Keeps the shadow from catching pointer input.
    shadow->SetRaycastTarget(false);
    return *shadow;
}

} // namespace table
