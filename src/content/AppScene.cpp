#include "content/AppScene.h"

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
#include "content/Links.h"
#include "content/PlayScreenStandIn.h"
#include "content/ShellWindows.h"
#include "content/SoundCatalogue.h"
#include "content/TextSetup.h"
#include "content/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace content {

namespace {

using engine::Node;
using engine::Vec2;
using ui::Source;

// Made once for the whole program: every scene's sound sources refer to these clips, so they
// outlive all of them.
const SoundCatalogue& Sounds() {
    static const SoundCatalogue catalogue;
    return catalogue;
}

void BuildSoundManagers(Node& canvas, engine::AudioDevice& device) {
    Node* sounds = canvas.AddChild("SoundManager");
    auto* source = sounds->AddChild("AudioSource")->AddComponent<engine::AudioSource>(device);
    sounds->AddComponent<audio::SoundManager>(source);
    Node* music = canvas.AddChild("MusicManager");
    // MusicManager is not handed a source as SoundManager is; its AudioSource sits on the same
    // node and is added before it.
    music->AddComponent<engine::AudioSource>(device);
    music->AddComponent<audio::MusicManager>()->MusicAudioList = {Sounds().Find("MenuTheme")};
}

PlayScreenStandIn* BuildPlayScreenStandIn(Node& canvas, app::DialogPopupWindow* pause,
                                          app::SettingsWindow* settings, app::AboutWindow* about) {
    Node* window = ui::AddWindowNode(canvas, "GameWindow");
    ui::AddScreenBackground(*window);
    Node* name = ui::Place(*window, "AppName", ui::TOP, {0, -300}, {1000, 180});
    engine::Label* appName = ui::AddLabel(*name, 140, Source::PrimaryColorI);
    auto* logo = ui::Place(*window, "Logo", ui::TOP, {0, -760}, {600, 600})->AddComponent<engine::Image>();
    logo->SetSprite("art/Logo.svg");
    Node* station = ui::Place(*window, "Station", ui::TOP, {0, -1160}, {1000, 100});
    engine::Label* stationText = ui::AddLabel(*station, 72, Source::PopupBackgroundColor);

    ui::ButtonLook settingsLook, aboutLook, languageLook;
    settingsLook.icon = "art/IconSettings.svg";
    aboutLook.icon = "art/IconInfo.svg";
    languageLook.fill = Source::BackgroundColorI;
    // The three buttons are 130 high and 160 apart (560, 400, 240), which leaves gaps of 30
    // between them; a taller button needs new offsets for its neighbours.
    engine::Button* buttonSettings = ui::AddButton(*window, "ButtonSettings", ui::BOTTOM, {0, 560},
                                                   {620, 130}, texts::START_SETTINGS, settingsLook);
    engine::Button* buttonAbout = ui::AddButton(*window, "ButtonAbout", ui::BOTTOM, {0, 400}, {620, 130},
                                                texts::START_ABOUT, aboutLook);
    engine::Button* language = ui::AddButton(*window, "ButtonLanguage", ui::BOTTOM, {0, 240}, {620, 130},
                                             texts::START_LANGUAGE, languageLook);
    // Anchored at the top right corner, so both offsets are negative to move the button inwards.
    engine::Button* buttonPause =
        ui::AddIconButton(*window, "ButtonPause", {1, 1}, {-100, -100}, 110, "art/IconPause.svg");

    auto* standIn = window->AddComponent<PlayScreenStandIn>(
        PlayScreenStandInParts{appName, stationText, pause, settings, about});
    buttonSettings->OnClick.Add(standIn, [standIn] { standIn->ButtonSettings_Clicked(); });
    buttonAbout->OnClick.Add(standIn, [standIn] { standIn->ButtonAbout_Clicked(); });
    language->OnClick.Add(standIn, [standIn] { standIn->ButtonLanguage_Clicked(); });
    buttonPause->OnClick.Add(standIn, [standIn] { standIn->ButtonPause_Clicked(); });
    return standIn;
}

// Takes the same path as a press of the matching button, so a window opened by option behaves like
// one opened by the player. A name that matches none of the four opens nothing.
void OpenWindow(const std::string& name, PlayScreenStandIn& standIn, app::ProgramGlobal& global) {
    if (name == "settings") standIn.ButtonSettings_Clicked();
    if (name == "about") standIn.ButtonAbout_Clicked();
    if (name == "pause") standIn.ButtonPause_Clicked();
    // The gate has no button on the play screen, so it is opened directly, with an empty function
    // in place of an action.
    if (name == "gate" && global.ParentalControlPopupWindow)
        global.ParentalControlPopupWindow->ShowPopup(&standIn, std::function<void()>{});
}

} // namespace

// Each call adds another Canvas under the scene's root, so it is meant for a scene that has none
// yet.
void BuildAppScene(engine::Scene& scene, engine::device::Services& services, const AppOptions& options) {
    RegisterTextSetup();
    Node* canvas = scene.Root().AddChild("Canvas");
    canvas->AddComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 1);
    canvas->AddComponent<engine::EventSystem>();
    canvas->AddChild("Skin")->AddComponent<i18n::Skin>();
    BuildSoundManagers(*canvas, services.audio);
    auto* share = canvas->AddComponent<app::ShareHelper>(services.device);

    // Windows lie in the order they stack: the play screen, the about window that replaces it,
    // the popups over either, and the gate over the about window that asks for it.
    app::ParentalControlPopupWindow* gate = BuildParentalGate(*canvas);
    app::AboutWindow* about = BuildAboutWindow(*canvas, services.device, gate);
    app::SettingsWindow* settings = BuildSettingsWindow(*canvas);
    app::DialogPopupWindow* pause = BuildPauseDialog(*canvas);
    // The gate had to be built first because BuildAboutWindow takes it, so it is moved behind its
    // later siblings now to lie on top of them.
    gate->GetNode().SetAsLastSibling();
    PlayScreenStandIn* standIn = BuildPlayScreenStandIn(*canvas, pause, settings, about);
    standIn->GetNode().SetSiblingIndex(about->GetNode().SiblingIndex());
    BuildDesktopShareNotice(*canvas, *share);

    app::FPSController* fps = BuildFPSController(*canvas, services.framePacing, options.showFPS);
    // Needs both the controller and the about window's scroll view, so it comes after them.
    canvas->AddComponent<app::InputFPSVoter>(fps)->ScrollViews = {about->ScrollView};

    app::ProgramGlobalScene setup;
    setup.GameWindow = standIn; // the play screen's place, until the play screen exists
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
    // setup is moved from here and must not be read afterwards; every field has to be filled in
    // above this line.
    auto* global = canvas->AddComponent<app::ProgramGlobal>(services, std::move(setup));

    // Until the main menu exists, the game starts on the play screen of the station to play.
    standIn->Station = options.station;
    standIn->Show(nullptr);
    // Comes last because the gate is reached through global, and the other windows open over the
    // screen just shown.
    OpenWindow(options.window, *standIn, *global);
}

} // namespace content
