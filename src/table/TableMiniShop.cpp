// TableUI: the mini shop in the header. The shop changes and shows its articles itself; the
// table sets it up for each station, steps it, closes it at the end of a game, and carries out
// a purchase: the price comes off the score and the buyer gets a life or a piece.

#include "table/MiniShop.h"
#include "table/TableUI.h"

#include <stdexcept>

namespace table {

namespace {
// Squared screen distance of a player without a piece: farther than any piece on the screen.
constexpr float NO_PIECE_DISTANCE2 = 100000000;
} // namespace

void TableUI::InitMiniShop() {
    MiniShop->Init(station, ScoreFontAsset);
}

void TableUI::RefreshMiniShop() {
    MiniShop->Refresh();
}

void TableUI::CloseMiniShop() {
    MiniShop->SetInteractable(false);
}

bool TableUI::IsMiniShopOpenAndBuyableVisible() const {
    return MiniShop->IsOpenAndBuyableVisible();
}

void TableUI::MiniShop_ButtonBuy_Clicked(const Buyable& article) {
    if (!IsEnabled()) return;
    if (!model.CanBuy(article.Price)) {
        PlayOnce(MinishopFailedAudio);
        return;
    }
    if (!article.IsLife && !article.IsPipeAssembly) throw std::runtime_error("ERROR-2680");
    const engine::Node& shop = MiniShop->GetNode();
    const int player = GetPlayerNearerTo(shop.Position());
    model.Buy(article.Price, article.IsLife ? std::nullopt : std::optional(article.PipeAssemblyType), player);
    if (article.IsLife) {
        const float shopHeight = shop.Size().y * shop.LossyScale().y;
        ShowLifeGained(shop.Position() - engine::Vec2{0, 2 * shopHeight});
    } else {
        DestroyShownPipeAssembly(player);
        ShowPipeAssembly(*model.PieceOf(player));
        ShowInfoPopupFor(article.PipeAssemblyType);
    }
    ShowScore();
    StopScoreAnimation();
    ShowTimeLeft(false); // refilled
    PlayOnce(MinishopBuyAudio);
}

// The player whose piece lies nearer the point (player 1 on a tie); player 0 when that player
// holds no piece.
int TableUI::GetPlayerNearerTo(engine::Vec2 screenPosition) const {
    const auto distance2 = [&](int player) {
        const pieces::PipeAssemblyUI* piece = GetPlayerPipeAssembly(player);
        return piece ? (piece->GetNode().Position() - screenPosition).SqrMagnitude() : NO_PIECE_DISTANCE2;
    };
    const int nearer = distance2(0) < distance2(1) ? 0 : 1;
    return GetPlayerPipeAssembly(nearer) ? nearer : 0;
}

} // namespace table
