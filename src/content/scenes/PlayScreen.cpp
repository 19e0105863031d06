#include "content/scenes/PlayScreen.h"

#include "app/DialogPopupWindow.h"
#include "app/FPSController.h"
#include "app/ProgramGlobal.h"
#include "content/developer/DebugTools.h"
#include "content/developer/ParameterView.h"
#include "content/scenes/PieceArt.h"
#include "content/scenes/TableHeader.h"
#include "content/scenes/TableScene.h"
#include "content/scenes/TableSideFollower.h"
#include "content/scenes/TutorialLayout.h"
#include "content/scenes/UiKit.h"
#include "controls/PadBadges.h"
#include "controls/RotateController.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RoundedPanel.h"
#include "flow/GameWindow.h"
#include "flow/InfoPopupWindow.h"
#include "flow/Tutorial.h"

#include <algorithm>
#include <array>

namespace content {

using engine::Node;

namespace {

// Two players' rings differ in their edges (solid, dotted) and in their tint, the player's mark.
constexpr const char* ROTATE_CIRCLE_SPRITES[] = {"art/ui/RotateCircle.svg", "art/ui/RotateCircle2.svg"};

template <class Controller>
Controller* AddRotateController(Node& window, std::string name, const char* sprite) {
    Node* node = window.AddChild(std::move(name));
    auto* image = node->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false); // the input handler reads the touches itself
    return node->AddComponent<Controller>();
}

// In a two-player game a side bar carries the badge of the player it turns for. The side chosen in
// the settings decides which player that is, and the bar learns it each frame.
class RotateBarBadge : public engine::Component {
public:
    engine::Ref<controls::RotateBar> Bar;
    engine::Ref<engine::Image> Badge;

protected:
    void Update() override {
        const bool shown = persistence::Settings::The().PlayerCount == 2;
        Badge->SetEnabled(shown);
        if (!shown) return;
        const pieces::PlayerMark& mark =
            PlayerMarks()[static_cast<size_t>(Bar->PlayerIndex) % PlayerMarks().size()];
        Badge->SetSprite(mark.Badge);
        Badge->SetColor(mark.Color);
    }
};

controls::RotateBar* AddRotateBar(Node& window, persistence::Settings::SideBarLocations location) {
    const bool left = location == persistence::Settings::SideBarLocations::Left;
    auto* bar = AddRotateController<controls::RotateBar>(window, left ? "RotateBarLeft" : "RotateBarRight",
                                                         "art/ui/RotateBar.svg");
    bar->Location = location;
    Node& node = bar->GetNode();
    node.SetAnchors({left ? 0.0f : 1.0f, 0}, {left ? 0.0f : 1.0f, 1});
    node.SetPivot({left ? 0.0f : 1.0f, 0.5f});
    node.SetSizeDelta({ROTATE_BAR_UNITS, 0});
    node.SetAnchoredPosition({0, 0});
    auto* image = node.GetComponent<engine::Image>();
    image->SetColor(image->GetColor().WithAlpha(ROTATE_BAR_ALPHA));
    // In the bar's outer part, clear of the table's frame that its inner part overlaps.
    constexpr float BADGE = ROTATE_BAR_UNITS * 0.55f, FROM_MIDDLE = ROTATE_BAR_UNITS * 0.18f;
    auto* badge =
        ui::Place(node, "PlayerBadge", ui::CENTRE, {left ? -FROM_MIDDLE : FROM_MIDDLE, 0}, {BADGE, BADGE})
            ->AddComponent<engine::Image>();
    badge->SetRaycastTarget(false); // the bar's own rectangle takes the turning touches
    badge->SetEnabled(false);       // until it knows its player: without a picture it would draw a square
    node.AddComponentWith<RotateBarBadge>([&](RotateBarBadge& follower) {
        follower.Bar = bar;
        follower.Badge = badge;
    });
    return bar;
}

// A dark disc with the controller in the player's ring colour, on the ring's upper right.
void AddPadBadges(Node& window, table::TableUI& table) {
    constexpr float BADGE = 84, ICON = 62; // diameters
    constexpr engine::Color DISC{0, 0, 0, 0.6f};
    constexpr float AT_RING = ROTATE_CIRCLE_UNITS / 2 * 0.7071f; // 45 degrees round the ring
    Node* folder = ui::Stretched(window, "PadBadges");
    std::array<engine::Ref<Node>, controls::KeyControls::MAX_PLAYERS> badges;
    for (size_t player = 0; player < badges.size(); ++player) {
        Node* badge =
            ui::Place(*folder, "PadBadge" + std::to_string(player), ui::CENTRE, {0, 0}, {BADGE, BADGE});
        auto* disc = badge->AddComponent<engine::RoundedPanel>();
        disc->Radius = BADGE / 2;
        disc->SetColor(DISC);
        auto* icon =
            ui::Place(*badge, "Icon", ui::CENTRE, {0, 0}, {ICON, ICON})->AddComponent<engine::Image>();
        icon->SetSprite("art/ui/IconPad.svg");
        icon->SetColor(PlayerMarks()[player].Color);
        disc->SetRaycastTarget(false); // the input handler reads the touches on the pieces itself
        icon->SetRaycastTarget(false);
        badge->SetActive(false);
        badges[player] = badge;
    }
    folder->AddComponentWith<controls::PadBadges>([&](controls::PadBadges& pads) {
        pads.Table = &table;
        pads.Badges = badges;
        pads.Offset = {AT_RING, AT_RING};
    });
}

} // namespace

