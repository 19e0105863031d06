#include "content/scenes/SettingsKeysLayout.h"

#include "common/CommonComponent.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelFit.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScaleToFit.h"
#include "i18n/TranslatedText.h"

#include <algorithm>
#include <optional>

namespace content {

using namespace layout;
using Keys = i18n::Trans::Keys;

namespace {

// The keys' card, in layout units: as wide as the options' panel, an action a row.
constexpr float CARD_WIDTH = 960, CARD_HEIGHT = 660;
constexpr float SIDE = 30, ACTION_WIDTH = 250;
constexpr float FIRST_ROW = -215, ROW_STEP = 64, ROW_HEIGHT = 54;
constexpr float BAND_END = ROW_HEIGHT / 2; // the round end of a row's band, where no text goes
constexpr float COLUMN = (CARD_WIDTH - 2 * SIDE - 2 * BAND_END - ACTION_WIDTH) / 3; // keys of a player, a pad
constexpr float HEADING_SIZE = 52, HEADER_SIZE = 30, CELL_SIZE = 32;
constexpr float CELL_INSET = 12;                    // a text keeps clear of its neighbours
constexpr engine::Color BAND_COLOR{0, 0, 0, 0.22f}; // a row sunk into the panel
constexpr float CARD_GAP = 30;                      // between the options' panel and the keys' card

// The options' panel and the keys' card one above the other while the window is higher than wide,
// side by side otherwise; the frame holding them takes their joint size, for its ScaleToFit.
class SettingsCardsArranger : public common::CommonComponent {
public:
    SettingsCardsArranger(Node& options_, Node& keys_) : options(options_), keys(keys_) {}

protected:
    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }

private:
    void Arrange() {
        const Vec2 window = GetNode().Parent()->Size();
        const bool portrait = window.x < window.y;
        if (portrait == arrangedPortrait) return;
        arrangedPortrait = portrait;
        const Vec2 a = options.Size(), b = keys.Size();
        if (portrait) {
            const float height = a.y + CARD_GAP + b.y;
            GetNode().SetSizeDelta({std::max(a.x, b.x), height});
            options.SetAnchoredPosition({0, (height - a.y) / 2});
            keys.SetAnchoredPosition({0, (b.y - height) / 2});
        } else {
            const float width = a.x + CARD_GAP + b.x;
            GetNode().SetSizeDelta({width, std::max(a.y, b.y)});
            options.SetAnchoredPosition({(a.x - width) / 2, 0});
            keys.SetAnchoredPosition({(width - b.x) / 2, 0});
        }
    }

    Node& options;
    Node& keys;
    std::optional<bool> arrangedPortrait;
};

// A one-line text in the current language, shrunk to its node's width when it is longer.
void AddText(Node& parent, const char* name, Vec2 at, float width, float fontSize, Source color, Keys text) {
    Node* node = ui::Place(parent, name, ui::TOP, at, {width - 2 * CELL_INSET, ROW_HEIGHT});
    engine::Label* label = ui::AddLabel(*node, fontSize, color);
    label->SetWordWrap(false);
    label->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    ui::Translate(*label, i18n::Trans::Translations(text));
    node->AddComponentWith<engine::LabelFit>([&](engine::LabelFit& fit) {
        fit.Text = label;
        fit.FullFontSize = fontSize;
    });
}

// The middle of a column: 0 the action's, 1..3 the first player's, the second's, the controller's.
constexpr float ColumnX(int column) {
    const float left = -CARD_WIDTH / 2 + SIDE + BAND_END;
    return column == 0 ? left + ACTION_WIDTH / 2
                       : left + ACTION_WIDTH + (static_cast<float>(column) - 0.5f) * COLUMN;
}

struct Row {
    Keys action, first, second, controller; // second == first: one key for both players
};
constexpr Row ROWS[] = {
    {Keys::Move, Keys::MoveFirst, Keys::MoveSecond, Keys::MoveController},
    {Keys::Turn, Keys::TurnFirst, Keys::TurnSecond, Keys::TurnController},
    {Keys::Put, Keys::PutFirst, Keys::PutSecond, Keys::PutController},
    {Keys::Pause, Keys::PauseKey, Keys::PauseKey, Keys::PauseController},
    {Keys::Back, Keys::BackKey, Keys::BackKey, Keys::BackController},
    {Keys::FullScreen, Keys::FullScreenKey, Keys::FullScreenKey, Keys::FullScreenKey},
};

void FillKeysCard(Node& card) {
    AddText(card, "Title", {0, -70}, CARD_WIDTH - 2 * SIDE, HEADING_SIZE, Source::PrimaryColorI, Keys::Title);
    const Keys headers[] = {Keys::FirstPlayer, Keys::SecondPlayer, Keys::Controller};
    for (int column = 1; column <= 3; ++column)
        AddText(card, "Header", {ColumnX(column), -150}, COLUMN, HEADER_SIZE, Source::PopupBackgroundColor,
                headers[column - 1]);
    float y = FIRST_ROW;
    for (const Row& row : ROWS) {
        Node* band = ui::Place(card, "Row", ui::TOP, {0, y}, {CARD_WIDTH - 2 * SIDE, ROW_HEIGHT});
        auto* panel = band->AddComponent<engine::RoundedPanel>();
        panel->Radius = ROW_HEIGHT / 2;
        panel->SetColor(BAND_COLOR);
        AddText(card, "Action", {ColumnX(0), y}, ACTION_WIDTH, CELL_SIZE, Source::PopupBackgroundColor,
                row.action);
        const bool shared = row.second == row.first;
        if (shared) {
            // One key for both players: it spans their columns (F11 the controller's too).
            const bool all = row.controller == row.first;
            const int span = all ? 3 : 2;
            AddText(card, "Keys", {(ColumnX(1) + ColumnX(span)) / 2, y}, COLUMN * static_cast<float>(span),
                    CELL_SIZE, Source::PrimaryColorI, row.first);
            if (!all)
                AddText(card, "Controller", {ColumnX(3), y}, COLUMN, CELL_SIZE, Source::PrimaryColorI,
                        row.controller);
        } else {
            AddText(card, "First", {ColumnX(1), y}, COLUMN, CELL_SIZE, Source::PrimaryColorI, row.first);
            AddText(card, "Second", {ColumnX(2), y}, COLUMN, CELL_SIZE, Source::PrimaryColorI, row.second);
            AddText(card, "Controller", {ColumnX(3), y}, COLUMN, CELL_SIZE, Source::PrimaryColorI,
                    row.controller);
        }
        y -= ROW_STEP;
    }
    AddText(card, "Alone", {0, y - 10}, CARD_WIDTH - 2 * SIDE, HEADER_SIZE, Source::PopupBackgroundColor,
            Keys::BothSetsAlone);
}

} // namespace

Node* AddOptionsPanelWithKeys(Node& window, Vec2 optionsSize) {
    Node* frame = ui::Place(window, "Frame", ui::CENTRE, {0, 0}, optionsSize);
    Node* options = ui::AddFramedPanel(*frame, "Options", optionsSize);
    Node* keys = ui::AddFramedPanel(*frame, "Keys", {CARD_WIDTH, CARD_HEIGHT});
    FillKeysCard(*keys);
    // Arranged before it is fitted: the fit measures the frame the arranger sized.
    frame->AddComponent<SettingsCardsArranger>(*options->Parent(), *keys->Parent());
    frame->AddComponent<engine::ScaleToFit>();
    return options;
}

} // namespace content
