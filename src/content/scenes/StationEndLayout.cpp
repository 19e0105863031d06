// The end panel of a game, over the dimmed play screen: the title, the stars of a completed game
// (the game-over sign in their place after a lost one), the score, the best score and the record
// that fell, and the buttons in a row at the bottom.

#include "content/scenes/PlayScreen.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Renderer.h"
#include "flow/StationEndWindow.h"
#include "i18n/TranslatedText.h"

namespace content {

using namespace layout;

namespace {

constexpr Vec2 PANEL_UNITS{860, 800};
constexpr float TEXT_WIDTH = 780;
constexpr float STAR_UNITS = 130, STAR_STEP = 165, MIDDLE_STAR_RISE = 18;
constexpr float EMBLEM_UNITS = 190;
constexpr float SCORE_SIZE = 64, RECORD_SIZE = 44;
constexpr Vec2 BUTTON_UNITS{250, 124};
constexpr float BUTTON_GAP = 25, BUTTON_FROM_BOTTOM = 100;

// A line of the panel in the display face, like the scores it shows.
i18n::TranslatedText* AddLine(Node& panel, std::string name, float fromTop, float height, float fontSize,
                              const t::Translations& text, Source color = Source::PrimaryColorI) {
    Node* node = ui::Place(panel, std::move(name), ui::TOP, {0, -fromTop}, {TEXT_WIDTH, height});
    engine::Label* label = ui::AddLabel(*node, fontSize, color);
    ui::SetFace(*label, ui::Face::Display);
    return ui::Translate(*label, text);
}

} // namespace

flow::StationEndWindow* BuildStationEndWindow(Node& canvas) {
    Node* window = ui::AddWindowNode(canvas, "StationEndWindow");
    ui::AddBackdrop(*window);
    Node* panel = ui::AddPopupPanel(*window, PANEL_UNITS);

    flow::StationEndWindowParts parts;
    parts.CompletedTitle = t::BANNER_COMPLETED;
    parts.GameOverTitle = t::END_GAME_OVER;
    parts.RecordLines = {t::END_NEW_BEST_SCORE, t::END_MORE_STARS, t::END_FEWEST_PUTS, t::END_SHORTEST_TIME};
    parts.NextStarLine = t::END_NEXT_STAR;
    parts.GameOverLine = t::END_TRY_AGAIN;
    parts.Title = AddLine(*panel, "Title", 80, 100, ui::TITLE_SIZE, t::BANNER_COMPLETED);

    Node* stars =
        ui::Place(*panel, "Stars", ui::TOP, {0, -220}, {3 * STAR_STEP, STAR_UNITS + MIDDLE_STAR_RISE});
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(i - 1) * STAR_STEP;
        Node* star =
            ui::Place(*stars, "Star", ui::CENTRE, {x, i == 1 ? MIDDLE_STAR_RISE / 2 : -MIDDLE_STAR_RISE / 2},
                      {STAR_UNITS, STAR_UNITS});
        auto* image = star->AddComponent<engine::Image>();
        image->SetSprite("art/IconStar.svg");
        image->SetPreserveAspect(true);
        auto* shadow = star->AddComponent<engine::Shadow>();
        shadow->SetColor({0, 0, 0, 0.35f});
        shadow->SetDistance({0, -6});
        parts.Stars[static_cast<size_t>(i)] = image;
    }
    parts.StarsRow = stars;
    Node* emblem = ui::Place(*panel, "GameOverEmblem", ui::TOP, {0, -235}, {EMBLEM_UNITS, EMBLEM_UNITS});
    auto* sign = emblem->AddComponent<engine::Image>();
    sign->SetSprite("art/ui/GameOver.svg");
    sign->SetPreserveAspect(true);
    parts.GameOverEmblem = emblem;

    parts.Score = AddLine(*panel, "Score", 380, 90, SCORE_SIZE, t::END_SCORE);
    parts.Best = AddLine(*panel, "Best", 455, 60, ui::TEXT_SIZE, t::END_BEST);
    // The news in the colour of the focus ring: the panel's one bright line.
    parts.Record =
        AddLine(*panel, "Record", 530, 64, RECORD_SIZE, t::END_NEW_BEST_SCORE, Source::LuckyWheelColor);

    const ui::ButtonLook back{Source::BackgroundColorI, Source::PrimaryColorI};
    const auto button = [&](const char* name, const t::Translations& caption, const ui::ButtonLook& look) {
        return ui::AddButton(*panel, name, ui::BOTTOM, {0, BUTTON_FROM_BOTTOM}, BUTTON_UNITS, caption, look);
    };
    parts.ButtonNext = button("ButtonNext", t::END_NEXT, ui::ButtonLook{});
    parts.ButtonRetry = button("ButtonRetry", t::END_RETRY, back);
    parts.ButtonMap = button("ButtonMap", t::END_MAP, back);
    parts.ButtonGap = BUTTON_GAP;

    auto* end = window->AddComponent<flow::StationEndWindow>(std::move(parts));
    window->SetActive(false);
    return end;
}

} // namespace content
