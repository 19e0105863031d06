// The game's scene as the executable builds it: everything wired, every text in both languages,
// the buttons of every window on the screen and apart in portrait and landscape, and the way out
// through the pause dialog.

#include "content/AppScene.h"
#include "content/Links.h"
#include "app/AboutWindow.h"
#include "app/ParentalControlPopupWindow.h"
#include "app/ProgramGlobal.h"
#include "app/SettingsWindow.h"
#include "content/PlayScreenStandIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "i18n/TranslatedText.h"
#include "persistence/Settings.h"
#include "support/AppWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using engine::Node;

void ForEachNode(Node& node, const std::function<void(Node&)>& visit) {
    visit(node);
    for (size_t i = 0; i < node.ChildCount(); ++i)
        ForEachNode(*node.Child(i), visit);
}

template <class T> std::vector<T*> Shown(Node& root) {
    std::vector<T*> found;
    ForEachNode(root, [&](Node& node) {
        if (T* component = node.GetComponent<T>(); component && node.ActiveInHierarchy())
            found.push_back(component);
    });
    return found;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The game's scene in a world without a canvas of its own.
struct AppSceneTest : ::testing::Test {
    testing_support::SettingsScope settingsScope;
    testing_support::LogCapture log;
    testing_support::FakeDevice device;
    engine::device::FramePacing pacing;
    testing_support::RecordingTextureSource textures;
    engine::NullAudioDevice audio;
    engine::device::Services services{device, pacing, textures, audio, 1, true};
    engine::Scene scene{{1080, 1920}};

    void Build(content::AppOptions options = {}) {
        device.dataFolder = testing_support::TempPath("data");
        std::filesystem::remove_all(device.dataFolder);
        std::filesystem::create_directories(device.dataFolder);
        content::BuildAppScene(scene, services, options);
        scene.Step(1.0f / 60);
    }
    app::ProgramGlobal& Global() const { return *app::ProgramGlobal::The; }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : log.lines)
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        return errors;
    }
};

TEST_F(AppSceneTest, EverythingIsWiredButTheMapThatDoesNotExistYet) {
    Build();
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"ERROR-1001  -  EnsureNotNull(params[0]) = null  in  Canvas"}));
    const auto windows = Shown<app::EscHandlerWindow>(scene.Root());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0], Global().GameWindow.Get()) << "the game starts on the play screen's place";
    EXPECT_EQ(pacing.VSyncCount(), 3) << "a still screen asks for a third of the refreshes";
}

TEST_F(AppSceneTest, EveryTextHasItsHungarianAndItsEnglish) {
    Build();
    int texts = 0;
    ForEachNode(scene.Root(), [&](Node& node) {
        if (auto* text = node.GetComponent<i18n::TranslatedText>()) {
            ++texts;
            ASSERT_EQ(text->TranslationCount(), 2) << common::GetNodeHierarchyPath(node);
            for (const std::string& translation : text->TranslationList)
                EXPECT_FALSE(translation.empty()) << common::GetNodeHierarchyPath(node);
        }
    });
    EXPECT_GT(texts, 40);
}

