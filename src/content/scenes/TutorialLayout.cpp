#include "content/scenes/TutorialLayout.h"

#include "common/CommonComponent.h"
#include "content/scenes/PlayScreen.h"
#include "content/scenes/TableScene.h"
#include "content/scenes/UiKit.h"
#include "controls/RotateController.h"
#include "effects/BlinkingColorsAnimation.h"
#include "effects/StepWidgets.h"
#include "effects/ToolTipFader.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParagraphFit.h"
#include "engine/ui/RoundedPanel.h"
#include "flow/Tutorial.h"
#include "i18n/TranslatedText.h"
#include "table/TableUI.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Node;
using engine::ParagraphFit;
using engine::RoundedPanel;
using engine::Vec2;
using ui::Source;

namespace {

constexpr int STEP_COUNT = 10;

// The panel, in layout units.
constexpr float PAD = 22;
constexpr float MARKER = 20, MARKER_SPACING = 30;
constexpr float BUTTON_HEIGHT = 88, NEXT_WIDTH = 200, START_WIDTH = 260;
constexpr float PORTRAIT_SIDE_MARGIN = 90, PORTRAIT_MAX_HEIGHT = 560;
constexpr float LANDSCAPE_MAX_WIDTH = 1000, LANDSCAPE_MAX_HEIGHT = 900;
constexpr float GAP = 20; // between the panel and what lies around it
constexpr float PORTRAIT_TEXT_SIZE = 46, LANDSCAPE_TEXT_SIZE = 60, MIN_TEXT_SIZE = 18;
constexpr engine::Color PANEL_ALPHA{1, 1, 1, 0.92f};
constexpr engine::Color LOCKED_BUTTON{0, 0, 0, 0.35f};
constexpr engine::Color MARKER_OFF{1, 1, 1, 0.3f};

// The settings button's tooltip and glow, in layout units.
constexpr Vec2 TOOLTIP_SIZE{400, 130};
constexpr float TOOLTIP_TEXT_SIZE = 34;
constexpr float GLOW_SHARE = 1.7f; // of the button's diameter
constexpr float GLOW_STEP_SEC = 0.35f;

// Puts the panel where the script leaves the table free, beside the loop of step 3, whenever the
// screen or the table changes: across the rows above the loop on a portrait screen, over the
// columns right of it on a landscape one.
class TutorialPanelPlacement : public common::CommonComponent {
public:
    engine::Ref<table::TableUI> Table;
    engine::Ref<ParagraphFit> Text;
    engine::Ref<Node> ButtonNext, ButtonStartGame;
    engine::Ref<i18n::TranslatedText> StartCaption;

protected:
    void Update() override {
        // The start button stands beside the next button, skipping the lessons, or in its place at
        // the last step, starting the game they lead to.
        const bool beside = ButtonNext->ActiveSelf();
        ButtonStartGame->SetAnchoredPosition(
            {beside ? -2 * PAD - NEXT_WIDTH - START_WIDTH / 2 : -PAD - START_WIDTH / 2,
             PAD + BUTTON_HEIGHT / 2});
        const texts::Translations& caption = beside ? texts::TUTORIAL_SKIP : texts::TUTORIAL_PLAY;
        if (StartCaption && StartCaption->TranslationList != caption) {
            StartCaption->TranslationList = caption;
            StartCaption->Refresh();
        }

        const table::TableUI& table = *Table;
        const Node& area = *GetNode().Parent();
        const Vec2 screen = area.Size();
        const engine::Rect content = table.TableContentAbsRect;
        const Key key{screen, content, table.Width(), table.Height()};
        if (table.Width() == 0 || key == placedFor) return;
        placedFor = key;

        // The outer corner of the loop's upper-right cell, in the area's frame (its centre at 0).
        const common::Cell picture = table.Station().PictureSize;
        const common::Cell loop =
            common::Cell{(table.Width() - picture.x) / 2, (table.Height() - picture.y) / 2} +
            flow::Tutorial::LOOP_UPPER_RIGHT;
        const Vec2 corner = area.ScreenToLocal(table.PipeAssemblyFolder->LocalToScreen(
            {(static_cast<float>(loop.x) + 0.5f) * table.CellSize.x,
             (static_cast<float>(loop.y) + 0.5f) * table.CellSize.y}));
        // Inside the table's cells, clear of its rail, its header and what lies beside it.
        const auto cellCorner = [&](float column, float row) {
            return area.ScreenToLocal(table.PipeAssemblyFolder->LocalToScreen(
                {(column - 0.5f) * table.CellSize.x, (row - 0.5f) * table.CellSize.y}));
        };
        const Vec2 a = cellCorner(0, 0);
        const Vec2 b = cellCorner(static_cast<float>(table.Width()), static_cast<float>(table.Height()));
        const engine::Rect cells{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                 std::abs(b.y - a.y)};
        const float top =
            std::min(screen.y / 2 - TABLE_RAIL_UNITS - TABLE_HEADER_UNITS, cells.yMax()) - GAP / 2;
        const float right = cells.xMax() - GAP / 2;
        engine::Rect rect;
        if (screen.x < screen.y) {
            const float left = std::max(-screen.x / 2 + PORTRAIT_SIDE_MARGIN, cells.x + GAP / 2);
            const float bottom = std::max(corner.y + GAP / 2, top - PORTRAIT_MAX_HEIGHT);
            rect = {left, bottom, std::min(screen.x / 2 - PORTRAIT_SIDE_MARGIN, right) - left, top - bottom};
        } else {
            const float left = std::max(corner.x + GAP / 2, right - LANDSCAPE_MAX_WIDTH);
            const float bottom = cells.y + GAP / 2;
            const float height = std::min(LANDSCAPE_MAX_HEIGHT, top - bottom);
            rect = {left, (top + bottom - height) / 2, right - left, height};
        }
        Node& panel = GetNode();
        panel.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        panel.SetPivot({0.5f, 0.5f});
        panel.SetAnchoredPosition(rect.Center());
        panel.SetSizeDelta({rect.width, rect.height});
        if (Text) Text->MaxFontSize = screen.x < screen.y ? PORTRAIT_TEXT_SIZE : LANDSCAPE_TEXT_SIZE;
    }

private:
    struct Key {
        Vec2 screen;
        engine::Rect content;
        int width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };
    Key placedFor;
};

// A node stretched over the parent with each edge set in by its inset.
Node* Inset(Node& parent, std::string name, float left, float bottom, float right, float top) {
    Node* node = parent.AddChild(std::move(name));
    node->SetAnchors({0, 0}, {1, 1});
    node->SetPivot({0.5f, 0.5f});
    node->SetSizeDelta({-(left + right), -(bottom + top)});
    node->SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return node;
}

Node* AddPanelFrame(Node& tutorial) {
    Node* frame = tutorial.AddChild("Panel");
    RoundedPanel* rim = ui::AddPanel(*frame, Source::PrimaryColor, ui::PANEL_RADIUS + ui::FRAME_WIDTH);
    rim->Fill = PANEL_ALPHA;
    rim->SetRaycastTarget(true); // touches on the panel are the tutorial's
    Node* panel = ui::Stretched(*frame, "Background", ui::FRAME_WIDTH);
    ui::AddPanel(*panel, Source::ButtonBackgroundColor, ui::PANEL_RADIUS)->Fill = PANEL_ALPHA;
    return frame;
}

effects::StepBar* AddStepBar(Node& panel) {
    // Along the top, so the buttons have the bottom row to themselves on a narrow panel.
    Node* row =
        ui::Place(panel, "StepBar", ui::TOP, {0, -PAD - MARKER / 2}, {MARKER_SPACING * STEP_COUNT, MARKER});
    for (int i = 0; i < STEP_COUNT; ++i) {
        const float x = (static_cast<float>(i) - (STEP_COUNT - 1) / 2.0f) * MARKER_SPACING;
        ui::Place(*row, "Step", ui::CENTRE, {x, 0}, {MARKER, MARKER})->AddComponent<engine::Image>();
    }
    auto* bar = row->AddComponent<effects::StepBar>();
    bar->OnSprite = bar->OffSprite = RoundedPanel::DISC;
    bar->OnColor = engine::Color::White();
    bar->OffColor = MARKER_OFF;
    bar->FirstStepIndex = 1;
    bar->Refresh();
    return bar;
}

ParagraphFit* AddText(Node& panel) {
    Node* node = Inset(panel, "Text", PAD, 2 * PAD + BUTTON_HEIGHT, PAD, 2 * PAD + MARKER);
    ui::AddLabel(*node, PORTRAIT_TEXT_SIZE, Source::PrimaryColorI);
    auto* fit = node->AddComponent<ParagraphFit>();
    fit->MinFontSize = MIN_TEXT_SIZE;
    return fit;
}

// A pill whose bar fills while it is locked, with an arrow on it.
effects::ButtonTimed* AddButtonNext(Node& panel) {
    Node* node = ui::Place(panel, "ButtonNext", {1, 0}, {-PAD - NEXT_WIDTH / 2, PAD + BUTTON_HEIGHT / 2},
                           {NEXT_WIDTH, BUTTON_HEIGHT});
    auto* back = node->AddComponent<RoundedPanel>();
    back->Radius = BUTTON_HEIGHT / 2;
    back->SetColor(LOCKED_BUTTON);
    back->SetRaycastTarget(true);
    Node* fill = node->AddChild("FillBar");
    ui::AddPanel(*fill, Source::PrimaryColor, BUTTON_HEIGHT / 2);
    auto* arrow = ui::Place(*node, "Icon", ui::CENTRE, {0, 0}, {BUTTON_HEIGHT * 0.5f, BUTTON_HEIGHT * 0.5f})
                      ->AddComponent<engine::Image>();
    arrow->SetSprite("art/IconBack.svg");
    arrow->SetPreserveAspect(true);
    arrow->GetNode().SetLocalScale({-1, 1}); // the back arrow, pointing on
    ui::Paint(*arrow, Source::PrimaryColorI);
    return node->AddComponentWith<effects::ButtonTimed>([&](effects::ButtonTimed& b) { b.FillBar = fill; });
}

// A soft light behind the settings button that blinks while the tutorial points at it.
effects::BlinkingColorsAnimation* AddSettingsGlow(Node& window, const Node& settingsButton) {
    const float size = settingsButton.Size().x * GLOW_SHARE;
    Node* node = ui::Place(window, "ButtonSettingsBlinkingColorsAnimation", settingsButton.AnchorMin(),
                           settingsButton.AnchoredPosition(), {size, size});
    node->SetSiblingIndex(settingsButton.SiblingIndex()); // behind the button
    node->AddComponent<engine::Image>()->SetSprite("art/ui/StationGlow.svg");
    auto* blink = node->AddComponent<effects::BlinkingColorsAnimation>();
    const engine::Color glow = ui::SkinColor(Source::PrimaryColor);
    blink->Colors = {glow.WithAlpha(0.15f), engine::Color{1, 1, 0.6f, 1}};
    blink->StepSec = GLOW_STEP_SEC;
    blink->SetBlinking(false);
    return blink;
}

// Keeps the settings button's tooltip inside the screen, its right edge in line with the
// button's: while the tutorial's panel lies below the table's header, in the header beside the
// button on its left and level with it, so that it never covers the panel's step dots; once the
// panel has gone, wholly below the header, where it hides neither the title nor the score. The
// button follows the table's frame and the header its table, so the place is found again at every
// frame rather than once where the button was drawn.
class SettingsTooltipPlacement : public common::CommonComponent {
public:
    engine::Ref<Node> Header, Button, TutorialPanel;

