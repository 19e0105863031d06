#pragma once
// StationEndWindow: the panel over the play screen once a game has ended. A completed station
// shows the score, the station's best score, the stars the game earned and a line when a record
// fell (else the points another star asks for), with Next (the next station's game, when there is
// one), Retry and Map; a game over shows the score (and the station's best, once it has one) and a
// word of comfort with Retry and Map. The back key is Map. The keys and the pads reach its buttons
// through the keyboard focus, as on every window.

#include "app/EscHandlerWindow.h"
#include "persistence/Records.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
} // namespace engine
namespace i18n {
class TranslatedText;
}

namespace flow {

class GameWindow;
class Station;

// What the scene sets up for the panel.
struct StationEndWindowParts {
    using Translations = std::vector<std::string>;

    engine::Ref<i18n::TranslatedText> Title;  // {0}: the station's number
    engine::Ref<i18n::TranslatedText> Score;  // {0}: the game's score
    engine::Ref<i18n::TranslatedText> Best;   // {0}: the station's best score
    engine::Ref<i18n::TranslatedText> Record; // the record that fell, or the next star's points
    Translations CompletedTitle, GameOverTitle;
    // The lines of the records in the order the panel names the first that fell: the best
    // score, the stars, the fewest puts ({0}: the puts), the shortest time ({0}: "m:ss").
    std::array<Translations, 4> RecordLines;
    Translations NextStarLine; // {0}: the points of the star after this game's, when none fell
    Translations GameOverLine;
    engine::Ref<engine::Node> StarsRow, GameOverEmblem;
    std::array<engine::Ref<engine::Image>, 3> Stars;
    // The shown buttons share their row, centred, this many layout units apart.
    engine::Ref<engine::Button> ButtonNext, ButtonRetry, ButtonMap;
    float ButtonGap = 0;
};

class StationEndWindow : public app::EscHandlerWindow, public StationEndWindowParts {
public:
    explicit StationEndWindow(StationEndWindowParts parts) : StationEndWindowParts(std::move(parts)) {}

    // Over the play screen, for the game that has just ended on its station.
    void ShowFor(GameWindow& game, const persistence::GameResult& result,
                 const persistence::RecordNews& news);

    void ButtonNext_Clicked();
    void ButtonRetry_Clicked();
    void ButtonMap_Clicked();

protected:
    void Awake() override;
    void BackKeyPressed() override { ButtonMap_Clicked(); }

private:
    void ShowRecordLine(const Station& station, const persistence::GameResult& result,
                        const persistence::RecordNews& news);
    void LayOutButtons();

    engine::Ref<GameWindow> game;
};

} // namespace flow
