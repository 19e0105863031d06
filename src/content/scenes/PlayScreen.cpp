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

// A side bar lies between the screen's side and the table's frame, never over the frame: as wide as
// the bar is drawn, since the table keeps that much rail beside its frame while the side bars are
// in use, and narrower only on a screen too narrow for both. The bar is a pill drawn in nine pieces, so
// its ends stay round at every height; its badge and its round arrows are square pictures that keep
// to the bar's width, and the arrows fade with the bar.
class RotateBarFit : public engine::Component {
public:
    engine::Ref<Node> Frame;
    engine::Ref<Node> Badge;
    std::array<engine::Ref<engine::Image>, 2> Arrows;

protected:
    void OnEnable() override { Fit(); } // at once: the tutorial points at the bar as it is shown
    void Update() override { Fit(); }

private:
    void Fit() {
        Node& bar = GetNode();
        const Node* screen = bar.Parent();
        const float scale = screen ? screen->LossyScale().x : 0;
        if (!Frame || !Badge || scale <= 0) return;
        auto* panel = bar.GetComponent<engine::RoundedPanel>();
        for (auto& arrow : Arrows)
            arrow->SetColor(arrow->GetColor().WithAlpha(panel->GetColor().a));
        const engine::Rect outer = screen->ScreenRect(), frame = Frame->ScreenRect();
        const bool left = bar.AnchorMin().x < 0.5f;
        const float gap = (left ? frame.xMin() - outer.xMin() : outer.xMax() - frame.xMax()) / scale;
        const float width = std::clamp(gap - ROTATE_BAR_CLEARANCE_UNITS, 0.0f, ROTATE_BAR_UNITS);
        if (width == bar.SizeDelta().x) return;
        bar.SetSizeDelta({width, 0});
        panel->Radius = width / 2;
        const float badge = std::min(ROTATE_BAR_UNITS * 0.55f, width * 0.8f);
        Badge->SetSizeDelta({badge, badge});
        for (auto& arrow : Arrows)
            arrow->GetNode().SetSizeDelta({width, width});
    }
};

controls::RotateBar* AddRotateBar(Node& window, persistence::Settings::SideBarLocations location,
                                  Node& tableFrame) {
    const bool left = location == persistence::Settings::SideBarLocations::Left;
    Node& node = *window.AddChild(left ? "RotateBarLeft" : "RotateBarRight");
    node.SetAnchors({left ? 0.0f : 1.0f, 0}, {left ? 0.0f : 1.0f, 1});
    node.SetPivot({left ? 0.0f : 1.0f, 0.5f});
    node.SetSizeDelta({ROTATE_BAR_UNITS, 0});
    node.SetAnchoredPosition({0, 0});
    // A dark ground keeps the white marks clear on every rail colour, the bright ones included.
    auto* panel = node.AddComponent<engine::RoundedPanel>();
    panel->Fill = {0, 0, 0, 0.5f};
    panel->Radius = ROTATE_BAR_UNITS / 2;
    panel->SetColor(engine::Color::White().WithAlpha(ROTATE_BAR_ALPHA));
    panel->SetRaycastTarget(false); // the input handler reads the touches itself
    auto* bar = node.AddComponent<controls::RotateBar>();
    bar->Location = location;
    std::array<engine::Ref<engine::Image>, 2> arrows;
    for (size_t end = 0; end < arrows.size(); ++end) { // a round arrow a fifth of the way from each end
        const float at = end == 0 ? 0.8f : 0.2f;
        Node* arrowNode = node.AddChild("Arrow" + std::to_string(end));
        arrowNode->SetAnchors({0.5f, at}, {0.5f, at});
        arrowNode->SetSizeDelta({ROTATE_BAR_UNITS, ROTATE_BAR_UNITS});
        auto* arrow = arrowNode->AddComponent<engine::Image>();
        arrow->SetSprite("art/ui/RotateBarArrow.svg");
        arrow->SetPreserveAspect(true);
        arrow->SetRaycastTarget(false);
        arrows[end] = arrow;
    }
    constexpr float BADGE = ROTATE_BAR_UNITS * 0.55f;
    auto* badge =
        ui::Place(node, "PlayerBadge", ui::CENTRE, {0, 0}, {BADGE, BADGE})->AddComponent<engine::Image>();
    badge->SetRaycastTarget(false); // the bar's own rectangle takes the turning touches
    badge->SetEnabled(false);       // until it knows its player: without a picture it would draw a square
    node.AddComponentWith<RotateBarBadge>([&](RotateBarBadge& follower) {
        follower.Bar = bar;
        follower.Badge = badge;
    });
    node.AddComponentWith<RotateBarFit>([&](RotateBarFit& fit) {
        fit.Frame = &tableFrame;
        fit.Badge = &badge->GetNode();
        fit.Arrows = arrows;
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
    Node& frame = *parts.TableUI->OuterFrame;
    // A thumb's width of rail beside the frame for the bars, on a portrait screen too.
    parts.TableUI->SideRailUnits = [] {
        using persistence::Settings;
        return Settings::The().RotateMode == Settings::RotateModes::SideBar
                   ? ROTATE_BAR_UNITS + ROTATE_BAR_CLEARANCE_UNITS
                   : 0.0f;
    };
    tutorialParts.barLeft = AddRotateBar(*window, persistence::Settings::SideBarLocations::Left, frame);
    tutorialParts.barRight = AddRotateBar(*window, persistence::Settings::SideBarLocations::Right, frame);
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
