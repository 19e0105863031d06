/*
 * Keeps a two-column text panel of live game numbers up to date while debug mode is on.
 * BuildParameterView makes a holder node, a panel under it and two labels in the panel, then puts
 * the ParameterView component on the holder. Each Update settles whether the panel shows, and only
 * then has ParameterFigures read the table and the timing afresh. The name and value pairs it
 * returns are joined into two texts with one line per figure, so a name and its value share a row
 * only while both columns have the same line breaks.
 */
#include "content/developer/ParameterView.h"

#include "app/FPSController.h"
#include "common/EnumText.h"
#include "content/developer/DebugMode.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/device/FramePacing.h"
#include "engine/ui/Label.h"
#include "engine/ui/RoundedPanel.h"
#include "pieces/PipeAssemblyPools.h"
#include "table/TableUI.h"

#include <cmath>
#include <cstdio>

namespace content {

namespace {

using engine::RoundedPanel;
using engine::Vec2;

// The panel, in layout units: under the header, at the left edge; the names in a column of their
// own, the values beside them.
constexpr Vec2 PANEL_AT{24, -310};
constexpr float PANEL_WIDTH = 740, NAMES_WIDTH = 220, PADDING = 20, TEXT_SIZE = 27;
constexpr float LINE_SPACING = 25; // hundredths of the type size between lines
// The type with its spacing comes to 27 + 0.25 × 27 = 33.75 units, so 37 leaves a little over for
// each line.
constexpr float LINE_UNITS = 37;   // a line with its spacing, for the panel's height
// Must change together with the list in ParameterFigures, since nothing checks the two against
// each other. The panel is now 12 × 37 + 2 × 20 = 484 units high.
constexpr int LINES = 12;          // the figures' count: the panel fits them all
constexpr engine::Color PANEL_COLOR{0.05f, 0.07f, 0.1f, 0.78f};

// Rounds to one decimal, so 12.34 gives "12.3"; snprintf cuts longer text to the 31 characters
// that fit and still ends it properly.
std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

std::vector<ParameterFigure> ParameterFigures(const table::TableUI& table, const engine::Time& time,
                                              const FrameTiming& timing) {
    const pieces::PipeAssemblyPools pool = table.Model().CurrentPool();
    std::vector<ParameterFigure> figures{
        {"fill", OneDecimal(table.GetTableFillAmount()) + " %"},
        {"badCells", OneDecimal(table.GetBadCellsPercentage()) + " %"},
        {"help", std::to_string(pieces::GetHelpIndex(pool))},
        {"pool", std::string(common::EnumName(pool))},
        {"putCounter", std::to_string(table.PutCounter())},
    };
    // Null while no bonus lies on the table; the line then reads "none" rather than being dropped,
    // which keeps the rows in place.
    const table::CellBonus* bonus = table.Model().CurrentCellBonus();
    figures.push_back(
        {"bonus", bonus ? engine::Format("{0} {1} marks, {2} puts left", table::GetName(bonus->Type),
                                         bonus->BonusCellCount(), bonus->PutCountBeforeDestroy)
                        : std::string("none")});
    // Only the front of the queue is shown; front() may not be called on an empty queue, hence the
    // test first.
    const auto& queue = table.CellBonusQueue();
    figures.push_back(
        {"nextBonus", queue.empty() ? std::string("none")
                                    : engine::Format("{0} in {1} puts", table::GetName(queue.front().Type),
                                                     queue.front().PutCountBeforeBirth)});
    figures.push_back({"lives", std::to_string(table.Lives())});
    const table::TableModel& model = table.Model();
    figures.push_back(
        {"timeLeft", OneDecimal(model.TimeLeftSec()) + " / " + OneDecimal(model.MaxTimeLeftSec()) + " s"});
    figures.push_back({"playTime", OneDecimal(table.PlayTimeSec()) + " s"});
    figures.push_back({"score", std::to_string(table.Score())});
    // Turns seconds per frame into frames per second: 0.02 s gives 50. A time of zero shows as 0,
    // because dividing by it would hand lround an infinity.
    const double asked = timing.askedFrameSeconds > 0 ? 1 / timing.askedFrameSeconds : 0;
    figures.push_back(
        {"frame", engine::Format("{0} ms, {1} fps, {2} asked", OneDecimal(time.deltaTime * 1000),
                                 std::lround(timing.measuredFPS), std::lround(asked))});
    return figures;
}

ParameterView::ParameterView(table::TableUI& table_, engine::Node& panel_, engine::Label& names_,
                             engine::Label& values_, app::FPSController* fps_,
                             engine::device::FramePacing& pacing_)
    : table(&table_), panel(&panel_), names(&names_), values(&values_), fps(fps_), pacing(pacing_) {}

// The key is read before the panel is touched, so a press takes effect in the same frame.
// Visibility is worked out anew each time, so leaving debug mode hides the panel without changing
// Open.
void ParameterView::Update() {
    const bool debug = IsDebugMode();
    if (debug && GetScene().Input().debugKey) Open = !Open;
    if (!panel || !names || !values) return;
    panel->SetActive(debug && Open && table);
    // A hidden panel costs no text building.
    if (!panel->ActiveSelf()) return;
    std::string nameLines, valueLines;
    // The rate counter is optional: without one the measured rate shows as 0.
    const FrameTiming timing{fps ? fps->CurrentFPS() : 0, pacing.FrameSeconds()};
    for (const ParameterFigure& figure : ParameterFigures(*table, GetScene().GetTime(), timing)) {
        // The break goes before each line but the first, giving "fill\nbadCells" with none at the
        // end. The emptiness test stands for "first line", so the first name and the first value
        // must not be empty.
        nameLines += (nameLines.empty() ? "" : "\n") + figure.name;
        valueLines += (valueLines.empty() ? "" : "\n") + figure.value;
    }
    names->SetText(std::move(nameLines));
    values->SetText(std::move(valueLines));
}

ParameterView* BuildParameterView(engine::Node& window, table::TableUI& table, app::FPSController* fps,
                                  engine::device::FramePacing& pacing) {
    engine::Node* holder = window.AddChild("ParameterView");
    holder->Stretch();
    engine::Node* panel = holder->AddChild("Panel");
    // Anchor and pivot are both the top left corner, so PANEL_AT counts from there: 24 to the
    // right and 310 down.
    panel->SetAnchors({0, 1}, {0, 1});
    panel->SetPivot({0, 1});
    panel->SetAnchoredPosition(PANEL_AT);
    panel->SetSizeDelta({PANEL_WIDTH, LINES * LINE_UNITS + 2 * PADDING});
    auto* background = panel->AddComponent<RoundedPanel>();
    background->Fill = PANEL_COLOR;
    background->Radius = PADDING;
    // Hidden until the first Update decides, so no empty panel appears outside debug mode.
    panel->SetActive(false);
    // Makes a label stretched over the panel, with the margins taken off through a negative size.
    // With the pivot on the left edge, the x position is the left margin itself. Names gets 20 and
    // 520, so it spans 20 to 220 of the 740 units; Values gets 220 and 20 and spans 220 to 720.
    const auto column = [panel](const char* name, float left, float right) {
        engine::Node* node = panel->AddChild(name);
        node->SetAnchors({0, 0}, {1, 1});
        node->SetPivot({0, 0.5f});
        node->SetSizeDelta({-left - right, -2 * PADDING});
        node->SetAnchoredPosition({left, 0});
        auto* label = node->AddComponent<engine::Label>();
        label->SetFontSize(TEXT_SIZE);
        label->SetLineSpacing(LINE_SPACING);
        label->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
        return label;
    };
    engine::Label* names = column("Names", PADDING, PANEL_WIDTH - NAMES_WIDTH);
    engine::Label* values = column("Values", NAMES_WIDTH, PADDING);
    names->SetColor({0.65f, 0.8f, 1, 1});
    return holder->AddComponent<ParameterView>(table, *panel, *names, *values, fps, pacing);
}

} // namespace content
