/*
 * Keeps a badge beside the piece of each player who has a pad, and hides it while that player has
 * no piece or the tutorial runs.
 */
#include "controls/PadBadges.h"

#include "engine/core/Scene.h"
#include "pieces/PipeAssemblyUI.h"
#include "table/TableUI.h"

namespace controls {

void PadBadges::Awake() {
    EnsureNotNull(Table);
    EnsureNotNullEach(Badges);
}

void PadBadges::Update() {
    if (!Table) return;
    const auto played = KeyControls::PlayersWithPads(GetScene().Input(), table::TableUI::PlayerCount());
    for (size_t player = 0; player < Badges.size(); ++player) {
        engine::Node* badge = Badges[player].Get();
        if (!badge) continue;
        const pieces::PipeAssemblyUI* piece =
            Table->IsTutorialMode ? nullptr : Table->GetPlayerPipeAssembly(static_cast<int>(player));
        const bool shown = played[player] && piece;
        badge->SetActive(shown);
        if (!shown) continue;
        // Starting again from the piece's position each frame keeps Offset from piling up; it must
        // be added second, or this line would overwrite it.
        badge->SetPosition(piece->GetNode().Position());
        badge->SetAnchoredPosition(badge->AnchoredPosition() + Offset);
    }
}

} // namespace controls
