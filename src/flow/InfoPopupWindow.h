#pragma once
// InfoPopupWindow: the first time a player meets something new on the table (a special piece,
// bricks, the mini shop, a kind of cell bonus) the game stops and this popup explains it, with a
// title, a text and a live preview of the thing. Each explanation is shown once per player, ever:
// the shown flags are in the settings record and reach the file with its next save.
//
// While it is open the play screen is paused, and its time bar was refilled when it opened, so the
// reading costs nothing; closing it re-shows the play screen, which runs on.

#include "app/EscHandlerWindow.h"
#include "engine/core/Math.h"
#include "i18n/Trans.h"
#include "pieces/PipeAssemblyTypes.h"

#include <deque>
#include <functional>

namespace engine {
class Label;
}
namespace table {
class CellBonusUI;
class MiniShop;
} // namespace table

namespace flow {

class GameWindow;

// What the scene sets up for the popup.
struct InfoPopupParts {
    engine::Ref<engine::Label> Title, Description;
    engine::Ref<engine::Node> PreviewContainer; // the preview is fitted into it
};

class InfoPopupWindow : public app::EscHandlerWindow, public InfoPopupParts {
public:
    // Preview pieces are made at the table's usual cell size, then fitted.
    static constexpr engine::Vec2 PREVIEW_CELL_SIZE{222, 222};

    explicit InfoPopupWindow(InfoPopupParts parts) : InfoPopupParts(std::move(parts)) {}

    // The play screen it lies over; it sets itself here when it is created.
    engine::Ref<flow::GameWindow> GameWindow;

    // Explains a special piece, the brick or an overwriter the first time one comes.
    void ShowPopupFor(pieces::PipeAssemblyTypes assType);
    // Explains the mini shop the first time it is open and buys.
    void ShowPopupFor(const table::MiniShop& miniShop);
    // Explains a kind of cell bonus the first time one is born.
    void ShowPopupFor(const table::CellBonusUI& cellBonus);

    // The popup is shown only through ShowPopupFor: these fail with "ERROR-4103" and "ERROR-4102".
    void Show(app::EscHandlerWindow* callerWindow) override;
    void ShowPopup(app::EscHandlerWindow* callerWindow) override;
    using EscHandlerWindow::Show;
    using EscHandlerWindow::ShowPopup;
    // The window stack's close (the play screen runs on), then the preview goes.
    void Close() override;

    // The preview on show; empty while the popup is closed.
    engine::Node* Preview() const { return preview.Get(); }

protected:
    void Awake() override;

private:
    using PreviewFactory = std::function<engine::Node*(engine::Node& under)>;
    struct Explanation {
        i18n::Trans::InfoPopupTexts key;
        PreviewFactory createPreview;
    };
    // The common part of every explanation, once its flag is set. The preview is made only once
    // the text has been found good. While one is open the next waits for its close: two things
    // met at once (a station's bricks and its coins) are both explained.
    void ShowPopupWith(i18n::Trans::InfoPopupTexts key, PreviewFactory createPreview);
    void FitPreview(engine::Node& newPreview);
    void DestroyPreview();

    engine::Ref<engine::Node> preview;
    std::deque<Explanation> waiting;
};

} // namespace flow