flow::GameWindow* BuildGameWindow(Node& canvas, flow::InfoPopupWindow* info, app::DialogPopupWindow* pause,
                                  app::FPSController* fps, engine::device::FramePacing& pacing,
                                  const SoundCatalogue& sounds) {
    Node* window = ui::AddWindowNode(canvas, "GameWindow");
    ui::AddScreenBackground(*window);
    flow::GameWindowParts parts;
    parts.TableUI = BuildTableScene(*window, &sounds);

    TutorialSceneParts tutorialParts;
    tutorialParts.table = parts.TableUI.Get();
    std::vector<engine::Ref<controls::RotateController>> controllers;
    // The rings lie over the pieces but under what falls off the table and the scores flying from
    // it, so that a loop's score is never hidden by the next piece's ring.
    table::TableUI& table = *parts.TableUI;
    Node* rings = ui::Stretched(*table.TableContent, "RotateCircles");
    rings->SetSiblingIndex(table.FallingFolder->SiblingIndex());
    for (int player = 0; player < 2; ++player) {
        auto* circle = AddRotateController<controls::RotateCircle>(
            *rings, "RotateCircle" + std::to_string(player), ROTATE_CIRCLE_SPRITES[player]);
        circle->PlayerIndex = player;
        circle->GetNode().GetComponent<engine::Image>()->SetColor(
            PlayerMarks()[static_cast<size_t>(player)].Color);
        circle->GetNode().SetSizeDelta({ROTATE_CIRCLE_UNITS, ROTATE_CIRCLE_UNITS});
        controllers.emplace_back(circle);
        tutorialParts.circles[player] = circle;
    }
    tutorialParts.barLeft = AddRotateBar(*window, persistence::Settings::SideBarLocations::Left);
    tutorialParts.barRight = AddRotateBar(*window, persistence::Settings::SideBarLocations::Right);
    controllers.emplace_back(tutorialParts.barLeft);
    controllers.emplace_back(tutorialParts.barRight);
    parts.RotateControllers = std::move(controllers);
    AddPadBadges(*window, *parts.TableUI);

    // The corner buttons sit in the table's header, clear of the rail and of the title.
    const engine::Vec2 left{CORNER_BUTTON_FROM_SIDE_UNITS, -HEADER_MIDDLE_FROM_TOP_UNITS};
    engine::Button* back =
        ui::AddIconButton(*window, "ButtonBack", {0, 1}, left, CORNER_BUTTON_UNITS, "art/IconBack.svg");
    engine::Button* pauseButton =
        ui::AddIconButton(*window, "ButtonPause", {0, 1}, left, CORNER_BUTTON_UNITS, "art/IconPause.svg");
    engine::Button* settings = ui::AddIconButton(*window, "ButtonSettings", {1, 1}, {-left.x, left.y},
                                                 CORNER_BUTTON_UNITS, "art/IconSettings.svg");
    for (engine::Button* corner : {back, pauseButton, settings})
        FollowTableSide(corner->GetNode(), *parts.TableUI->OuterFrame);
    tutorialParts.settingsButton = &settings->GetNode();
    parts.Tooltip = BuildTutorial(*window, tutorialParts)->Tooltip;
    parts.BackButton = &back->GetNode();
    parts.PauseButton = &pauseButton->GetNode();
    parts.GameOverFolder = window->AddChild("GameOverFolder");
    parts.InfoPopupWindow = info;
    parts.PausePopupWindow = pause;
    parts.FPSController = fps;
    parts.FramePacing = &pacing;

    auto* game = window->AddComponent<flow::GameWindow>(std::move(parts));
    BuildPlayScreenDebugTools(*game);
    BuildParameterView(*window, table, fps, pacing);
    back->OnClick.Add(game, [game] { game->ButtonBack_Clicked(); });
    pauseButton->OnClick.Add(game, [game] { game->ButtonPause_Clicked(); });
    settings->OnClick.Add(game, [game] { game->ButtonSettings_Clicked(); });
    return game;
}

int StationToPlay(std::optional<int> asked, int completedStationID, int stationCount) {
    return std::clamp(asked.value_or(completedStationID + 1), 1, std::max(1, stationCount));
}

flow::Station* AddStation(Node& parent, const pieces::StationParameters& parameters) {
    Node* stations = parent.AddChild("Stations");
    stations->SetActive(false); // the map will show them; the play screen only reads the record
    // With the parts of its map button, as the map will lay them out.
    Node* button = stations->AddChild("Station");
    return button->AddComponentWith<flow::Station>([&](flow::Station& station) {
        static_cast<pieces::StationParameters&>(station) = parameters;
        station.Glow = button->AddChild("Glow")->AddComponent<engine::Image>();
        station.FrontImage = button->AddChild("FrontImage")->AddComponent<engine::Image>();
        station.Frame = button->AddChild("Frame")->AddComponent<engine::Image>();
        station.Text = button->AddChild("Text")->AddComponent<engine::Label>();
    });
}

} // namespace content
