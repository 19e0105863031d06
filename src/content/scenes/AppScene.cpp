#include "content/scenes/AppScene.h"

#include "app/AboutWindow.h"
#include "app/DialogPopupWindow.h"
#include "app/FPSController.h"
#include "app/InputFPSVoter.h"
#include "app/ParentalControlPopupWindow.h"
#include "app/ProgramGlobal.h"
#include "app/SettingsWindow.h"
#include "app/ShareHelper.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "content/developer/DebugTools.h"
#include "content/developer/Probes.h"
#include "content/developer/StateDump.h"
#include "content/scenes/MainMenuLayout.h"
#include "content/scenes/MapScreen.h"
#include "content/scenes/PlayScreen.h"
#include "content/scenes/ShellWindows.h"
#include "content/scenes/UiKit.h"
#include "content/sounds/SoundCatalogue.h"
#include "content/texts/Links.h"
#include "content/texts/TextSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "flow/GameWindow.h"
#include "flow/InfoPopupWindow.h"
#include "flow/MainMenu.h"
#include "flow/MapWindow.h"
#include "flow/StationEndWindow.h"
#include "flow/StationList.h"
#include "flow/Tutorial.h"
#include "persistence/SavedGames.h"
#include "persistence/Settings.h"

#include <algorithm>

namespace content {

namespace {

using engine::Node;
using engine::Vec2;
using ui::Source;

// Made once for the whole program: every scene's sound sources refer to these clips, so they
// outlive all of them.
SoundCatalogue& Sounds() {
    static SoundCatalogue catalogue;
    return catalogue;
}

// Start-up never waits for the sounds: they are synthesised on a thread of their own once the
// first frame is on the screen. A routine started with the scene resumes in frame 1's routine
// phase, before that frame is drawn, and again in frame 2's, after it.
engine::Routine SynthesiseSoundsAfterTheFirstFrame() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    Sounds().SynthesiseInBackground();
}

void BuildSoundManagers(Node& canvas, engine::AudioDevice& device) {
    Node* sounds = canvas.AddChild("SoundManager");
    auto* source = sounds->AddChild("AudioSource")->AddComponent<engine::AudioSource>(device);
    auto* manager = sounds->AddComponent<audio::SoundManager>(source);
    // A device that only keeps time never needs them.
    if (device.PlaysSamples()) manager->StartRoutine(SynthesiseSoundsAfterTheFirstFrame());
    Node* music = canvas.AddChild("MusicManager");
    music->AddComponent<engine::AudioSource>(device);
    music->AddComponent<audio::MusicManager>()->MusicAudioList = {Sounds().Find("MenuTheme")};
}

// The windows --window opens over the play screen, for screenshots.
void OpenWindow(const std::string& name, flow::GameWindow& game, app::ProgramGlobal& global) {
    if (name == "settings") game.ButtonSettings_Clicked();
    if (name == "pause") game.ButtonPause_Clicked();
    // The about window replaces the play screen, which stands still while hidden and runs on when
    // it comes back; the gate lies over it, so the game is paused under it.
    if (name == "about" && global.AboutWindow) global.AboutWindow->Show(&game);
    // The first explanation of a game: the razor's, with its live preview.
    if (name == "info" && game.InfoPopupWindow)
        game.InfoPopupWindow->ShowPopupFor(pieces::PipeAssemblyTypes::T01_Razor);
    if (name == "gate" && global.ParentalControlPopupWindow) {
        game.PauseGame();
        global.ParentalControlPopupWindow->ShowPopup(&game, std::function<void()>{});
    }
}

// The map's offers after a completed station, which the map shows over itself.
app::DialogPopupWindow* MapOffer(const std::string& name, flow::MapWindow& map) {
    if (name == "rate") return map.RateAppPopupWindow.Get();
    if (name == "share") return map.ShareAppPopupWindow.Get();
    return nullptr;
}

// The progress names a station of the list, read after the settings: a file edited by hand or
// written with a longer list must neither lock every station (below 0) nor overflow the sums of
// the map and the play screen (near the ends of int).
void KeepProgressInTheList(int stationCount) {
    int& progress = persistence::Settings::The().StationID;
    const int kept = std::clamp(progress, 0, stationCount);
    if (kept == progress) return;
    engine::Log::Warning(engine::Format("The progress {0} is outside the {1} stations; it reads as {2}.",
                                        progress, stationCount, kept));
    progress = kept;
}

} // namespace