    void Place() {
        const Node* header = Header.Get();
        const Node* button = Button.Get();
        const Node* screen = GetNode().Parent();
        if (!header || !button || !screen) return;
        const engine::Rect area = screen->ScreenRect(), beside = button->ScreenRect();
        const engine::Rect box = GetNode().ScreenRect(), above = header->ScreenRect();
        const float unit = box.height / TOOLTIP_SIZE.y; // pixels a layout unit
        const float margin = GAP / 2 * unit;
        const bool overPanel = TutorialPanel && TutorialPanel->ActiveInHierarchy();
        const float right =
            overPanel ? beside.xMin() - margin : std::min(beside.xMax(), area.xMax() - margin);
        const float left = std::max(right - box.width, area.xMin() + margin);
        const float bottom = overPanel ? std::clamp(beside.Center().y - box.height / 2, above.yMin(),
                                                    above.yMax() - box.height)
                                       : std::max(above.yMin() - margin - box.height, area.yMin() + margin);
        const engine::Vec2 pivot = GetNode().Pivot();
        GetNode().SetPosition({left + pivot.x * box.width, bottom + pivot.y * box.height});
    }

protected:
    void OnEnable() override { Place(); }
    void Update() override { Place(); }
};

effects::ToolTipFader* AddSettingsTooltip(Node& window, Node& settingsButton, Node* header,
                                          Node& tutorialPanel) {
    Node* node = ui::Place(window, "Tooltip", settingsButton.AnchorMin(), {}, TOOLTIP_SIZE);
    node->AddComponentWith<SettingsTooltipPlacement>([&](SettingsTooltipPlacement& placement) {
        placement.Header = header;
        placement.Button = &settingsButton;
        placement.TutorialPanel = &tutorialPanel;
    });
    auto* back = node->AddComponent<engine::Image>();
    back->SetSprite("art/ui/Panel.svg");
    back->SetColor(ui::SkinColor(Source::ButtonBackgroundColor));
    engine::Label* label =
        ui::AddLabel(*ui::Stretched(*node, "Text", PAD / 2), TOOLTIP_TEXT_SIZE, Source::PrimaryColorI);
    label->GetNode().AddComponent<ParagraphFit>()->MaxFontSize = TOOLTIP_TEXT_SIZE;
    auto* tooltip = node->AddComponent<effects::ToolTipFader>();
    tooltip->BackgroundAlpha = 1; // over the header's score, which must not show through
    tooltip->SetSustainAutomatic(true);
    node->SetActive(false);
    return tooltip;
}

} // namespace

