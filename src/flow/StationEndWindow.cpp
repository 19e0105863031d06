/*
 * Fills the end-of-game panel from a result and carries out its three buttons. ShowFor remembers
 * the play screen, opens the popup over it and sets the texts and parts for a win or a game over,
 * then lays out the buttons last, because the layout measures just those left active. Each button
 * handler takes the play screen from the stored reference, closes the panel and only then starts a
 * game or closes the play screen.
 */
#include "flow/StationEndWindow.h"

#include "common/DurationStringCache.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "flow/GameWindow.h"
#include "flow/Station.h"
#include "i18n/TranslatedText.h"

namespace flow {

namespace {

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

template <class Component> void SetShown(const engine::Ref<Component>& part, bool shown) {
    if (part) part->GetNode().SetActive(shown);
}

// Swaps the wording as well as the figures, for texts whose sentence depends on the outcome. Score
// and Best keep their wording and get new parameters alone.
void SetText(const engine::Ref<i18n::TranslatedText>& text, const std::vector<std::string>& translations,
             std::vector<std::string> parameters) {
    if (!text) return;
    text->TranslationList = translations;
    text->SetStringFormatParameters(std::move(parameters));
}

} // namespace

void StationEndWindow::Awake() {
    EnsureNotNull(Title, Score, Best, Record, StarsRow, GameOverEmblem, ButtonNext, ButtonRetry, ButtonMap);
    if (ButtonNext) ButtonNext->OnClick.Add(this, [this] { ButtonNext_Clicked(); });
    if (ButtonRetry) ButtonRetry->OnClick.Add(this, [this] { ButtonRetry_Clicked(); });
    if (ButtonMap) ButtonMap->OnClick.Add(this, [this] { ButtonMap_Clicked(); });
}

void StationEndWindow::ShowFor(GameWindow& gameWindow, const persistence::GameResult& result,
                               const persistence::RecordNews& news) {
    const Station* station = gameWindow.Station.Get();
    if (!station) return; // the play screen ends only games of a station
    game = &gameWindow;
    ShowPopup(&gameWindow);

    const bool completed = result.Completed;
    const persistence::StationRecord record = persistence::Records::The().Of(station->ID);
    SetText(Title, completed ? CompletedTitle : GameOverTitle, {std::to_string(station->ID)});
    if (Score) Score->SetStringFormatParameters({std::to_string(result.Score)});
    // Stays hidden until the station has a completion on record, so a first game over shows no
    // best score.
    SetShown(Best, record.Completed > 0);
    if (Best) Best->SetStringFormatParameters({std::to_string(record.BestScore)});
    SetShown(StarsRow, completed);
    Station::ShowStars(Stars, result.Stars);
    SetShown(GameOverEmblem, !completed);
    ShowRecordLine(*station, result, news);
    // Also hidden after the last station, where Next() gives null.
    SetShown(ButtonNext, completed && station->Next());
    LayOutButtons();
}

void StationEndWindow::ShowRecordLine(const Station& station, const persistence::GameResult& result,
                                      const persistence::RecordNews& news) {
    // The first record that fell, in the order of RecordLines.
    const bool fell[] = {news.BestScore, news.Stars, news.FewestPuts, news.ShortestTime};
    const std::string figures[] = {
        {}, {}, std::to_string(result.Puts), common::DurationStringCache::ToString(result.TimeMs / 1000.0)};
    for (size_t line = 0; line < RecordLines.size(); ++line) {
        if (!fell[line]) continue;
        SetShown(Record, true);
        SetText(Record, RecordLines[line], {figures[line]});
        return;
    }
    // None fell: a word of comfort after a game over, else what the next star asks for while there
    // is one to earn.
    if (!result.Completed) {
        SetShown(Record, true);
        SetText(Record, GameOverLine, {});
        return;
    }
    // With all three stars there is nothing left to ask for, so the line is hidden and its old
    // text stays unseen. One star asks for TwoStarScore, two for ThreeStarScore.
    SetShown(Record, result.Stars < 3);
    if (result.Stars < 3)
        SetText(Record, NextStarLine,
                {std::to_string(result.Stars == 1 ? station.TwoStarScore : station.ThreeStarScore)});
}

void StationEndWindow::LayOutButtons() {
    std::vector<engine::Node*> shown;
    // The order of this list is the order on screen, from the right.
    for (const engine::Ref<engine::Button>& button : {ButtonNext, ButtonRetry, ButtonMap})
        if (button && button->GetNode().ActiveSelf()) shown.push_back(&button->GetNode());
    float width = 0;
    for (const engine::Node* node : shown)
        width += node->SizeDelta().x;
    // One gap fewer than buttons; the test for none keeps the unsigned size() - 1 from wrapping
    // round to a huge number.
    width += ButtonGap * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
    // Right to left: Next, the way on, stands rightmost; Map, the way back, leftmost.
    float right = width / 2;
    // Three buttons 200 wide with gaps of 20 make 640, so `right` starts at 320 and the centres
    // land at 220, 0 and -220. The height of each button is kept.
    for (engine::Node* node : shown) {
        const float own = node->SizeDelta().x;
        node->SetAnchoredPosition({right - own / 2, node->AnchoredPosition().y});
        right -= own + ButtonGap;
    }
}

void StationEndWindow::ButtonNext_Clicked() {
    GameWindow* played = game.Get();
    // The next station is looked up before the panel closes, so what follows Close works on local
    // pointers alone. Without a next station the click just closes the panel.
    Station* next = played && played->Station ? played->Station->Next() : nullptr;
    EscHandlerWindow::Close();
    if (next) played->PlayStation(*next);
}

void StationEndWindow::ButtonRetry_Clicked() {
    GameWindow* played = game.Get();
    EscHandlerWindow::Close();
    if (played && played->Station) played->PlayStation(*played->Station);
}

void StationEndWindow::ButtonMap_Clicked() {
    GameWindow* played = game.Get();
    EscHandlerWindow::Close();
    if (played) played->Close();
}

} // namespace flow
