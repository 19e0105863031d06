#include "content/scenes/SettingsKeysLayout.h"

#include "common/CommonComponent.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelFit.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScaleToFit.h"
#include "i18n/TranslatedText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace content {

using namespace layout;
using Keys = i18n::Trans::Keys;

namespace {

// The keys' card, in layout units, an action a row. A little wider than the options' panel: in
// portrait the pair is bound by the screen's height, in landscape there is room beside.
constexpr float CARD_WIDTH = 1100, CARD_HEIGHT = 660;
constexpr float SIDE = 30;
constexpr float FIRST_ROW = -215, ROW_STEP = 64, ROW_HEIGHT = 54;
constexpr float BAND_END = ROW_HEIGHT / 2; // the round end of a row's band, where no text goes
// The columns: the action, the first player's keys (the longest), the second's, the controller's;
// together they fill the band between its round ends.
constexpr std::array<float, 4> COLUMNS{280, 270, 210, 226};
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
void AddText(Node& parent, const char* name, Vec2 at, float width, float fontSize, Source color, Keys text,
             ui::Face face = ui::Face::Text) {
    Node* node = ui::Place(parent, name, ui::TOP, at, {width - 2 * CELL_INSET, ROW_HEIGHT});
    engine::Label* label = ui::AddLabel(*node, fontSize, color);
    ui::SetFace(*label, face);
    label->SetWordWrap(false);
    label->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    ui::Translate(*label, i18n::Trans::Translations(text));
    node->AddComponentWith<engine::LabelFit>([&](engine::LabelFit& fit) {
        fit.Text = label;
        fit.FullFontSize = fontSize;
    });
}

// A text over the columns first..last of a row whose middle is y down from the card's top.
void AddCell(Node& card, const char* name, float y, size_t first, size_t last, float fontSize, Source color,
             Keys text) {
    float left = -CARD_WIDTH / 2 + SIDE + BAND_END;
    for (size_t c = 0; c < first; ++c)
        left += COLUMNS[c];
    float width = 0;
    for (size_t c = first; c <= last; ++c)
        width += COLUMNS[c];
    AddText(card, name, {left + width / 2, y}, width, fontSize, color, text);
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
    AddText(card, "Title", {0, -70}, CARD_WIDTH - 2 * SIDE, HEADING_SIZE, Source::PrimaryColorI, Keys::Title,
            ui::Face::Display);
    const Keys headers[] = {Keys::FirstPlayer, Keys::SecondPlayer, Keys::Controller};
    for (size_t column = 1; column <= 3; ++column)
        AddCell(card, "Header", -150, column, column, HEADER_SIZE, Source::PopupBackgroundColor,
                headers[column - 1]);
    float y = FIRST_ROW;
    for (const Row& row : ROWS) {
        Node* band = ui::Place(card, "Row", ui::TOP, {0, y}, {CARD_WIDTH - 2 * SIDE, ROW_HEIGHT});
        auto* panel = band->AddComponent<engine::RoundedPanel>();
        panel->Radius = ROW_HEIGHT / 2;
        panel->SetColor(BAND_COLOR);
        AddCell(card, "Action", y, 0, 0, CELL_SIZE, Source::PopupBackgroundColor, row.action);
        // One key for both players spans their columns (F11 the controller's too).
        const size_t firstEnds = row.second != row.first ? 1 : row.controller != row.first ? 2 : 3;
        AddCell(card, "First", y, 1, firstEnds, CELL_SIZE, Source::PrimaryColorI, row.first);
        if (firstEnds < 2) AddCell(card, "Second", y, 2, 2, CELL_SIZE, Source::PrimaryColorI, row.second);
        if (firstEnds < 3)
            AddCell(card, "Controller", y, 3, 3, CELL_SIZE, Source::PrimaryColorI, row.controller);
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
