/*
 * Explains a piece, cell bonus or shop the first time it turns up, pausing the game under a popup
 * with a title, a text and a preview. Each ShowPopupFor turns its subject into a flag in the
 * shared settings, a text key and a factory that builds the preview, and stops if the flag is
 * already set. ShowPopupWith opens the popup, or queues the request while another explanation is
 * on screen. Close then takes the queue in order, one explanation per closing.
 */
#include "flow/InfoPopupWindow.h"

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "flow/GameWindow.h"
#include "flow/Station.h"
#include "persistence/Settings.h"
#include "pieces/PipeAssemblyGenerator.h"
#include "table/CellBonusUI.h"
#include "table/MiniShop.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace flow {

namespace {

using Key = i18n::Trans::InfoPopupTexts;
using Flag = bool persistence::InfoPopupSettings::*;
using pieces::PipeAssemblyTypes;

// What a piece type is explained with: its flag, its text and the piece shown.
struct PieceTopic {
    Flag flag;
    Key key;
    PipeAssemblyTypes previewType;
};

// No value means that the type has no explanation, and the caller then shows nothing.
std::optional<PieceTopic> TopicOf(PipeAssemblyTypes type) {
    using S = persistence::InfoPopupSettings;
    switch (type) {
    case PipeAssemblyTypes::T01_Razor:
        return PieceTopic{&S::Razor, Key::Razor, type};
    case PipeAssemblyTypes::T02_Recycler:
        return PieceTopic{&S::Recycler, Key::Recycler, type};
    case PipeAssemblyTypes::T32_Brick1:
        return PieceTopic{&S::Brick, Key::Brick, type};
    case PipeAssemblyTypes::T39_Bomb:
        return PieceTopic{&S::Bomb, Key::Bomb, type};
    default:
        // Every shape of red pipe shares one explanation.
        if (pieces::IsOverwriter(type))
            return PieceTopic{&S::Overwriter, Key::Overwriter, PipeAssemblyTypes::T34_OverwriterCurve1};
        return std::nullopt;
    }
}

// Both multipliers share one explanation.
std::pair<Flag, Key> TopicOf(table::CellBonusTypes type) {
    using S = persistence::InfoPopupSettings;
    switch (type) {
    case table::CellBonusTypes::Coin:
        return {&S::CellBonusCoin, Key::CellBonusCoin};
    case table::CellBonusTypes::Multiplier5:
    case table::CellBonusTypes::Multiplier10:
        return {&S::CellBonusMultiplier, Key::CellBonusMultiplier};
    // Any bonus type without a case of its own gets the life text.
    default:
        return {&S::CellBonusLife, Key::CellBonusLife};
    }
}

// Sets the flag and answers whether it was clear: whether the explanation is still due.
bool FirstTime(Flag flag) {
    // A reference into the settings, so the exchange marks the stored flag itself: a clear flag
    // gives true once, and each later call gives false.
    bool& shown = persistence::Settings::The().InfoPopupSettings.*flag;
    return !std::exchange(shown, true);
}

} // namespace

void InfoPopupWindow::Awake() {
    EnsureNotNull(Title, Description, PreviewContainer);
}

void InfoPopupWindow::Show(app::EscHandlerWindow*) {
    throw std::runtime_error("ERROR-4103");
}

void InfoPopupWindow::ShowPopup(app::EscHandlerWindow*) {
    throw std::runtime_error("ERROR-4102");
}

void InfoPopupWindow::ShowPopupFor(PipeAssemblyTypes assType) {
    const std::optional<PieceTopic> topic = TopicOf(assType);
    // The flag is set even if the popup only joins the queue, so the same topic cannot wait there
    // twice.
    if (!topic || !FirstTime(topic->flag)) return;
    // The factory may run long after this call returns, so it keeps its own copy of the type.
    ShowPopupWith(topic->key, [this, type = topic->previewType](engine::Node& under) -> engine::Node* {
        const pieces::PieceColors colors =
            GameWindow && GameWindow->Station ? GameWindow->Station->Colors() : pieces::PieceColors{};
        return &pieces::PipeAssemblyGenerator::Create(type, under, 0, colors, PREVIEW_CELL_SIZE)->GetNode();
    });
}

