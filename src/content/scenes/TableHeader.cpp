#include "content/scenes/TableHeader.h"

#include "content/scenes/TableSideFollower.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelFit.h"
#include "engine/ui/RoundedPanel.h"
#include "table/ScoreDisplay.h"
#include "table/TimeLeftDisplay.h"

namespace content {

using engine::LabelFit;
using engine::Node;
using engine::RoundedPanel;
using engine::Vec2;

namespace {
constexpr const char* RING_SPRITE = "art/ui/TimeBarRing.svg";
// The groove the bar runs in, a shade lighter than the header so the empty part still reads.
constexpr engine::Color GROOVE_COLOR{0.32f, 0.33f, 0.37f, 1};
constexpr engine::Color LIVES_COLOR{1, 0.32f, 0.42f, 1};
constexpr float RING_UNITS = 150;     // the ring's diameter
constexpr Vec2 LIVES_UNITS{100, 60};  // inside the ring's hole
constexpr float LIVES_FONT_SIZE = 30; // three hearts at full size; five shrink to fit
constexpr Vec2 SCORE_UNITS{150, 80};  // a pill, as wide as the ring: the title's slot lies between
constexpr float SCORE_PADDING_UNITS = 10;
constexpr float SCORE_FONT_SIZE = 44; // five digits at full size; more shrink to fit
constexpr engine::Color SCORE_PANEL_COLOR{0.09f, 0.1f, 0.12f, 1}; // a counter sunk into the header
constexpr float ITEM_GAP_UNITS = 12;                              // from the corner button

// The middle of an item of the given width next to a corner button, from the screen's side.
constexpr float FromSide(float itemWidth) {
    return CORNER_BUTTON_FROM_SIDE_UNITS + CORNER_BUTTON_UNITS / 2 + ITEM_GAP_UNITS + itemWidth / 2;
}

constexpr Vec2 GAME_OVER_PANEL_UNITS{620, 600};
constexpr float GAME_OVER_EMBLEM_UNITS = 360;
constexpr float GAME_OVER_FONT_SIZE = 72;
const texts::Translations GAME_OVER{"<b>JÁTÉK VÉGE</b>", "<b>GAME OVER</b>"};

// One line, centred.
engine::Label* AddLineLabel(Node& node, float fontSize) {
    auto* label = node.AddComponent<engine::Label>();
    label->SetFontSize(fontSize);
    ui::SetFace(*label, ui::Face::Display);
    label->SetWordWrap(false);
    label->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    return label;
}

// Shrunk to its node's width when the text is longer; after whatever sets the text on the node, so
// the fit sees the text of the same frame.
void FitToWidth(engine::Label& label) {
    label.GetNode().AddComponentWith<LabelFit>([&](LabelFit& fit) {
        fit.Text = &label;
        fit.FullFontSize = label.FontSize();
    });
}

engine::Image* AddRingImage(Node& ring, std::string name, engine::Color color) {
    auto* image = ui::Stretched(ring, std::move(name))->AddComponent<engine::Image>();
    image->SetSprite(RING_SPRITE);
    image->SetColor(color);
    return image;
}
} // namespace

void AddLivesTimeAndScore(table::TableUI& table, Node& screen, const SoundCatalogue* sounds) {
    Node* ring = ui::Place(screen, "TimeLeft", {0, 1}, {FromSide(RING_UNITS), -HEADER_MIDDLE_FROM_TOP_UNITS},
                           {RING_UNITS, RING_UNITS});
    FollowTableSide(*ring, *table.OuterFrame);
    AddRingImage(*ring, "Groove", GROOVE_COLOR);
    engine::Image* bar = AddRingImage(*ring, "Bar", engine::Color::White());
    table.TimeLeftDisplay = bar->GetNode().AddComponent<table::TimeLeftDisplay>();

    Node* livesNode = ui::Place(*ring, "LivesText", ui::CENTRE, {0, 0}, LIVES_UNITS);
    engine::Label* lives = AddLineLabel(*livesNode, LIVES_FONT_SIZE);
    lives->SetColor(LIVES_COLOR);
    FitToWidth(*lives);
    table.LivesText = lives;

    Node* score = ui::Place(screen, "Score", {1, 1},
                            {-FromSide(SCORE_UNITS.x), -HEADER_MIDDLE_FROM_TOP_UNITS}, SCORE_UNITS);
    FollowTableSide(*score, *table.OuterFrame);
    auto* panel = score->AddComponent<RoundedPanel>();
    panel->Radius = SCORE_UNITS.y / 2;
    panel->SetColor(SCORE_PANEL_COLOR);
    engine::Label* scoreText =
        AddLineLabel(*ui::Stretched(*score, "ScoreText", SCORE_PADDING_UNITS), SCORE_FONT_SIZE);
    table.ScoreDisplay =
        scoreText->GetNode().AddComponentWith<table::ScoreDisplay>([&](table::ScoreDisplay& display) {
            display.Text = scoreText;
            display.ScoreAudio = sounds ? sounds->Find("ScoreCounterLoop") : nullptr;
        });
    FitToWidth(*scoreText);
    FitToWidth(*table.LevelText); // a longer title than "45. Szint" shrinks to its slot
    table.SetLives(table.Lives());
    // A game begun in portrait keeps its narrow table in landscape: the frame still holds the
    // corner buttons, the ring, the score and the title between them.
    table.MinWidth = 2 * (TABLE_INSET_UNITS + CORNER_BUTTON_UNITS + 2 * ITEM_GAP_UNITS) + RING_UNITS +
                     SCORE_UNITS.x + HEADER_TITLE_SLOT_UNITS;
}

void AddGameOverDisplay(table::TableUI& table, Node& area) {
    Node* folder = ui::Stretched(area, "GameOverFolder");
    Node* panel = ui::AddPopupPanel(*folder, GAME_OVER_PANEL_UNITS);
    auto* emblem =
        ui::Place(*panel, "Emblem", ui::CENTRE, {0, 70}, {GAME_OVER_EMBLEM_UNITS, GAME_OVER_EMBLEM_UNITS})
            ->AddComponent<engine::Image>();
    emblem->SetSprite("art/ui/GameOver.svg");
    emblem->SetPreserveAspect(true);
    Node* caption = ui::Place(*panel, "Text", ui::CENTRE, {0, -200}, {GAME_OVER_PANEL_UNITS.x, 120});
    engine::Label* captionText = ui::AddLabel(*caption, GAME_OVER_FONT_SIZE, ui::Source::PrimaryColorI);
    ui::SetFace(*captionText, ui::Face::Display);
    ui::Translate(*captionText, GAME_OVER);
    folder->SetActive(false);
    table.GameOverFolder = folder;
}

} // namespace content