TEST_F(AppSceneTest, EveryWindowsButtonsLieOnTheScreenAndApartInEveryShape) {
    Build();
    auto& standIn = *Global().GameWindow;
    auto& play = dynamic_cast<content::PlayScreenStandIn&>(standIn);
    struct Window {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Window> windows{
        {"play screen", [] {}},
        {"settings", [&] { Global().SettingsWindow->ShowPopup(&standIn); }},
        {"about", [&] { Global().AboutWindow->Show(&standIn); }},
        {"gate", [&] { Global().ParentalControlPopupWindow->ShowPopup(&standIn, std::function<void()>{}); }},
        {"pause", [&] { play.ButtonPause_Clicked(); }},
    };
    for (const engine::Vec2 screen :
         {engine::Vec2{1080, 1920}, engine::Vec2{1080, 2400}, engine::Vec2{1920, 1080},
          engine::Vec2{720, 1280}, engine::Vec2{2732, 2048}}) {
        scene.SetScreenSize(screen);
        for (const Window& window : windows) {
            window.open();
            // The topmost window's buttons: the others lie under its backdrop.
            app::EscHandlerWindow* top = Shown<app::EscHandlerWindow>(scene.Root()).back();
            const auto buttons = Shown<engine::Button>(top->GetNode());
            EXPECT_GE(buttons.size(), 2u) << window.name;
            for (size_t i = 0; i < buttons.size(); ++i) {
                const engine::Rect r = buttons[i]->GetNode().ScreenRect();
                EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y)
                    << window.name << " " << buttons[i]->GetNode().Name() << " at " << screen.x << " x "
                    << screen.y;
                for (size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(Overlap(r, buttons[j]->GetNode().ScreenRect()))
                        << window.name << ": " << buttons[i]->GetNode().Name() << " and "
                        << buttons[j]->GetNode().Name() << " at " << screen.x << " x " << screen.y;
            }
            if (top != &standIn) top->EscHandlerWindow::Close(); // the window stack's own closing
            ASSERT_TRUE(standIn.IsShown());
        }
    }
}

TEST_F(AppSceneTest, TheBackKeyPausesAndLeavingThePauseDialogQuitsWithTheSettingsSaved) {
    Build();
    auto& play = dynamic_cast<content::PlayScreenStandIn&>(*Global().GameWindow);
    engine::InputSnapshot back;
    back.backKey = true;
    scene.SetInput(back);
    scene.Step(1.0f / 60);
    app::EscHandlerWindow* pause = Shown<app::EscHandlerWindow>(scene.Root()).back();
    ASSERT_NE(pause, &play);
    EXPECT_EQ(pause->GetNode().Name(), "PausePopupWindow");

    std::filesystem::remove(device.dataFolder + "/Settings.xml");
    pause->GetNode()
        .FindChild("Frame")
        ->FindChild("Panel")
        ->FindChild("ButtonCancel")
        ->GetComponent<engine::Button>()
        ->OnClick.Invoke();
    EXPECT_TRUE(device.quitRequested);
    EXPECT_TRUE(std::filesystem::exists(device.dataFolder + "/Settings.xml"));
}

TEST_F(AppSceneTest, OnAppleDevicesTheAboutWindowsWaysOutWaitForTheGate) {
    Build();
    app::AboutWindow& about = *Global().AboutWindow;
    app::ParentalControlPopupWindow& gate = *Global().ParentalControlPopupWindow;
    about.Show(Global().GameWindow.Get());
    device.openedUrls.clear();
    device.platform = engine::device::Platform::Android;
    about.ButtonEmail_Clicked();
    EXPECT_EQ(device.openedUrls.size(), 1u) << "at once";
    EXPECT_FALSE(gate.IsShown());

    for (const auto platform : {engine::device::Platform::IOS, engine::device::Platform::MacOS}) {
        device.openedUrls.clear();
        device.platform = platform;
        about.ButtonWeb_Clicked();
        EXPECT_TRUE(gate.IsShown());
        EXPECT_TRUE(device.openedUrls.empty());
        gate.MathText->SetText(gate.Solution());
        gate.ButtonOK_Clicked();
        EXPECT_EQ(device.openedUrls, (std::vector<std::string>{content::links::WEB_URL}));
        EXPECT_TRUE(about.IsShown());
    }
}

TEST_F(AppSceneTest, TheStationToPlayIsTheNextOneUnlessOneIsAsked) {
    i18n::Trans::SetCurrentLanguage(i18n::Languages::English);
    content::AppOptions options;
    options.language = i18n::Languages::English;
    options.station = 12;
    options.window = "settings";
    Build(options);
    auto& play = dynamic_cast<content::PlayScreenStandIn&>(*Global().GameWindow);
    EXPECT_EQ(play.StationToPlay(), 12);
    EXPECT_TRUE(Global().SettingsWindow->IsShown());
    play.Station.reset();
    persistence::Settings::The().StationID = 4;
    EXPECT_EQ(play.StationToPlay(), 5);
}

} // namespace