engine::HandArt TouchHandArt() {
    return {FINGER_SPRITE, "art/ui/TouchPress.svg", FINGER_TIP, FINGER_ASPECT};
}

flow::Tutorial* BuildTutorial(Node& window, const TutorialSceneParts& parts) {
    effects::BlinkingColorsAnimation* glow = AddSettingsGlow(window, *parts.settingsButton);
    Node* node = ui::Stretched(window, "Tutorial");
    Node* panel = AddPanelFrame(*node);
    effects::StepBar* steps = AddStepBar(*panel);
    ParagraphFit* text = AddText(*panel);
    effects::ButtonTimed* next = AddButtonNext(*panel);
    // Placed at every frame with the next button, by the panel's placement.
    engine::Button* start = ui::AddButton(
        *panel, "ButtonStartGame", {1, 0}, {}, {START_WIDTH, BUTTON_HEIGHT}, texts::TUTORIAL_SKIP,
        {.fontSize = ui::SMALL_BUTTON_TEXT_SIZE, .icon = "art/ui/IconPlay.svg"});
    panel->AddComponentWith<TutorialPanelPlacement>([&](TutorialPanelPlacement& placement) {
        placement.Table = parts.table;
        placement.Text = text;
        placement.ButtonNext = &next->GetNode();
        placement.ButtonStartGame = &start->GetNode();
        placement.StartCaption = start->GetNode().FindChild("Text")->GetComponent<i18n::TranslatedText>();
    });
    // Over the tutorial's panel, which it may touch on a narrow screen.
    effects::ToolTipFader* tooltip =
        AddSettingsTooltip(window, *parts.settingsButton, parts.table->Header.Get(), *panel);

    auto* tutorial = node->AddComponentWith<flow::Tutorial>([&](flow::Tutorial& t) {
        t.Table = parts.table;
        t.Tooltip = tooltip;
        t.RotateCircleForPlayer0 = parts.circles[0];
        t.RotateCircleForPlayer1 = parts.circles[1];
        t.RotateBarLeft = parts.barLeft;
        t.RotateBarRight = parts.barRight;
        t.StepBar = steps;
        t.Text = text->GetNode().GetComponent<engine::Label>();
        t.ButtonNext = next;
        t.ButtonStartGame = &start->GetNode();
        t.ButtonSettingsBlinkingColorsAnimation = glow;
        t.FingerSprite = FINGER_SPRITE;
        t.FingerTip = FINGER_TIP;
    });
    next->OnClicked.Add(tutorial, [tutorial](float percent) { tutorial->ButtonNext_Clicked(percent); });
    start->OnClick.Add(tutorial, [tutorial] { tutorial->ButtonStartGame_Clicked(); });
    node->SetActive(false);

    table::TableUI& table = *parts.table;
    table.Tutorial = node;
    table.StartTutorial = [started = engine::Ref<flow::Tutorial>(tutorial)] { started->StartTutorial(); };
    table.ButtonSettingsBlinkingColorsAnimation = &glow->GetNode();
    return tutorial;
}

} // namespace content