void BuildAppScene(engine::Scene& scene, engine::device::Services& services, const AppOptions& options) {
    RegisterTextSetup();
    // Before any text is made: those that name a gesture say it as the device is played.
    i18n::Trans::SetCurrentWording(services.device.IsDesktop() ? i18n::Wordings::Desktop
                                                               : i18n::Wordings::Touch);
    Node* canvas = scene.Root().AddChild("Canvas");
    canvas->AddComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 1);
    canvas->AddComponent<engine::EventSystem>();
    canvas->AddChild("Skin")->AddComponent<i18n::Skin>();
    BuildSoundManagers(*canvas, services.audio);
    auto* share = canvas->AddComponent<app::ShareHelper>(services.device);

    // Windows lie in the order they stack: the play screen, the about window that replaces it,
    // the popups over either, and the gate over the about window that asks for it.
    // The main menu lies at the bottom, the map over it: the play screen lies over that.
    flow::MainMenu* menu = BuildMainMenu(*canvas);
    const std::vector<pieces::StationParameters> stations = options.stationList.empty()
                                                                ? std::vector<pieces::StationParameters>{}
                                                                : flow::LoadStationList(options.stationList);
    flow::MapWindow* map = BuildMapWindow(*canvas, stations, Sounds());
    app::ParentalControlPopupWindow* gate = BuildParentalGate(*canvas);
    app::AboutWindow* about = BuildAboutWindow(*canvas, services.device, gate);
    // Where a keyboard is the likely input, the settings window shows the keys and the lessons
    // name the keys of their gestures.
    const bool keys = services.device.IsDesktop();
    app::SettingsWindow* settings = BuildSettingsWindow(*canvas, keys);
    app::DialogPopupWindow* pause = BuildPauseDialog(*canvas);
    flow::InfoPopupWindow* info = BuildInfoPopupWindow(*canvas);
    flow::StationEndWindow* end = BuildStationEndWindow(*canvas);
    gate->GetNode().SetAsLastSibling();
    app::FPSController* fps = BuildFPSController(*canvas, services.framePacing, options.showFPS);
    flow::GameWindow* game = BuildGameWindow(*canvas, info, pause, fps, services.framePacing, Sounds());
    // The run's seed deals the table's pieces, bricks and bonuses: a replay deals them again.
    game->TableUI->SeedRandom(services.seed);
    game->GetNode().SetSiblingIndex(about->GetNode().SiblingIndex());
    game->TableUI->Tutorial->GetComponent<flow::Tutorial>()->ShowsKeys = keys;
    game->StationEndWindow = end;
    map->GameWindow = game;
    BuildMapDebugTools(*map, static_cast<int>(stations.size()));
    BuildDesktopShareNotice(*canvas, *share);
    // The measured rate over every window, its control after them to apply their votes at once.
    if (fps->BackgroundImage) fps->BackgroundImage->GetNode().SetAsLastSibling();
    fps->GetNode().SetAsLastSibling();
    canvas->AddComponent<app::InputFPSVoter>(fps)->ScrollViews = {about->ScrollView, map->MapScrollView};
    // The keys' focus ring over everything, the frame-rate display included.
    auto* focus = canvas->AddComponent<engine::KeyboardFocus>();
    focus->SetRing(ui::AddFocusRing(*canvas));
    game->KeyboardFocus = focus;

    app::ProgramGlobalScene setup;
    setup.MainMenu = menu;
    setup.MapWindow = map;
    setup.GameWindow = game;
    setup.AboutWindow = about;
    setup.SettingsWindow = settings;
    setup.ParentalControlPopupWindow = gate;
    setup.FPSController = fps;
    setup.ButtonAudio = Sounds().Find("Button");
    setup.ButtonCloseAudio = Sounds().Find("Close");
    setup.ValueChangedAudio = Sounds().Find("ValueChanged");
    setup.ErrorAudio = Sounds().Find("Error");
    setup.EmailSupport = links::EMAIL_SUPPORT;
    setup.WebUrl = links::WEB_URL;
    setup.AppUrlIOS = links::APP_URL_IOS;
    setup.AppUrlAndroid = links::APP_URL_ANDROID;
    setup.AppUrlOther = links::APP_URL_OTHER;
    setup.DeveloperUrl = links::DEVELOPER_URL;
    setup.ShareGraphicNormal = "art/ShareNormal.svg";
    setup.ShareGraphicForIOSReview = "art/ShareReview.svg";
    setup.StartLanguage = options.language;
    auto* global = canvas->AddComponent<app::ProgramGlobal>(services, std::move(setup)); // loads the settings
    if (!stations.empty()) KeepProgressInTheList(static_cast<int>(stations.size()));
    if (options.players) persistence::Settings::The().PlayerCount = *options.players;
    if (options.explained) persistence::Settings::The().InfoPopupSettings.MarkAllShown();
    if (options.debug) {
        // This desktop counts as a development device: the long press on the title works here too.
        menu->DevelopmentDeviceIdentifiers.push_back(services.device.DeviceIdentifier());
        global->SetIsDebug(true);
    }

    // The game starts on the main menu (the application object shows it). --window map opens the
    // map over it; --station and the windows of the play screen open the play screen at once, as if
    // the station had been chosen on the map.
    const bool mapPopup = options.window == "rate" || options.window == "share";
    const bool playScreen = (options.station || (!options.window.empty() && options.window != "menu" &&
                                                 options.window != "map" && !mapPopup)) &&
                            !stations.empty();
    if (options.window == "map" || mapPopup || playScreen) map->Show(menu);
    if (app::DialogPopupWindow* offer = MapOffer(options.window, *map))
        offer->ShowPopup(map, std::vector<std::string>{});
    if (playScreen) {
        const int id = StationToPlay(options.station, persistence::Settings::The().StationID,
                                     static_cast<int>(stations.size()));
        // A chosen seed, a recording or a replay asks for that game itself, from its start: a game
        // kept for the station gives way, as it does to a restart.
        if (options.chosenGame && persistence::SavedGames::The().Drop(id)) global->SaveGames();
        game->Show(map,
                   *map->AllStationFolder->Child(static_cast<size_t>(id - 1))->GetComponent<flow::Station>());
        OpenWindow(options.window, *game, *global);
    }
    OfferProbes(services.device, *canvas, *game);
    if (!options.dumpStateFile.empty() && game->TableUI)
        DumpStateAtEnd(*game->TableUI, services.device, options.dumpStateFile);
}

} // namespace content
