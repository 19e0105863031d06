// The first-time explanation popup: a title, the live preview of the thing explained, its text and
// a button to go on playing. The panel fits the smallest canvas (1080 x about 1800 units) in
// either orientation; the longest text (Hungarian, about 120 letters) takes four of its six lines.

#include "content/scenes/PlayScreen.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/InfoPopupWindow.h"

namespace content {

using namespace layout;

flow::InfoPopupWindow* BuildInfoPopupWindow(Node& canvas) {
    constexpr Vec2 PANEL{900, 1240};
    Node* window = ui::AddWindowNode(canvas, "InfoPopupWindow");
    ui::AddBackdrop(*window);
    Node* panel = ui::AddPopupPanel(*window, PANEL);
    flow::InfoPopupParts parts;
    Node* title = ui::Place(*panel, "Title", ui::TOP, {0, -95}, {800, 110});
    parts.Title = ui::AddTitle(*title, Source::PrimaryColorI);
    parts.PreviewContainer = ui::Place(*panel, "PreviewContainer", ui::TOP, {0, -425}, {520, 480});
    Node* description = ui::Place(*panel, "Description", ui::TOP, {0, -835}, {800, 300});
    parts.Description = ui::AddLabel(*description, ui::TEXT_SIZE, Source::PrimaryColorI);
    engine::Button* close = ui::AddButton(*panel, "ButtonClose", ui::BOTTOM, {0, 110}, {420, 124},
                                          t::INFO_POPUP_CLOSE, ui::ButtonLook{});
    auto* popup = window->AddComponent<flow::InfoPopupWindow>(std::move(parts));
    close->OnClick.Add(popup, [popup] { popup->Close(); });
    window->SetActive(false);
    return popup;
}

} // namespace content
