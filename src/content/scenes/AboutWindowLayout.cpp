/*
 * Builds the window with the app's name, logo, version, description and link buttons, and wires it
 * to app::AboutWindow. The contents form two groups inside a scrolling viewport, and AboutArranger
 * places them below or beside each other as the view's shape changes. The labels come first
 * because the window component takes them in its parts; the buttons and the news link come after
 * it because their handlers call it. The header is added last, over the viewport.
 */
#include "app/AboutWindow.h"
#include "app/LinkOpener.h"
#include "app/ParentalControlPopupWindow.h"
#include "app/ProgramGlobal.h"
#include "common/CommonComponent.h"
#include "content/scenes/ShellWindows.h"
#include "content/scenes/UiKit.h"
#include "content/texts/Links.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "i18n/TranslatedText.h"

#include <algorithm>
#include <optional>

namespace content {

using namespace layout;

namespace {

constexpr float HEADER_HEIGHT = 170;
constexpr float COLUMN = 900;
// The two groups of the column: the name with its logo and description, the buttons with the news
// line. One above the other on a portrait screen, side by side on a landscape one (which has the
// width for both but not the height for the column).
constexpr Vec2 HEAD{COLUMN, 720}, WAYS{COLUMN, 840};
constexpr float GAP = 20, SIDE_GAP = 60;

// Sits on the scrolled content node and moves the two groups when the view turns between portrait
// and landscape. It also sets the content's height, which has to cover both groups.
class AboutArranger : public common::CommonComponent {
public:
    AboutArranger(Node& head_, Node& ways_) : head(head_), ways(ways_) {}

protected:
    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }

private:
    void Arrange() {
        // The parent is the viewport, already without the header, so a window of 1080 × 1200
        // leaves 1080 × 1030 and counts as landscape. A square view counts as portrait.
        const Vec2 view = GetNode().Parent()->Size();
        const bool sideBySide = view.x > view.y;
        // Runs every frame but does work only when the shape flips; `arranged` is empty at first,
        // so the first call always goes through.
        if (arranged && sideBySide == *arranged) return;
        arranged = sideBySide;
        Node& content = GetNode();
        if (sideBySide) {
            // The taller group sets the height, here 840, and the shorter one is centred against
            // it: the head moves down by (840 - 720) / 2 = 60.
            const float height = std::max(HEAD.y, WAYS.y);
            content.SetSizeDelta({0, height});
            // The centres lie 480 to either side of the middle; with groups 900 wide this leaves
            // the 60 of SIDE_GAP between them.
            head.SetAnchoredPosition({-(COLUMN + SIDE_GAP) / 2, -(height - HEAD.y) / 2});
            ways.SetAnchoredPosition({(COLUMN + SIDE_GAP) / 2, -(height - WAYS.y) / 2});
        } else {
            // One above the other, the content is 720 + 20 + 840 = 1580 high and the second group
            // starts 740 below the top.
            content.SetSizeDelta({0, HEAD.y + GAP + WAYS.y});
            head.SetAnchoredPosition({0, 0});
            ways.SetAnchoredPosition({0, -HEAD.y - GAP});
        }
    }

    // Plain references: both groups are children of the node this component sits on and must not
    // be removed on their own.
    Node& head;
    Node& ways;
    std::optional<bool> arranged;
};

} // namespace

