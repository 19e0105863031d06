#pragma once
// MapWindow: the level-select screen. A scrollable map on which the stations stand in order,
// joined by a dotted path; it shows which are completed, which one is next and which are locked,
// and starts the play screen for the next station or an earlier one. Coming back from the play
// screen it recomputes every station's look from the progress, may ask for a rating (after every
// fifth station) or a share (after every seventh), and after the last station shows the
// end-of-game decoration with the win tune looping.

#include "app/EscHandlerWindow.h"

namespace engine {
class AudioClip;
class ScrollView;
} // namespace engine
namespace app {
class DialogPopupWindow;
}

namespace flow {

class GameWindow;
class MapPathDrawer;
class Station;

// What the scene sets up for the map.
struct MapWindowParts {
    engine::Ref<engine::ScrollView> MapScrollView;
    engine::Ref<flow::Station> StationTemplate; // a spare button, hidden
    engine::Ref<flow::MapPathDrawer> MapPathDrawer;
    const engine::AudioClip* WinAudioLoop = nullptr;
    // Shown with the actions the scene gave them (OK rates or shares).
    engine::Ref<app::DialogPopupWindow> RateAppPopupWindow, ShareAppPopupWindow;
    engine::Ref<engine::Node> WonGameFolder, WonGameBanner;
    // Child k carries the station with ID k + 1.
    engine::Ref<engine::Node> AllStationFolder;
    engine::Ref<flow::GameWindow> GameWindow;
};

class MapWindow : public app::EscHandlerWindow, public MapWindowParts {
public:
    static constexpr int RATE_EVERY = 5, SHARE_EVERY = 7;

    explicit MapWindow(MapWindowParts parts) : MapWindowParts(std::move(parts)) {}

    void Show(app::EscHandlerWindow* callerWindow) override;
    // The map always returns to the window that opened it: this fails with "ERROR-5482".
    void Show(app::EscHandlerWindow* callerWindow, app::EscHandlerWindow* newParentWindow) override;
    void ReShow(app::EscHandlerWindow* closedChildWindow) override;
    void Close() override;

    // Bound to every station's OnClicked: the next station and every earlier one can be started
    // (in debug mode every one); a locked one only sounds the error.
    void Station_Clicked(Station& station);
    void ButtonWonGameBanner_Clicked();

    // Every station's completion and look from the progress; "ERROR-1068" when child k of the
    // folder is not the station with ID k + 1.
    void RefreshAllStations();

    // The station button the map opens on: the last completed one, or the second while fewer
    // than two are completed.
    engine::Node* StationToScrollTo() const;

    int RateAppPopupWindowShowedForStationID() const { return rateAppPopupWindowShowedForStationID; }
    int ShareAppPopupWindowShowedForStationID() const { return shareAppPopupWindowShowedForStationID; }

protected:
    void Awake() override;
    void OnEnable() override;
    // The dots are laid out on the first frame the map is shown, when the buttons stand in place.
    void Start() override;

private:
    // The first time the map is shown.
    void Create();
    void OfferRateOrSharePopup();
    void RefreshWonGameDecoration();
    void HideWonGameFolder();
    static void StopMusic();

    bool created = false;
    int rateAppPopupWindowShowedForStationID = 0;
    int shareAppPopupWindowShowedForStationID = 0;
};

} // namespace flow
