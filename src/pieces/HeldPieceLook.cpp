#include "pieces/HeldPieceLook.h"

#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeUI.h"

#include <cmath>
#include <numbers>

namespace pieces {

using engine::Image;
using engine::Node;
using engine::Vec2;

namespace {
// A vector of the table turned into the frame of a piece turned by `degrees` counter-clockwise.
Vec2 IntoPiece(Vec2 v, float degrees) {
    const float a = -degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A folder laid over `like` exactly, so what it holds sits where the cells of `like` sit.
Node* AddFolderLike(Node& parent, const Node& like, std::string name) {
    Node* folder = parent.AddChild(std::move(name));
    folder->SetAnchors(like.AnchorMin(), like.AnchorMax());
    folder->SetPivot(like.Pivot());
    folder->SetSizeDelta(like.SizeDelta());
    return folder;
}

// The folder's image number `index`, made when missing; shown.
Image& ShownImage(Node& folder, size_t index, Vec2 size) {
    if (index == folder.ChildCount()) {
        Image* made = common::CommonComponent::CreateNodeWith<Image>("Part", folder, size);
        made->SetRaycastTarget(false);
    }
    Node& node = *folder.Child(index);
    node.SetActive(true);
    return *node.GetComponent<Image>();
}

void HideFrom(Node& folder, size_t index) {
    for (; index < folder.ChildCount(); ++index)
        folder.Child(index)->SetActive(false);
}
} // namespace

void HeldPiecesLook::Update() {
    const Node& folder = GetNode();
    for (size_t i = 0; i < folder.ChildCount(); ++i) {
        Node& child = *folder.Child(i);
        PipeAssemblyUI* piece = child.GetComponent<PipeAssemblyUI>();
        if (!piece || child.GetComponent<HeldPieceLook>()) continue;
        // Dressed at once, so a new piece never shows a frame of water.
        child.AddComponent<HeldPieceLook>()->Build(*piece, *this);
    }
}

void HeldPieceLook::Build(PipeAssemblyUI& held, HeldPiecesLook& look) {
    piece = &held;
    Look = &look;
    Node& node = GetNode();
    const Node& cells = *held.PipeFolder;
    // Beneath the cells in this order: the shadow first, the rim over it.
    Rim = AddFolderLike(node, cells, "Rim");
    Rim->SetAsFirstSibling();
    LiftShadow = AddFolderLike(node, cells, "LiftShadow");
    LiftShadow->SetAsFirstSibling();
    Badge = CreateNodeWith<Image>("PlayerBadge", node, held.cellSize * HeldPiecesLook::BADGE_SHARE);
    Badge->SetRaycastTarget(false);
    Refresh();
}

void HeldPieceLook::Refresh() {
    if (!piece || !Look) return;
    const PipeAssemblyUI& held = *piece;
    const HeldPiecesLook& look = *Look;
    const PlayerMark& mark = look.Marks[static_cast<size_t>(held.PlayerIndex) % look.Marks.size()];
    const Node& cells = *held.PipeFolder;
    const float alpha = held.Alpha(), angle = held.Angle();
    const Vec2 lift = IntoPiece(Vec2{1, -1} * HeldPiecesLook::LIFT_UNITS / 100, angle).Scaled(held.cellSize);
    for (Node* folder : {LiftShadow.Get(), Rim.Get()})
        folder->SetLocalPosition(cells.LocalPosition());

    size_t shown = 0;
    for (size_t i = 0; i < cells.ChildCount(); ++i) {
        PipeUI* pipe = cells.Child(i)->GetComponent<PipeUI>();
        if (!pipe || !cells.Child(i)->ActiveSelf()) continue;
        if (IsPipe(pipe->Type()) && pipe->GetWaterFillAmount() > 0) pipe->SetWaterFillAmountToZero();
        const auto rim = look.Rims.find(pipe->Type());
        if (rim == look.Rims.end() || rim->second.empty()) continue;
        const Vec2 at = pipe->GetNode().LocalPosition();
        Image& shadow = ShownImage(*LiftShadow, shown, held.cellSize);
        shadow.SetSprite(rim->second);
        shadow.SetColor(engine::Color{0, 0, 0, HeldPiecesLook::LIFT_ALPHA * alpha});
        shadow.GetNode().SetLocalPosition(at + lift);
        Image& outline = ShownImage(*Rim, shown, held.cellSize);
        outline.SetSprite(rim->second);
        outline.SetColor(mark.Color.WithAlpha(mark.Color.a * alpha));
        outline.GetNode().SetLocalPosition(at);
        ++shown;
    }
    HideFrom(*LiftShadow, shown);
    HideFrom(*Rim, shown);

    // Upright in the upper-left quarter of the axis cell, whichever way the piece is turned.
    const bool badge = look.ShowsBadges && look.ShowsBadges() && !mark.Badge.empty();
    Badge->GetNode().SetActive(badge);
    if (!badge) return;
    Badge->SetSprite(mark.Badge);
    Badge->SetColor(mark.Color.WithAlpha(mark.Color.a * alpha));
    const Vec2 corner = IntoPiece(Vec2{-1, 1} * HeldPiecesLook::BADGE_AT, angle).Scaled(held.cellSize);
    Badge->GetNode().SetLocalPosition(cells.LocalPosition() + corner);
    Badge->GetNode().SetLocalRotationZ(-angle);
    if (Badge->GetNode().SiblingIndex() + 1 != GetNode().ChildCount()) Badge->GetNode().SetAsLastSibling();
}

} // namespace pieces
