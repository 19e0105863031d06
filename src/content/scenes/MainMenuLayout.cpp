#include "content/scenes/MainMenuLayout.h"

#include "app/LongClickDetector.h"
#include "content/scenes/UiKit.h"
#include "content/texts/Links.h"
#include "effects/BlinkingColorsAnimation.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RoundedPanel.h"
#include "flow/LoopLogo.h"
#include "flow/MainMenu.h"
#include "i18n/SpriteSelector.h"

#include <algorithm>

namespace content {

using namespace layout;
using engine::RoundedPanel;

namespace {

// The two groups; each fits the 1080 x 1920 reference screen's width, both its height.
constexpr Vec2 HEAD{1000, 900}, BUTTONS{1000, 940};
// The logo's frame in the head group, from the group's centre; the logo itself lies on the window,
// unscaled (a piece measures itself in canvas units), over the frame.
constexpr Vec2 LOGO_FRAME_AT{0, -HEAD.y / 2 + 330}, LOGO_FRAME{HEAD.x - 40, 640}, LOGO{860, 560};
constexpr float ROUND_BUTTON = 150, HALO = 44, ROUND_STEP = 235;

// Puts the title and the buttons one above the other while the window is higher than wide, side
// by side otherwise, as large as the window leaves room for (a landscape screen has plenty).
class MainMenuArranger : public common::CommonComponent {
public:
    static constexpr float GAP = 80, MARGIN = 60, LARGEST = 1.4f;

    MainMenuArranger(Node& head_, Node& logo_, Node& buttons_)
        : head(head_), logo(logo_), buttons(buttons_) {}

protected:
    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }

private:
    void Arrange() {
        const Vec2 size = GetNode().Size();
        if (size == arrangedFor) return;
        arrangedFor = size;
        const Vec2 room = size - Vec2{2 * MARGIN, 2 * MARGIN};
        if (size.x < size.y) {
            const float scale = std::min({1.0f, room.x / HEAD.x, room.y / (HEAD.y + BUTTONS.y)});
            Place(scale, {0, BUTTONS.y / 2 * scale}, {0, -HEAD.y / 2 * scale});
        } else {
            const float scale = std::min(
                {LARGEST, room.x / (HEAD.x + BUTTONS.x + GAP), room.y / std::max(HEAD.y, BUTTONS.y)});
            Place(scale, {-(BUTTONS.x + GAP) / 2 * scale, 0}, {(HEAD.x + GAP) / 2 * scale, 0});
        }
    }
    void Place(float scale, Vec2 headAt, Vec2 buttonsAt) {
        head.SetLocalScale(scale);
        head.SetAnchoredPosition(headAt);
        buttons.SetLocalScale(scale);
        buttons.SetAnchoredPosition(buttonsAt);
        logo.SetAnchoredPosition(headAt + LOGO_FRAME_AT * scale);
        logo.SetSizeDelta(LOGO * scale);
    }

    Node& head;
    Node& logo;
    Node& buttons;
    Vec2 arrangedFor{-1, -1};
};

// A halo behind a round button, blinking when the menu invites the press.
effects::BlinkingColorsAnimation* AddHalo(Node& parent, Vec2 at) {
    Node* node =
        ui::Place(parent, "BlinkingColorsAnimation", ui::TOP, at, {ROUND_BUTTON + HALO, ROUND_BUTTON + HALO});
    node->AddComponent<RoundedPanel>()->Radius = (ROUND_BUTTON + HALO) / 2;
    auto* halo = node->AddComponent<effects::BlinkingColorsAnimation>();
    // Each time the menu comes up, a few rounds to catch the eye (2.7 s), then lit and still: a
    // menu left open costs nothing.
    halo->Rounds = 3;
    return halo;
}

} // namespace