void InfoPopupWindow::ShowPopupFor(const table::MiniShop& miniShop) {
    // The order matters: a shop that is not interactable must not use up its only explanation.
    if (!miniShop.Interactable() || !FirstTime(&persistence::InfoPopupSettings::MiniShop)) return;
    // The shop is captured by reference and must still exist when a queued explanation opens.
    ShowPopupWith(Key::MiniShop, [&miniShop](engine::Node&) -> engine::Node* {
        table::MiniShop* clone = miniShop.CreateCloneForPreview();
        return clone ? &clone->GetNode() : nullptr;
    });
}

void InfoPopupWindow::ShowPopupFor(const table::CellBonusUI& cellBonus) {
    const auto [flag, key] = TopicOf(cellBonus.Type);
    if (!FirstTime(flag)) return;
    ShowPopupWith(key, [this, type = cellBonus.Type](engine::Node& under) -> engine::Node* {
        const std::string font = GameWindow && GameWindow->TableUI ? GameWindow->TableUI->ScoreFontAsset : "";
        return &table::CellBonusUI::CreatePreview(under, type, font)->GetNode();
    });
}

void InfoPopupWindow::ShowPopupWith(Key key, PreviewFactory createPreview) {
    if (IsShown()) {
        waiting.push_back({key, std::move(createPreview)});
        return;
    }
    flow::GameWindow* game = GameWindow.Get();
    EscHandlerWindow::ShowPopup(game, nullptr);
    if (game && game->TableUI) game->TableUI->IncreaseTimeLeftImmediatelly(true);
    // GameWindow::ReShow resumes the game when it is given this popup as the closed child.
    if (game) game->PauseGame();

    const std::string_view text = i18n::Trans::Get(key);
    // The text must hold exactly one bar: "Coin|Take it" has it at 4, so the title is characters 0
    // to 3 and the description starts at 5.
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos || text.find('|', bar + 1) != std::string_view::npos)
        throw std::runtime_error("ERROR-7159");
    if (Title) Title->SetText(std::string(text.substr(0, bar)));
    if (Description) Description->SetText(std::string(text.substr(bar + 1)));

    DestroyPreview();
    if (engine::Node* made = createPreview(GetNode())) FitPreview(*made);
}

void InfoPopupWindow::FitPreview(engine::Node& newPreview) {
    // Remembered before the container check, so that DestroyPreview finds it even without a
    // container.
    preview = &newPreview;
    if (!PreviewContainer) return;
    engine::Node& container = *PreviewContainer;
    newPreview.SetParent(&container);
    const engine::Vec2 box = container.Size(), size = newPreview.Size();
    // The smaller ratio keeps the whole preview inside: a 50 by 50 one in a 200 by 100 box gets
    // min(4, 2) = 2. The 0.1 floor prevents division by zero for an empty size.
    const float scale = std::min(box.x / std::max(size.x, 0.1f), box.y / std::max(size.y, 0.1f));
    newPreview.SetLocalScale(scale);
    // The preview's own rectangle, whatever its pivot, in the middle of the container's.
    newPreview.SetLocalPosition(container.LocalRect().Center() - newPreview.LocalRect().Center() * scale);
}

void InfoPopupWindow::Close() {
    // Must come before the queue is served: while IsShown holds, ShowPopupWith would only queue
    // the next explanation again.
    EscHandlerWindow::Close();
    DestroyPreview();
    if (waiting.empty()) return;
    Explanation next = std::move(waiting.front());
    waiting.pop_front();
    ShowPopupWith(next.key, std::move(next.createPreview));
}

void InfoPopupWindow::DestroyPreview() {
    if (engine::Node* old = preview.Get()) old->Destroy();
    preview = nullptr;
}

} // namespace flow