app::AboutWindow* BuildAboutWindow(Node& canvas, engine::device::Device& device,
                                   app::ParentalControlPopupWindow* gate) {
    Node* window = ui::AddWindowNode(canvas, "AboutWindow");
    ui::AddScreenBackground(*window);

    // The scrolling part under the header: a column as wide as the reference screen.
    Node* viewport = window->AddChild("Viewport");
    viewport->Stretch();
    // Makes the stretched viewport 170 shorter; moving it down by half of that puts the whole cut
    // at the top, under the header.
    viewport->SetSizeDelta({0, -HEADER_HEIGHT});
    viewport->SetAnchoredPosition({0, -HEADER_HEIGHT / 2});
    // An invisible image that can be hit, so that a drag starting between the buttons still lands
    // on the viewport.
    auto* catcher = viewport->AddComponent<engine::RawImage>();
    catcher->SetColor(engine::Color::Clear());
    catcher->SetRaycastTarget(true);
    viewport->AddComponent<engine::RectMask>();
    // From the top of the viewport, as high as its groups: the reference screen's height leaves
    // room for all of it, so it only scrolls if the texts grow.
    Node* content = viewport->AddChild("Content");
    // As wide as the viewport and hung from its top edge, so extra height grows downwards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    Node* head = ui::Place(*content, "Head", ui::TOP, {0, 0}, HEAD);
    // The arranger's offsets count from the top edge of each group, so both need the pivot there.
    head->SetPivot({0.5f, 1});
    Node* waysGroup = ui::Place(*content, "Ways", ui::TOP, {0, 0}, WAYS);
    waysGroup->SetPivot({0.5f, 1});
    content->AddComponent<AboutArranger>(*head, *waysGroup);

    Node* logo = ui::Place(*head, "Logo", ui::TOP, {0, -170}, {280, 280});
    auto* logoImage = logo->AddComponent<engine::Image>();
    logoImage->SetSprite("art/Logo.svg");
    Node* name = ui::Place(*head, "AppName", ui::TOP, {0, -390}, {COLUMN, 150});
    // Gets no text here; the label is handed to the window in its parts.
    engine::Label* appName = ui::AddLabel(*name, 110, Source::PrimaryColorI);
    ui::SetFace(*appName, ui::Face::Display);
    Node* version = ui::Place(*head, "Version", ui::TOP, {0, -485}, {COLUMN, 56});
    i18n::TranslatedText* versionText =
        ui::Translate(*ui::AddLabel(*version, ui::NOTE_SIZE, Source::PopupBackgroundColor), t::ABOUT_VERSION);
    Node* description = ui::Place(*head, "Description", ui::TOP, {0, -605}, {COLUMN - 60, 170});
    ui::Translate(*ui::AddLabel(*description, ui::TEXT_SIZE, Source::PopupBackgroundColor),
                  t::ABOUT_DESCRIPTION);

    auto* about = window->AddComponent<app::AboutWindow>(
        app::AboutWindowParts{viewport->AddComponent<engine::ScrollView>(), appName, versionText, gate});
    about->ScrollView->SetContent(content);
    about->ScrollView->SetHorizontal(false);

    // One row of the button list; `clicked` is the window's method to call.
    struct Way {
        const char* name;
        const t::Translations* caption;
        const char* icon;
        void (app::AboutWindow::*clicked)();
    };
    const Way ways[] = {
        {"ButtonShareApp", &t::ABOUT_SHARE, "art/IconShare.svg", &app::AboutWindow::ButtonShareApp_Clicked},
        {"ButtonRateApp", &t::ABOUT_RATE, "art/IconStar.svg", &app::AboutWindow::ButtonRateApp_Clicked},
        {"ButtonEmail", &t::ABOUT_EMAIL, "art/IconMail.svg", &app::AboutWindow::ButtonEmail_Clicked},
        {"ButtonWeb", &t::ABOUT_WEB, "art/IconGlobe.svg", &app::AboutWindow::ButtonWeb_Clicked},
        {"ButtonDeveloper", &t::ABOUT_DEVELOPER, "art/IconGames.svg",
         &app::AboutWindow::ButtonDeveloper_Clicked},
    };
    float y = -60;
    for (const Way& way : ways) {
        ui::ButtonLook look;
        look.icon = way.icon;
        engine::Button* button =
            ui::AddButton(*waysGroup, way.name, ui::TOP, {0, y}, {760, 124}, *way.caption, look);
        // The method pointer is copied into the handler because `ways` is gone once this function
        // returns.
        button->OnClick.Add(about, [about, clicked = way.clicked] { (about->*clicked)(); });
        // A step of 150 leaves 26 between buttons 124 high. After five of them y is -810, and the
        // news line goes 30 above that, at -780.
        y -= 150;
    }

    // A line with a link to the web page; like the buttons, it goes through the gate.
    Node* news = ui::Place(*waysGroup, "News", ui::TOP, {0, y + 30}, {COLUMN, 60});
    engine::Label* newsLabel = ui::AddLabel(*news, ui::NOTE_SIZE, Source::PopupBackgroundColor);
    // The address goes in twice, as the link's target and as its visible text. As a parameter it
    // can stand wherever each translation needs it.
    ui::Translate(*newsLabel, t::ABOUT_NEWS)
        ->SetStringFormatParameters({std::string("<color=#FF8AE2><link=") + links::WEB_URL + ">" +
                                     links::WEB_URL + "</link></color>"});
    auto* opener = news->AddComponent<app::LinkOpener>(device);
    // The inner handler keeps its own copy of the address, since the reference it came by need not
    // outlive this call. The device is held by reference and has to outlive the window.
    opener->Open = [about, &device](const std::string& url) {
        about->RunBehindGate([&device, url] { device.OpenURL(url); });
    };

    // The header stays on top of the scrolling column.
    Node* header = window->AddChild("Header");
    header->SetAnchors({0, 1}, {1, 1});
    header->SetPivot({0.5f, 1});
    // The same height that was cut from the viewport, so the bar's lower edge meets the column's
    // upper one.
    header->SetSizeDelta({0, HEADER_HEIGHT});
    auto* bar = header->AddComponent<engine::RawImage>();
    bar->SetColor(ui::SkinColor(Source::ButtonBackgroundColor));
    bar->SetRaycastTarget(true);
    Node* title = ui::Place(*header, "Title", ui::CENTRE, {0, 0}, {700, 100});
    ui::Translate(*ui::AddTitle(*title, Source::PrimaryColorI), t::ABOUT_TITLE);
    ui::AddIconButton(*header, "ButtonBack", {0, 0.5f}, {90, 0}, 100, "art/IconBack.svg")
        ->OnClick.Add(about, [about] { about->Close(); });
    return about;
}

} // namespace content