flow::MainMenu* BuildMainMenu(Node& canvas) {
    Node* window = ui::AddWindowNode(canvas, "MainMenu");
    ui::AddScreenBackground(*window);
    Node* head = ui::Place(*window, "Head", ui::CENTRE, {0, 0}, HEAD);
    Node* logo = ui::Place(*window, "LoopLogo", ui::CENTRE, {0, 0}, LOGO);
    Node* buttons = ui::Place(*window, "Buttons", ui::CENTRE, {0, 0}, BUTTONS);
    window->AddComponent<MainMenuArranger>(*head, *logo, *buttons);

    flow::MainMenuParts parts;
    // The title: its text is the game's name in the current language; a long press on it flips
    // debug mode on development devices.
    Node* title = ui::Place(*head, "AppName", ui::TOP, {0, -120}, {HEAD.x, 240});
    parts.AppNameText = ui::AddLabel(*title, 170, Source::PrimaryColorI);
    ui::SetFace(*parts.AppNameText, ui::Face::Display);
    parts.AppNameText->SetRaycastTarget(true);
    auto* titleButton = title->AddComponent<engine::Button>();
    auto* longClick = title->AddComponent<app::LongClickDetector>();

    // The logo: a loop of pipes 12 x 8 cells large at most, drawn in a station's own colours.
    ui::AddPanel(*ui::Place(*head, "LogoFrame", ui::CENTRE, LOGO_FRAME_AT, LOGO_FRAME),
                 Source::ButtonBackgroundColor, ui::PANEL_RADIUS);
    parts.LoopLogo = logo->AddComponent<flow::LoopLogo>();
    parts.LoopLogo->SampleStation =
        pieces::PieceColors{{0.85f, 0.88f, 0.95f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.2f, 0.65f, 1, 1}};

    // The players: the way into the game.
    ui::ButtonLook big;
    big.fontSize = 64;
    big.icon = "art/ui/IconOnePlayer.svg";
    engine::Button* onePlayer =
        ui::AddButton(*buttons, "ButtonOnePlayer", ui::TOP, {0, -95}, {760, 170}, t::MENU_ONE_PLAYER, big);
    big.icon = "art/ui/IconTwoPlayers.svg";
    engine::Button* twoPlayers =
        ui::AddButton(*buttons, "ButtonTwoPlayers", ui::TOP, {0, -305}, {760, 170}, t::MENU_TWO_PLAYERS, big);

    // The language: the flag of the one spoken now, switched by a press.
    ui::ButtonLook quiet{Source::BackgroundColorI, Source::PrimaryColorI, 48, nullptr};
    engine::Button* language =
        ui::AddButton(*buttons, "ButtonLanguage", ui::TOP, {0, -495}, {520, 130}, t::MENU_LANGUAGE, quiet);
    Node* flag = ui::Place(language->GetNode(), "Flag", {0, 0.5f}, {80, 0}, {96, 64});
    auto* flagImage = flag->AddComponent<engine::Image>();
    flagImage->SetPreserveAspect(true);
    parts.LanguageFlagTranslatedSpriteSelector = flag->AddComponent<i18n::TranslatedSpriteSelector>();
    parts.LanguageFlagTranslatedSpriteSelector->SpriteList = {"art/ui/FlagHu.svg", "art/ui/FlagEn.svg"};

    // The ways out, round buttons in a row, each with its name under it.
    struct Way {
        const char* name;
        const char* icon;
        const t::Translations* caption;
        void (flow::MainMenu::*clicked)();
    };
    const Way ways[] = {
        {"ButtonRateApp", "art/ui/IconRate.svg", &t::MENU_RATE, &flow::MainMenu::ButtonRateApp_Clicked},
        {"ButtonShareApp", "art/ui/IconShare.svg", &t::MENU_SHARE, &flow::MainMenu::ButtonShareApp_Clicked},
        {"ButtonAbout", "art/ui/IconInfo.svg", &t::START_ABOUT, &flow::MainMenu::ButtonAbout_Clicked},
        {"ButtonMoreGames", "art/ui/IconMoreGames.svg", &t::MENU_MORE_GAMES,
         &flow::MainMenu::ButtonMoreGames_Clicked},
    };
    constexpr float ROW = -715;
    std::vector<engine::Button*> wayButtons;
    for (size_t i = 0; i < std::size(ways); ++i) {
        const Vec2 at{(static_cast<float>(i) - 1.5f) * ROUND_STEP, ROW};
        if (i == 0) parts.ButtonRateAppBlinkingColorsAnimation = AddHalo(*buttons, at);
        if (i == 1) parts.ButtonShareAppBlinkingColorsAnimation = AddHalo(*buttons, at);
        wayButtons.push_back(
            ui::AddIconButton(*buttons, ways[i].name, ui::TOP, at, ROUND_BUTTON, ways[i].icon));
        Node* caption =
            ui::Place(*buttons, "Caption", ui::TOP, at + Vec2{0, -ROUND_BUTTON / 2 - 50}, {ROUND_STEP, 60});
        ui::Translate(*ui::AddLabel(*caption, ui::NOTE_SIZE, Source::PrimaryColorI), *ways[i].caption);
    }

    parts.DevelopmentDeviceIdentifiers = {std::begin(links::DEVELOPMENT_DEVICES),
                                          std::end(links::DEVELOPMENT_DEVICES)};
    auto* menu = window->AddComponent<flow::MainMenu>(std::move(parts));
    titleButton->OnClick.Add(menu, [menu] { menu->ButtonAppName_Clicked(); });
    longClick->OnLongClicked.Add(menu, [menu] { menu->ButtonAppName_OnLongClicked(); });
    onePlayer->OnClick.Add(menu, [menu] { menu->ButtonPlayerCountXXX_Clicked(1); });
    twoPlayers->OnClick.Add(menu, [menu] { menu->ButtonPlayerCountXXX_Clicked(2); });
    language->OnClick.Add(menu, [menu] { menu->ButtonLanguage_Clicked(); });
    for (size_t i = 0; i < wayButtons.size(); ++i)
        wayButtons[i]->OnClick.Add(menu, [menu, action = ways[i].clicked] { (menu->*action)(); });
    return menu;
}

} // namespace content
