#include "flow/MapWindow.h"

#include "app/DialogPopupWindow.h"
#include "app/ProgramGlobal.h"
#include "audio/MusicManager.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"
#include "flow/GameWindow.h"
#include "flow/MapPathDrawer.h"
#include "flow/Station.h"
#include "persistence/Settings.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace flow {

namespace {

int CompletedStationID() {
    return persistence::Settings::The().StationID;
}

} // namespace

void MapWindow::Awake() {
    EnsureNotNull(MapScrollView, MapPathDrawer, WinAudioLoop, StationTemplate, ShareAppPopupWindow,
                  RateAppPopupWindow, WonGameFolder, WonGameBanner);
}

void MapWindow::OnEnable() {
    if (!created) Create();
}

void MapWindow::Create() {
    created = true;
    SetInactive(RateAppPopupWindow.Get(), ShareAppPopupWindow.Get(), StationTemplate.Get());
    // A scroll view that is not shown yet takes the jump when it is.
    if (engine::Node* station = StationToScrollTo(); station && MapScrollView)
        MapScrollView->JumpToChild(*station);
}

void MapWindow::Start() {
    if (MapPathDrawer) MapPathDrawer->Refresh();
}

engine::Node* MapWindow::StationToScrollTo() const {
    if (!AllStationFolder || AllStationFolder->ChildCount() == 0) return nullptr;
    const int last = static_cast<int>(AllStationFolder->ChildCount()) - 1;
    // Progress beyond the map (a settings file from a longer one) shows its end.
    const int index = std::min(std::max(CompletedStationID() - 1, 1), last);
    return AllStationFolder->Child(static_cast<size_t>(index));
}

void MapWindow::Show(app::EscHandlerWindow* callerWindow) {
    EscHandlerWindow::Show(callerWindow);
    HideWonGameFolder();
    RefreshAllStations();
    StopMusic();
}

void MapWindow::Show(app::EscHandlerWindow*, app::EscHandlerWindow*) {
    throw std::runtime_error("ERROR-5482");
}

void MapWindow::ReShow(app::EscHandlerWindow* closedChildWindow) {
    EscHandlerWindow::ReShow(closedChildWindow);
    // The map's own popups close over the win tune, which plays on until the map is left.
    if (!closedChildWindow || closedChildWindow != GameWindow.Get()) return;
    StopMusic();
    if (MapPathDrawer) MapPathDrawer->RefreshAllDotsColors();
    RefreshAllStations();
    OfferRateOrSharePopup();
    RefreshWonGameDecoration();
}

void MapWindow::Close() {
    // Opened as the first screen, the map has nothing under it to go back to: leaving it leaves the game.
    const bool first = !parent;
    EscHandlerWindow::Close();
    StopMusic();
    if (app::ProgramGlobal* global = app::ProgramGlobal::The.Get(); first && global) global->QuitGame();
}

void MapWindow::StopMusic() {
    if (audio::MusicManager* music = audio::MusicManager::The.Get()) music->Stop();
}

void MapWindow::RefreshAllStations() {
    if (!AllStationFolder) return;
    const int completed = CompletedStationID();
    for (size_t k = 0; k < AllStationFolder->ChildCount(); ++k) {
        auto* station = AllStationFolder->Child(k)->GetComponent<Station>();
        if (!station || station->ID != static_cast<int>(k) + 1) throw std::runtime_error("ERROR-1068");
        station->SetIsCompleted(station->ID <= completed);
        station->Refresh();
    }
}

void MapWindow::Station_Clicked(Station& station) {
    app::ProgramGlobal* global = app::ProgramGlobal::The.Get();
    const bool mayStart = station.ID <= CompletedStationID() + 1 || (global && global->IsDebug());
    if (!mayStart) {
        if (global) global->PlayErrorAudio();
        return;
    }
    StopMusic();
    if (GameWindow) GameWindow->Show(this, station);
}

void MapWindow::OfferRateOrSharePopup() {
    SetInactive(RateAppPopupWindow.Get(), ShareAppPopupWindow.Get());
    const Station* station = GameWindow ? GameWindow->Station.Get() : nullptr;
    if (!station || !GameWindow->IsStationCompleted()) return;
    const int id = station->ID;
    // Each is offered once a run for a station: after a restart it may come again.
    const auto offer = [&](app::DialogPopupWindow* popup, int every, int& showedForStationID) {
        if (id % every != 0 || showedForStationID >= id) return false;
        if (popup) popup->ShowPopup(this, std::vector<std::string>{});
        showedForStationID = id;
        return true;
    };
    if (!offer(RateAppPopupWindow.Get(), RATE_EVERY, rateAppPopupWindowShowedForStationID))
        offer(ShareAppPopupWindow.Get(), SHARE_EVERY, shareAppPopupWindowShowedForStationID);
}

void MapWindow::RefreshWonGameDecoration() {
    const size_t count = AllStationFolder ? AllStationFolder->ChildCount() : 0;
    const Station* last = count ? AllStationFolder->Child(count - 1)->GetComponent<Station>() : nullptr;
    const bool won = last && GameWindow && GameWindow->Station.Get() == last && last->IsCompleted();
    if (!won) {
        HideWonGameFolder();
        return;
    }
    if (WonGameFolder) WonGameFolder->SetActive(true);
    if (WonGameBanner) WonGameBanner->SetActive(true);
    if (MapScrollView) {
        MapScrollView->SetVerticalNormalizedPosition(1);
        MapScrollView->SetScrollingEnabled(false);
    }
    if (audio::MusicManager* music = audio::MusicManager::The.Get()) music->Play(WinAudioLoop, true, 0);
}

// The banner locks the map while it is up: the folder goes with the banner in it, and so does the lock.
void MapWindow::HideWonGameFolder() {
    SetInactive(WonGameFolder.Get());
    if (MapScrollView) MapScrollView->SetScrollingEnabled(true);
}

void MapWindow::ButtonWonGameBanner_Clicked() {
    if (app::ProgramGlobal* global = app::ProgramGlobal::The.Get()) global->PlayButtonAudio();
    SetInactive(WonGameBanner.Get());
    if (MapScrollView) MapScrollView->SetScrollingEnabled(true);
}

} // namespace flow
