// The game's scene as the executable builds it: everything wired, every text in both languages,
// the buttons of every window on the screen and apart in portrait and landscape, the main menu the
// game starts on, the map it opens, the station the play screen opens on, and the ways back.

#include "content/scenes/AppScene.h"
#include "app/AboutWindow.h"
#include "app/DialogPopupWindow.h"
#include "app/FPSController.h"
#include "app/ParentalControlPopupWindow.h"
#include "app/ProgramGlobal.h"
#include "app/SettingsWindow.h"
#include "common/CommonMath.h"
#include "content/developer/ParameterView.h"
#include "content/scenes/PieceArt.h"
#include "content/scenes/PlayScreen.h"
#include "content/scenes/UiKit.h"
#include "content/texts/Links.h"
#include "controls/RotateController.h"
#include "engine/device/Version.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScrollView.h"
#include "flow/GameWindow.h"
#include "flow/InfoPopupWindow.h"
#include "flow/MainMenu.h"
#include "flow/MapWindow.h"
#include "flow/StationEndWindow.h"
#include "flow/StationList.h"
#include "flow/Tutorial.h"
#include "i18n/Skin.h"
#include "i18n/TranslatedText.h"
#include "persistence/SavedGames.h"
#include "persistence/Settings.h"
#include "persistence/ValueScrambler.h"
#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeUI.h"
#include "support/AppWorld.h"
#include "support/Contrast.h"
#include "support/LogCapture.h"
#include "support/PointerScript.h"
#include "support/TempFiles.h"
#include "table/TableStateDump.h"
#include "table/TableUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace {

using engine::Node;
using testing_support::Contrast;
using testing_support::Over;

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

// A click on the pause dialog's button: ButtonOK (Continue) or ButtonCancel (Leave).
void ClickPauseDialogButton(app::EscHandlerWindow& pause, const char* button) {
    pause.GetNode()
        .FindChild("Frame")
        ->FindChild("Panel")
        ->FindChild(button)
        ->GetComponent<engine::Button>()
        ->OnClick.Invoke();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

const std::string STATION_LIST = std::string(ZARNELO_ASSETS_DIR) + "/stations.xml";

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
    std::string settingsFile; // the bytes of Settings.xml at the start; none when empty

    void Build(content::AppOptions options = {}) {
        device.dataFolder = testing_support::TempPath("data");
        std::filesystem::remove_all(device.dataFolder);
        std::filesystem::create_directories(device.dataFolder);
        if (!settingsFile.empty())
            testing_support::WriteBytes(device.dataFolder + "/Settings.xml", settingsFile);
        if (options.stationList.empty()) options.stationList = STATION_LIST;
        content::BuildAppScene(scene, services, options);
        scene.Step(1.0f / 60);
    }
    // As --station 1 opens it: the play screen over the map, over the main menu.
    void BuildOnThePlayScreen() {
        content::AppOptions options;
        options.station = 1;
        Build(options);
    }
    // As --station 2 [--debug] opens it: a game at once, without the tutorial.
    // Seeded, so that every run deals the same pieces (a test that puts them, or waits for a
    // special one, would otherwise fail on the odd game that starts with a razor).
    table::TableUI& BuildOnStation2(bool debug) {
        common::CommonMath::Seed(7);
        content::AppOptions options;
        options.station = 2;
        options.debug = debug;
        Build(options);
        return *Game().TableUI;
    }
    app::ProgramGlobal& Global() const { return *app::ProgramGlobal::The; }
    flow::GameWindow& Game() const { return dynamic_cast<flow::GameWindow&>(*Global().GameWindow); }
    flow::MapWindow& Map() const { return dynamic_cast<flow::MapWindow&>(*Global().MapWindow); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : log.lines)
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        return errors;
    }
};

TEST_F(AppSceneTest, EverythingIsWiredAndTheGameStartsOnTheMainMenu) {
    Build();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    const auto windows = Shown<app::EscHandlerWindow>(scene.Root());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0], Global().MainMenu.Get());
    EXPECT_EQ(Global().MainMenu->GetNode().FindChild("LoopLogo")->ChildCount(), 1u) << "with its logo";
    EXPECT_EQ(Map().AllStationFolder->ChildCount(), flow::LoadStationList(STATION_LIST).size());
}

TEST_F(AppSceneTest, ThePlayerButtonsOfTheMenuOpenTheMapWhereTheNextStationPlays) {
    Build();
    auto& menu = dynamic_cast<flow::MainMenu&>(*Global().MainMenu);
    menu.ButtonPlayerCountXXX_Clicked(2);
    EXPECT_FALSE(menu.IsShown());
    EXPECT_TRUE(Map().IsShown());
    EXPECT_EQ(persistence::Settings::The().PlayerCount, 2);
    Map().Station_Clicked(*Map().AllStationFolder->Child(0)->GetComponent<flow::Station>());
    EXPECT_TRUE(Game().IsShown());
    EXPECT_TRUE(Game().IsRunning());
    EXPECT_EQ(Game().Station->ID, 1);
    EXPECT_EQ(persistence::Settings::The().PlayerCount, 1) << "station 1's tutorial plays with one player";
    Game().Close();
    EXPECT_TRUE(Map().IsShown());
    Map().Close();
    EXPECT_TRUE(menu.IsShown());
    EXPECT_EQ(persistence::Settings::The().PlayerCount, 2) << "the players' choice, back when it is left";
    EXPECT_FALSE(device.quitRequested);
}

TEST_F(AppSceneTest, TheProbesNameTheTopWindowAndDumpTheTableOnlyWhileItIsShown) {
    Build();
    const auto& probes = device.probes;
    EXPECT_EQ(probes.window(), "menu");
    EXPECT_EQ(probes.state(), "") << "no table on the main menu";
    dynamic_cast<flow::MainMenu&>(*Global().MainMenu).ButtonPlayerCountXXX_Clicked(1);
    EXPECT_EQ(probes.window(), "map");
    EXPECT_EQ(probes.state(), "");
    Map().Station_Clicked(*Map().AllStationFolder->Child(0)->GetComponent<flow::Station>());
    EXPECT_EQ(probes.window(), "game");
    EXPECT_EQ(probes.state(), table::DumpState(*Game().TableUI));
    Game().ButtonPause_Clicked();
    EXPECT_EQ(probes.window(), "pause") << "a popup over the play screen is on top";
    EXPECT_NE(probes.state(), "") << "the table is still shown under it";
    Game().PausePopupWindow->Close();
    Game().Close();
    EXPECT_EQ(probes.window(), "map");
    EXPECT_EQ(probes.state(), "") << "the table left with its window";
}

TEST_F(AppSceneTest, AFingerScrollsTheMapAskingForEveryRefreshAndATapStartsTheNextStation) {
    content::AppOptions options;
    options.window = "map";
    Build(options);
    engine::ScrollView& scroll = *Map().MapScrollView;
    const float start = scroll.NormalizedPosition().y;
    testing_support::Pointer finger(scene, 0);
    finger.Down({540, 600});
    for (int i = 1; i <= 10; ++i)
        finger.MoveTo({540, 600.0f - 40.0f * static_cast<float>(i)}); // dragged down: what lies above shows
    EXPECT_GT(scroll.NormalizedPosition().y, start);
    EXPECT_GT(Global().FPSController->VoteCount(), 0u) << "every refresh while the map is dragged";
    finger.Up();
    scene.SetInput({});
    for (int i = 0; i < 10; ++i)
        scene.Step(1.0f / 60);
    ASSERT_TRUE(scroll.IsMoving());
    EXPECT_GT(Global().FPSController->VoteCount(), 0u) << "and while it glides on after the finger left";
    for (int i = 0; i < 600 && scroll.IsMoving(); ++i) // the flick glides on, slowing down
        scene.Step(1.0f / 60);
    EXPECT_FALSE(scroll.IsMoving());
    for (int i = 0; i < 10; ++i) // the last vote runs out
        scene.Step(1.0f / 60);
    EXPECT_EQ(Global().FPSController->VoteCount(), 0u) << "a still map asks for less";

    flow::Station& first = *Map().AllStationFolder->Child(0)->GetComponent<flow::Station>();
    Map().MapScrollView->JumpToChild(first.GetNode());
    scene.Step(1.0f / 60);
    finger.Click(first.GetNode().ScreenRect().Center());
    EXPECT_TRUE(Game().IsShown());
    EXPECT_EQ(Game().Station.Get(), &first);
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

struct KeysShownTest : AppSceneTest, ::testing::WithParamInterface<engine::device::Platform> {
    bool Desktop() const { return GetParam() == engine::device::Platform::Linux; }
};

// Where a keyboard is the likely input, the settings window has a card of keys below its options on
// a portrait screen and beside them on a landscape one, in the current language; a phone has none.
TEST_P(KeysShownTest, TheSettingsWindowShowsTheKeysOnADesktopOnly) {
    device.platform = GetParam();
    BuildOnThePlayScreen();
    Global().SettingsWindow->ShowPopup(Global().GameWindow.Get());
    Node& frame = *Global().SettingsWindow->GetNode().FindChild("Frame");
    Node* keys = frame.FindChild("Keys");
    ASSERT_EQ(keys != nullptr, Desktop());
    if (!keys) return;
    const Node& options = *frame.FindChild("Options");
    for (const engine::Vec2 screen : {engine::Vec2{1080, 1920}, engine::Vec2{1920, 1080},
                                      engine::Vec2{480, 800}, engine::Vec2{2560, 1080}}) {
        scene.SetScreenSize(screen);
        scene.Step(1.0f / 60);
        const engine::Rect a = options.ScreenRect(), b = keys->ScreenRect();
        const std::string at = std::to_string(screen.x) + " x " + std::to_string(screen.y);
        EXPECT_TRUE(b.xMin() >= 0 && b.yMin() >= 0 && b.xMax() <= screen.x && b.yMax() <= screen.y) << at;
        if (screen.x < screen.y)
            EXPECT_LT(b.yMax(), a.yMin()) << "below the options at " << at;
        else
            EXPECT_GT(b.xMin(), a.xMax()) << "beside the options at " << at;
    }
    const auto shows = [&](const std::string& text) {
        bool found = false;
        ForEachNode(*keys, [&](Node& node) {
            if (auto* label = node.GetComponent<engine::Label>()) found = found || label->Text() == text;
        });
        return found;
    };
    EXPECT_TRUE(shows("Space · Enter"));
    Global().ChangeLanguage(Global().SettingsWindow.Get(), i18n::Languages::Magyar);
    EXPECT_TRUE(shows("Szóköz · Enter"));
    EXPECT_FALSE(shows("Space · Enter"));
}

// The lessons of turning, moving and putting name their keys on a desktop; the others, and every
// lesson on a phone, keep their text as it is.
TEST_P(KeysShownTest, TheLessonsOfTheGesturesNameTheirKeysOnADesktopOnly) {
    device.platform = GetParam();
    BuildOnThePlayScreen();
    auto& tutorial = *Game().TableUI->Tutorial->GetComponent<flow::Tutorial>();
    ASSERT_TRUE(tutorial.IsRunning());
    const std::map<int, std::string> keyLines{{5, "Z or X"}, {6, "the arrows"}, {7, "Space or Enter"}};
    for (int step = 1; step <= 10; ++step) {
        ASSERT_EQ(tutorial.StepNumber(), step);
        const std::string& text = tutorial.Text->Text();
        const auto line = keyLines.find(step);
        const bool named = line != keyLines.end() && Desktop();
        EXPECT_EQ(text.find("With keys") != std::string::npos, named) << "step " << step << ": " << text;
        if (named) {
            EXPECT_TRUE(text.ends_with(" \n <b>With keys:</b> " + line->second)) << text;
        }
        if (step < 10) tutorial.ButtonNext_Clicked(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, KeysShownTest,
                         ::testing::Values(engine::device::Platform::Linux,
                                           engine::device::Platform::Android));

// Each window opened over the play screen, as --station 1 opens it; close the topmost with
// CloseTop() before opening the next.
struct WindowsTest : AppSceneTest {
    struct Window {
        const char* name;
        std::function<void()> open;
    };
    std::vector<Window> windows;

    void SetUp() override {
        BuildOnThePlayScreen();
        windows = {
            {"play screen", [] {}},
            {"main menu", [this] { Global().MainMenu->Show(&StandIn()); }},
            {"settings", [this] { Global().SettingsWindow->ShowPopup(&StandIn()); }},
            {"about", [this] { Global().AboutWindow->Show(&StandIn()); }},
            {"gate",
             [this] { Global().ParentalControlPopupWindow->ShowPopup(&StandIn(), std::function<void()>{}); }},
            {"pause", [this] { Game().ButtonPause_Clicked(); }},
            // The end panel with every part it can show: three buttons, stars and a record's line;
            // and a game over's.
            {"end",
             [this] {
                 End().ShowFor(Game(), {true, 123456, 140, 612000, 2}, {false, false, true, false});
             }},
            {"game over",
             [this] {
                 End().ShowFor(Game(), {false, 98765, 80, 300000, 0}, {});
             }},
        };
    }
    flow::StationEndWindow& End() const { return *Game().StationEndWindow; }
    app::EscHandlerWindow& StandIn() const { return *Global().GameWindow; }
    // The topmost window: the others lie under its backdrop.
    app::EscHandlerWindow& Top() { return *Shown<app::EscHandlerWindow>(scene.Root()).back(); }
    void CloseTop() {
        if (&Top() != &StandIn()) Top().EscHandlerWindow::Close(); // the window stack's own closing
        ASSERT_TRUE(StandIn().IsShown());
    }
};

TEST_F(WindowsTest, EveryWindowsButtonsLieOnTheScreenAndApartInEveryShape) {
    for (const engine::Vec2 screen :
         {engine::Vec2{1080, 1920}, engine::Vec2{1080, 2400}, engine::Vec2{1920, 1080},
          engine::Vec2{720, 1280}, engine::Vec2{2732, 2048}, engine::Vec2{480, 800}, engine::Vec2{1280, 720},
          engine::Vec2{3840, 2160}}) {
        scene.SetScreenSize(screen);
        for (const Window& window : windows) {
            window.open();
            app::EscHandlerWindow* top = &Top();
            const auto buttons = Shown<engine::Button>(top->GetNode());
            EXPECT_GE(buttons.size(), 2u) << window.name;
            // A dialog drawn for a tall portrait screen keeps whole on a low landscape one.
            if (const Node* frame = top->GetNode().FindChild("Frame")) {
                const engine::Rect r = frame->ScreenRect();
                EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y)
                    << window.name << " at " << screen.x << " x " << screen.y;
            }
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
            CloseTop();
        }
    }
}

// ---- Contrast: what a player sees of a text against what lies beneath it ----------------------

// The colour a graphic draws with, state tint included; none for art, whose colours are its own.
std::optional<engine::Color> PlainColor(const engine::Graphic& graphic) {
    engine::Color c = graphic.GetColor() * graphic.StateTint();
    if (const auto* panel = dynamic_cast<const engine::RoundedPanel*>(&graphic)) return c * panel->Fill;
    if (const auto* raw = dynamic_cast<const engine::RawImage*>(&graphic);
        raw && raw->Texture() == engine::NO_TEXTURE)
        return c;
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic); image && image->Sprite().empty())
        return c;
    return std::nullopt;
}

// The opaque colour beneath the middle of a label: the graphics drawn before it that cover that
// point (its node's own, its ancestors' and their earlier siblings' with what these hold), down to
// the first opaque one or the black of the screen. None when art lies beneath it.
std::optional<engine::Color> Beneath(const engine::Label& label) {
    const engine::Vec2 middle = label.GetNode().ScreenRect().Center();
    std::vector<engine::Color> layers; // nearest first
    enum class Seen { Through, Opaque, Art };
    const auto look = [&](const Node& node, const engine::Graphic* except) {
        if (!node.ActiveInHierarchy() || !node.ScreenRect().Contains(middle)) return Seen::Through;
        for (size_t i = node.ComponentCount(); i-- > 0;) {
            const auto* graphic = dynamic_cast<const engine::Graphic*>(node.ComponentAt(i));
            if (!graphic || graphic == except || !graphic->IsEnabled() || graphic->GetColor().a == 0)
                continue;
            const std::optional<engine::Color> color = PlainColor(*graphic);
            if (!color) return Seen::Art;
            layers.push_back(*color);
            if (color->a >= 1) return Seen::Opaque;
        }
        return Seen::Through;
    };
    const std::function<Seen(const Node&)> lookInto = [&](const Node& node) { // drawn last first
        if (!node.ActiveInHierarchy()) return Seen::Through;
        for (size_t i = node.ChildCount(); i-- > 0;)
            if (const Seen seen = lookInto(*node.Child(i)); seen != Seen::Through) return seen;
        return look(node, nullptr);
    };
    Seen seen = look(label.GetNode(), &label);
    for (const Node* node = &label.GetNode(); seen == Seen::Through && node->Parent();
         node = node->Parent()) {
        for (size_t i = node->SiblingIndex(); seen == Seen::Through && i-- > 0;)
            seen = lookInto(*node->Parent()->Child(i));
        if (seen == Seen::Through) seen = look(*node->Parent(), nullptr);
    }
    if (seen == Seen::Art) return std::nullopt;
    engine::Color color = engine::Color::Black();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        color = Over(*layer, color);
    return color;
}

TEST_F(WindowsTest, EveryTextOfTheWindowsStandsOutFromWhatLiesBeneathItInEverySkin) {
    constexpr double LEAST_CONTRAST = 4.5; // WCAG's for normal text
    const auto expectReadable = [&](std::string_view skin, const char* name, app::EscHandlerWindow& window) {
        scene.Step(1.0f / 60);
        size_t checked = 0;
        for (const engine::Label* label : Shown<engine::Label>(window.GetNode())) {
            if (label->Text().empty() || !label->IsEnabled() || label->GetColor().a == 0) continue;
            const std::optional<engine::Color> beneath = Beneath(*label);
            if (!beneath) continue; // on art: the art's own colours, not the skin's
            ++checked;
            const engine::Color text = Over(label->GetColor() * label->StateTint(), *beneath);
            EXPECT_GE(Contrast(text, *beneath), LEAST_CONTRAST)
                << skin << ", " << name << ": " << label->GetNode().Name() << " under "
                << label->GetNode().Parent()->Name() << " \"" << label->Text() << "\"";
        }
        EXPECT_GT(checked, 0u) << name;
    };
    windows.push_back(
        {"info", [this] { Game().InfoPopupWindow->ShowPopupFor(pieces::PipeAssemblyTypes::T01_Razor); }});
    for (const auto& skin : common::EnumInfo<i18n::SkinName>::members) {
        i18n::Skin::SetCurrentSkin(skin.value);
        i18n::Skin::RefreshSkinAppliersUnder(&scene.Root());
        for (const Window& window : windows) {
            window.open();
            expectReadable(skin.name, window.name, Top());
            CloseTop();
        }
    }
    // The map's offers, over the map.
    Game().EscHandlerWindow::Close();
    for (app::DialogPopupWindow* offer : {Map().RateAppPopupWindow.Get(), Map().ShareAppPopupWindow.Get()}) {
        offer->ShowPopup(&Map(), std::vector<std::string>{});
        expectReadable("", offer->GetNode().Name().c_str(), *offer);
        offer->EscHandlerWindow::Close();
    }
}

TEST_F(WindowsTest, TitlesTheGamesNameScoresAndButtonsAreSetInTheDisplayFaceAndLongerTextsInTheTextFace) {
    const std::string display = content::ui::DISPLAY_FAMILY, text = engine::Label::DEFAULT_FONT;
    const auto inside = [](const Node& node, const Node& outer) {
        for (const Node* n = &node; n; n = n->Parent())
            if (n == &outer) return true;
        return false;
    };
    for (const Window& window : windows) {
        window.open();
        const auto buttons = Shown<engine::Button>(Top().GetNode());
        for (const engine::Label* label : Shown<engine::Label>(Top().GetNode())) {
            const std::string& name = label->GetNode().Name();
            const bool onAButton = std::any_of(buttons.begin(), buttons.end(), [&](const engine::Button* b) {
                return inside(label->GetNode(), b->GetNode());
            });
            const bool displayed = onAButton || name == "Title" || name == "AppName";
            if (displayed || name == "Description") {
                EXPECT_EQ(label->FontName(), displayed ? display : text) << window.name << ": " << name;
            }
        }
        CloseTop();
    }
    table::TableUI& table = *Game().TableUI;
    EXPECT_EQ(table.ScoreFontAsset, display); // the flying scores, the bonus marks, the shop's prices
    EXPECT_EQ(table.ScoreDisplay->Text->FontName(), display);
}

TEST_F(AppSceneTest, TheHeadersButtonsRingTitleAndScoreLieApartInsideTheTablesFrameInEveryShape) {
    BuildOnThePlayScreen();
    const Node& frame = *Game().TableUI->OuterFrame;
    const auto find = [&](const char* name) {
        Node* found = nullptr;
        ForEachNode(Game().GetNode(), [&](Node& node) {
            if (node.Name() == name && node.ActiveInHierarchy()) found = &node;
        });
        return found;
    };
    for (const engine::Vec2 screen :
         {engine::Vec2{1080, 1920}, engine::Vec2{1920, 1080}, engine::Vec2{480, 800}, engine::Vec2{1280, 720},
          engine::Vec2{3840, 2160}, engine::Vec2{2560, 1080}, engine::Vec2{2732, 2048}}) {
        scene.SetScreenSize(screen);
        for (int i = 0; i < 3; ++i) // the table lays itself out shortly after, the header's items follow
            scene.Step(1.0f / 60);
        const engine::Rect inside = frame.ScreenRect();
        // Apart by a few units at least, so that no two read as one: the title's slot (which the
        // shop's pill fills on stations with a shop) among them.
        const float apart = 4 * Global().LocalToWorldFactor;
        std::vector<engine::Rect> items;
        for (const char* name : {"ButtonBack", "TimeLeft", "LevelText", "Score", "ButtonSettings"}) {
            const Node* item = find(name);
            ASSERT_NE(item, nullptr) << name;
            const engine::Rect r = item->ScreenRect();
            EXPECT_TRUE(r.xMin() >= inside.xMin() && r.xMax() <= inside.xMax() &&
                        r.yMax() <= inside.yMax() + 0.01f)
                << name << " at " << screen.x << " x " << screen.y;
            const engine::Rect grown{r.x - apart, r.y, r.width + 2 * apart, r.height};
            for (const engine::Rect& other : items)
                EXPECT_FALSE(Overlap(grown, other)) << name << " at " << screen.x << " x " << screen.y;
            items.push_back(r);
        }
    }
}

TEST_F(AppSceneTest, TheBackKeyLeavesANewGameForTheMapTheMapForTheMainMenuWhichItNeverLeaves) {
    BuildOnThePlayScreen();
    engine::InputSnapshot back;
    back.backKey = true;
    scene.SetInput(back);
    scene.Step(1.0f / 60);
    EXPECT_FALSE(Game().IsShown());
    EXPECT_TRUE(Map().IsShown());
    for (int frame = 0; frame < 8; ++frame) // the map waits for the key that closed the play screen
        scene.Step(1.0f / 60);
    EXPECT_FALSE(Map().IsShown());
    EXPECT_TRUE(Global().MainMenu->IsShown());
    EXPECT_FALSE(device.quitRequested);
}

TEST_F(AppSceneTest, TheKeysReachOnlyTheEndPanelsButtonsAndEnterClicksThem) {
    BuildOnStation2(false);
    Game().TableUI_GameEnded(false);
    flow::StationEndWindow& end = *Game().StationEndWindow;
    for (int frame = 0; frame < 120 && !end.IsShown(); ++frame)
        scene.Step(1.0f / 60);
    ASSERT_TRUE(end.IsShown());
    auto* focus = scene.Root().FindChild("Canvas")->GetComponent<engine::KeyboardFocus>();
    const auto press = [&](engine::Key key) {
        engine::InputSnapshot input;
        input.keyboard.pressed.set(static_cast<size_t>(key));
        scene.SetInput(input);
        scene.Step(1.0f / 60);
        scene.SetInput({});
        scene.Step(1.0f / 60);
    };
    const auto onThePanel = [&] {
        const Node* focused = focus->Focused();
        return focused == &end.ButtonRetry->GetNode() || focused == &end.ButtonMap->GetNode();
    };
    press(engine::Key::Right); // the first key shows the focus
    ASSERT_TRUE(onThePanel()) << "nothing beneath the panel is reached";
    for (int step = 0; step < 2 && focus->Focused() != &end.ButtonRetry->GetNode(); ++step)
        press(engine::Key::Right);
    ASSERT_EQ(focus->Focused(), &end.ButtonRetry->GetNode());
    press(engine::Key::Left);
    EXPECT_EQ(focus->Focused(), &end.ButtonMap->GetNode()) << "Map lies left of Retry";
    press(engine::Key::Right);
    press(engine::Key::Enter);
    EXPECT_FALSE(end.IsShown());
    EXPECT_TRUE(Game().IsRunning()) << "Retry: a new game";
}

TEST_F(AppSceneTest, ThePauseDialogHidesTheBoardAndItsLeaveButtonGoesBackToTheMap) {
    BuildOnThePlayScreen();
    Game().ButtonPause_Clicked();
    app::EscHandlerWindow* pause = Shown<app::EscHandlerWindow>(scene.Root()).back();
    ASSERT_EQ(pause->GetNode().Name(), "PausePopupWindow");
    // Its first graphic, beneath the dialog's panel, covers the whole screen without letting
    // anything through.
    const engine::Graphic* cover = Shown<engine::Graphic>(pause->GetNode()).front();
    EXPECT_EQ(cover->GetColor().a, 1.0f);
    const engine::Rect covered = cover->GetNode().ScreenRect();
    const engine::Rect screen{0, 0, scene.ScreenSize().x, scene.ScreenSize().y};
    EXPECT_EQ(covered, screen);
    ClickPauseDialogButton(*pause, "ButtonCancel");
    EXPECT_FALSE(Game().IsShown());
    EXPECT_TRUE(Map().IsShown());
}

TEST_F(AppSceneTest, TheAboutWindowShowsTheNameAndVersionWithTheGateClosed) {
    Build();
    app::AboutWindow& about = *Global().AboutWindow;
    app::ParentalControlPopupWindow& gate = *Global().ParentalControlPopupWindow;
    const std::string version = std::string("Version: ") + engine::device::ApplicationVersion();
    for (const auto& [language, name] :
         {std::pair{i18n::Languages::Magyar, "Bivarka"}, std::pair{i18n::Languages::English, "Zarnelo"}}) {
        i18n::Trans::SetCurrentLanguage(language);
        about.Show(Global().GameWindow.Get());
        gate.ShowPopup(&about, std::function<void()>{}); // left open on the way out
        about.Show(Global().GameWindow.Get());
        EXPECT_EQ(about.TextAppName->Text(), name);
        EXPECT_EQ(about.TextVersion->Text(), version) << "the same words in every language";
        EXPECT_FALSE(gate.IsShown());
    }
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

TEST_F(AppSceneTest, ThePlayScreenOpensOnTheAskedStationOfTheList) {
    content::AppOptions options;
    options.station = 12;
    options.window = "settings";
    Build(options);
    ASSERT_TRUE(Game().Station);
    EXPECT_EQ(Game().Station->ID, 12);
    EXPECT_EQ(Game().TableUI->Station().Picture, flow::LoadStationList(STATION_LIST)[11].Picture);
    EXPECT_TRUE(Global().SettingsWindow->IsShown());
    EXPECT_FALSE(Game().IsRunning()) << "paused under the settings";
    Global().SettingsWindow->Close();
    EXPECT_TRUE(Game().IsShown());
    EXPECT_TRUE(Game().IsRunning()) << "the game runs on when the settings close";
}

TEST_F(AppSceneTest, TheMapsRatingOfferOpensOverTheMapWithoutThePlayScreen) {
    content::AppOptions options;
    options.window = "rate";
    Build(options);
    app::DialogPopupWindow& offer = *Map().RateAppPopupWindow;
    EXPECT_TRUE(offer.IsShown());
    EXPECT_FALSE(Map().ShareAppPopupWindow->IsShown());
    EXPECT_FALSE(Game().IsShown());
    offer.Close();
    EXPECT_TRUE(Map().IsShown()) << "the map lies under it";
}

TEST_F(AppSceneTest, TheMouseDragsThePieceAndAStillClickPutsIt) {
    content::AppOptions options;
    options.station = 2; // station 1 begins with its tutorial, where the players' touches are not handled
    Build(options);
    table::TableUI& t = *Game().TableUI;
    for (int i = 0; i < 70; ++i) // a piece younger than a second cannot be put
        scene.Step(1.0f / 60);
    pieces::PipeAssemblyUI* piece = t.GetPlayerPipeAssembly(0);
    ASSERT_TRUE(piece);
    const engine::Vec2 start = piece->GetNode().Position();
    testing_support::Pointer mouse(scene, engine::MOUSE_POINTER_ID);
    mouse.Down(start);
    mouse.MoveTo(start + engine::Vec2{-200, 300});
    mouse.MoveTo(start + engine::Vec2{-200, 300});
    mouse.Up();
    const engine::Vec2 moved = piece->GetNode().Position() - start;
    EXPECT_NEAR(moved.x, -200, 60);
    EXPECT_NEAR(moved.y, 300, 60);

    for (int i = 0; i < 64; ++i)
        scene.Step(1.0f / 64);
    mouse.Click(piece->GetNode().Position());
    EXPECT_EQ(t.PutCounter(), 1);
    EXPECT_NE(t.GetPlayerPipeAssembly(0), piece) << "the next piece";
}

// A badge by the piece of each player a pad plays, gone with its pad; none in the tutorial, where
// the pads do not play.
TEST_F(AppSceneTest, APadsPlayerHasABadgeByTheirPieceWhileThePadIsConnected) {
    content::AppOptions options;
    options.station = 2;
    options.players = 2;
    Build(options);
    table::TableUI& t = *Game().TableUI;
    Node& badges = *Game().GetNode().FindChild("PadBadges");
    const auto step = [&](std::vector<int> pads) {
        engine::InputSnapshot input;
        for (const int id : pads)
            input.pads.push_back(engine::PadState{id, {}, {}, {}});
        scene.SetInput(input);
        scene.Step(1.0f / 60);
    };
    const auto shown = [&](int player) { return badges.Child(static_cast<size_t>(player))->ActiveSelf(); };
    step({});
    ASSERT_TRUE(t.GetPlayerPipeAssembly(0) && t.GetPlayerPipeAssembly(1));
    EXPECT_FALSE(shown(0) || shown(1)) << "no pad, no badge";
    step({0, 1});
    for (int player = 0; player < 2; ++player) {
        ASSERT_TRUE(shown(player)) << player;
        const engine::Vec2 piece = t.GetPlayerPipeAssembly(player)->GetNode().Position();
        const engine::Vec2 badge = badges.Child(static_cast<size_t>(player))->Position();
        EXPECT_GT(badge.x, piece.x) << "on the upper right of player " << player << "'s piece";
        EXPECT_GT(badge.y, piece.y) << player;
        EXPECT_LT(badge.x - piece.x, 0.25f * static_cast<float>(scene.ScreenSize().x)) << player;
    }
    step({0});
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1)) << "the second pad unplugged";
}

TEST_F(AppSceneTest, TheTutorialShowsNoPadBadge) {
    BuildOnThePlayScreen();
    auto& tutorial = *Game().TableUI->Tutorial->GetComponent<flow::Tutorial>();
    while (tutorial.StepNumber() < 6) // the lesson of moving has the player's piece
        tutorial.ButtonNext_Clicked(1);
    engine::InputSnapshot input;
    input.pads.push_back(engine::PadState{});
    scene.SetInput(input);
    scene.Step(1.0f / 60);
    ASSERT_TRUE(Game().TableUI->IsTutorialMode);
    ASSERT_TRUE(Game().TableUI->GetPlayerPipeAssembly(0));
    EXPECT_FALSE(Game().GetNode().FindChild("PadBadges")->Child(0)->ActiveSelf());
}

// The play screen gives the bars their pale look after it has made them: each showing settles
// to that look again, also after the bar was hidden while it was still shown clearly.
TEST_F(AppSceneTest, TheSideBarSettlesToThePlayScreensPaleLookEachTimeItIsShown) {
    content::AppOptions options;
    options.station = 2; // no tutorial: the input handler shows the bar as the settings say
    Build(options);
    persistence::Settings& settings = persistence::Settings::The();
    const auto steps = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            scene.Step(1.0f / 60);
    };
    const auto shownBarAlpha = [&] {
        const auto bars = Shown<controls::RotateBar>(Game().GetNode());
        return bars.size() == 1 ? bars[0]->GetNode().GetComponent<engine::Graphic>()->GetColor().a : -1.0f;
    };
    const auto showBar = [&] {
        settings.RotateMode = persistence::Settings::RotateModes::TwoFingers;
        steps(1);
        settings.RotateMode = persistence::Settings::RotateModes::SideBar;
        steps(1);
    };
    showBar();
    EXPECT_FLOAT_EQ(shownBarAlpha(), controls::RotateBar::SHOWN_ALPHA);
    steps(7 * 60); // 3 s clear, then 0.4 at 1/7 a second
    EXPECT_NEAR(shownBarAlpha(), content::ROTATE_BAR_ALPHA, 0.005f);

    showBar();
    steps(60); // hidden again while still clear
    showBar();
    steps(7 * 60);
    EXPECT_NEAR(shownBarAlpha(), content::ROTATE_BAR_ALPHA, 0.005f);
}

// With two players each side bar carries the badge of the player it turns for, which the side
// chosen in the settings decides; one player's bar carries none.
struct SideBarTest : AppSceneTest {
    // Station 2 (no tutorial) turned by the side bars.
    persistence::Settings& BuildWithSideBars() {
        content::AppOptions options;
        options.station = 2;
        Build(options);
        persistence::Settings& settings = persistence::Settings::The();
        settings.RotateMode = persistence::Settings::RotateModes::SideBar;
        return settings;
    }
};

TEST_F(SideBarTest, TwoPlayersSideBarsCarryTheBadgeOfThePlayerEachTurnsFor) {
    persistence::Settings& settings = BuildWithSideBars();
    settings.SideBarLocation = persistence::Settings::SideBarLocations::Right; // player 1 on the left
    for (const int players : {1, 2}) {
        SCOPED_TRACE(players);
        settings.PlayerCount = players;
        scene.Step(1.0f / 60); // the input handler shows the bars
        scene.Step(1.0f / 60); // which then learn their players
        const auto bars = Shown<controls::RotateBar>(Game().GetNode());
        ASSERT_EQ(bars.size(), static_cast<size_t>(players));
        for (const controls::RotateBar* bar : bars) {
            const auto& badge = *bar->GetNode().FindChild("PlayerBadge")->GetComponent<engine::Image>();
            const int expected = bar->Location == settings.SideBarLocation ? 0 : 1;
            ASSERT_EQ(bar->PlayerIndex, expected);
            EXPECT_EQ(badge.IsEnabled(), players == 2);
            if (players == 2) {
                EXPECT_EQ(badge.Sprite(), content::PlayerMarks()[static_cast<size_t>(expected)].Badge);
            }
        }
    }
    settings.PlayerCount = 1;
}

// The side bars lie on the rail between the screen's side and the table's frame, never over the
// frame, with their badges inside them; the table keeps a thumb's width of rail for them on every
// shape, a portrait one too, and gives it back once they go.
TEST_F(SideBarTest, TheSideBarsLieClearOfTheTablesFrameAndWideOnEveryScreenShape) {
    persistence::Settings& settings = BuildWithSideBars();
    settings.PlayerCount = 2;
    for (const engine::Vec2 screen :
         {engine::Vec2{1080, 1920}, engine::Vec2{480, 800}, engine::Vec2{1280, 800}, engine::Vec2{1920, 1080},
          engine::Vec2{2560, 1080}}) {
        const std::string shape = std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y));
        scene.SetScreenSize(screen);
        for (int i = 0; i < 3; ++i) // the table lays itself out shortly after, the bars follow
            scene.Step(1.0f / 60);
        const engine::Rect frame = Game().TableUI->OuterFrame->ScreenRect();
        const auto bars = Shown<controls::RotateBar>(Game().GetNode());
        ASSERT_EQ(bars.size(), 2u) << shape;
        for (const controls::RotateBar* bar : bars) {
            const bool left = bar->Location == persistence::Settings::SideBarLocations::Left;
            const engine::Rect drawn = bar->GetNode().ScreenRect();
            EXPECT_GE(drawn.xMin(), -0.01f) << shape;
            EXPECT_LE(drawn.xMax(), screen.x + 0.01f) << shape;
            EXPECT_TRUE(left ? drawn.xMax() < frame.xMin() : drawn.xMin() > frame.xMax()) << shape;
            // The full width where the screen has room, and never less than four fifths of it: the
            // table gives the bars what its header leaves.
            const float full = content::ROTATE_BAR_UNITS * Global().LocalToWorldFactor;
            EXPECT_LE(drawn.width, full + 0.01f) << shape;
            EXPECT_GE(drawn.width, 0.8f * full) << shape;
            for (const float x : {drawn.xMin() + 0.5f, drawn.xMax() - 0.5f}) // touched all across
                EXPECT_TRUE(bar->IsPositionGoodForRotation({x, drawn.Center().y})) << shape;
            const engine::Rect badge = bar->GetNode().FindChild("PlayerBadge")->ScreenRect();
            EXPECT_TRUE(badge.xMin() >= drawn.xMin() - 0.01f && badge.xMax() <= drawn.xMax() + 0.01f)
                << shape;
        }
    }
    scene.SetScreenSize({1080, 1920});
    const auto frameLeft = [&] {
        for (int i = 0; i < 3; ++i)
            scene.Step(1.0f / 60);
        return Game().TableUI->OuterFrame->ScreenRect().xMin();
    };
    const float besideBars = frameLeft();
    settings.RotateMode = persistence::Settings::RotateModes::Circle;
    EXPECT_LT(frameLeft(), besideBars - 10);
    settings.PlayerCount = 1;
}

// A game goes on through a turned screen: portrait to landscape and back, its cells, pieces, bricks,
// coins and tiles stay in their cells, which fit the new frame below the header, and the frame
// stays on the screen.
TEST_F(AppSceneTest, AResizedGameRefitsItsCellsInsideTheTablesFrameBelowTheHeader) {
    content::AppOptions options;
    options.station = 7; // a brick and coins
    Build(options);
    table::TableUI& t = *Game().TableUI;
    const auto steps = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            scene.Step(1.0f / 60);
    };
    steps(70); // the picture installed
    // Pipes in two opposite corners, the cells farthest out.
    for (const common::Cell corner : {common::Cell{0, 0}, common::Cell{t.Width() - 1, t.Height() - 1}})
        if (!t.GetPipe(corner)) {
            ASSERT_TRUE(t.PutPipe(*pieces::PipeUI::Create(*t.PipeLayer, t.Station().Colors(),
                                                          pieces::PipeTypes::Horizontal, false, corner.x,
                                                          corner.y, t.CellSize)));
        }
    const common::Cell size{t.Width(), t.Height()};
    const float portraitCell = t.CellSize.x * Global().LocalToWorldFactor;
    pieces::PipeAssemblyUI* piece = t.GetPlayerPipeAssembly(0);
    ASSERT_TRUE(piece);
    const common::Cell pieceCell = t.GetCellAtScreenPosition(piece->GetNode().Position());

    for (const engine::Vec2 screen : {engine::Vec2{1920, 1080}, engine::Vec2{2560, 1080},
                                      engine::Vec2{1080, 1920}, engine::Vec2{800, 480}}) {
        const std::string shape = std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y));
        scene.SetScreenSize(screen);
        steps(2); // the table lays itself out shortly after
        EXPECT_EQ((common::Cell{t.Width(), t.Height()}), size) << shape;
        const engine::Rect frame = t.OuterFrame->ScreenRect();
        EXPECT_TRUE(frame.xMin() >= 0 && frame.yMin() >= 0 && frame.xMax() <= screen.x &&
                    frame.yMax() <= screen.y)
            << shape;
        const engine::Rect cells =
            engine::Rect::FromMinMax(frame.Min(), {frame.xMax(), t.Header->ScreenRect().yMin()});
        const auto inside = [&](const engine::Rect& r) {
            return r.xMin() >= cells.xMin() - 0.5f && r.xMax() <= cells.xMax() + 0.5f &&
                   r.yMin() >= cells.yMin() - 0.5f && r.yMax() <= cells.yMax() + 0.5f;
        };
        // Everything drawn on the table lies on it (a spinning coin is wider than its cell).
        int drawn = 0;
        ForEachNode(*t.TableContent, [&](Node& node) {
            if (!node.ActiveInHierarchy() || !node.GetComponent<engine::Graphic>()) return;
            ++drawn;
            const engine::Vec2 centre = node.ScreenRect().Center();
            EXPECT_TRUE(inside({centre.x, centre.y, 0, 0}))
                << common::GetNodeHierarchyPath(node) << " at " << shape;
        });
        EXPECT_GT(drawn, size.x * size.y) << shape;
        // The outermost cells whole, under the screen positions the input handler reads them at.
        for (const common::Cell corner : {common::Cell{0, 0}, size - common::Cell{1, 1}}) {
            const engine::Rect pipe = t.GetPipe(corner)->GetNode().ScreenRect();
            EXPECT_TRUE(inside(pipe)) << shape;
            EXPECT_EQ(t.GetCellAtScreenPosition(pipe.Center()), corner) << shape;
            EXPECT_NEAR(pipe.width, t.ShownCellSize().x * Global().LocalToWorldFactor, 0.01f) << shape;
        }
        EXPECT_EQ(t.GetCellAtScreenPosition(piece->GetNode().Position()), pieceCell) << shape;
    }
    scene.SetScreenSize({1080, 1920});
    steps(2);
    EXPECT_FLOAT_EQ(t.ShownCellSize().x * Global().LocalToWorldFactor, portraitCell) << "back as it was";
}

struct WordingTest : AppSceneTest, ::testing::WithParamInterface<engine::device::Platform> {};

// The settings window's gestures and the lessons name the mouse on a desktop, the fingers on a
// phone, in both languages.
TEST_P(WordingTest, TheTextsThatNameAGestureSayItAsTheDeviceIsPlayed) {
    device.platform = GetParam();
    const bool desktop = GetParam() == engine::device::Platform::Linux;
    Build();
    EXPECT_EQ(i18n::Trans::CurrentWording(), desktop ? i18n::Wordings::Desktop : i18n::Wordings::Touch);
    std::vector<std::string> shown;
    ForEachNode(Global().SettingsWindow->GetNode(), [&](Node& node) {
        if (node.GetComponent<i18n::TranslatedText>())
            shown.push_back(node.GetComponent<engine::Label>()->Text());
    });
    const auto has = [&](const std::string& text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    };
    for (const char* text : {"Single click", "Double click", "Rotate with right button"})
        EXPECT_EQ(has(text), desktop) << text;
    for (const char* text : {"Single tap", "Double tap", "Rotate with 2 fingers"})
        EXPECT_EQ(has(text), !desktop) << text;
    EXPECT_TRUE(has("Pause when you switch away"));
    const auto putLesson = [] { return i18n::Trans::Get(i18n::Trans::Tutorial::T07Put); };
    EXPECT_NE(putLesson().find(desktop ? "by clicking once" : "by tapping once"), std::string::npos);

    Global().ChangeLanguage(Global().SettingsWindow.Get(), i18n::Languages::Magyar);
    EXPECT_NE(putLesson().find(desktop ? "kattintással" : "koppintással"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Platforms, WordingTest,
                         ::testing::Values(engine::device::Platform::Linux,
                                           engine::device::Platform::Android));

struct ProgressTest : AppSceneTest, ::testing::WithParamInterface<std::pair<int, int>> {};

// A progress from a file edited by hand: every station up to the next one can be started, and
// neither the map nor the play screen computes beyond the ends of int.
TEST_P(ProgressTest, TheProgressReadIsKeptWithinTheStationList) {
    const auto [inFile, kept] = GetParam();
    settingsFile = "<Settings SkinIndex=\"0\" StationID=\"" + persistence::ScrambleValue(inFile) + "\" />";
    content::AppOptions options;
    options.window = "pause"; // the play screen of the next station, over the map
    Build(options);
    EXPECT_EQ(persistence::Settings::The().StationID, kept);
    const int stationCount = static_cast<int>(Map().AllStationFolder->ChildCount());
    EXPECT_EQ(Game().Station->ID, std::min(kept + 1, stationCount));
    Game().Close();
    auto& last = *Map()
                      .AllStationFolder->Child(static_cast<size_t>(std::min(kept, stationCount - 1)))
                      ->GetComponent<flow::Station>();
    Map().Station_Clicked(last);
    EXPECT_TRUE(Game().IsShown());
}

INSTANTIATE_TEST_SUITE_P(HandEdited, ProgressTest,
                         ::testing::Values(std::pair(-1, 0), std::pair(46, 45),
                                           std::pair(std::numeric_limits<int>::min(), 0),
                                           std::pair(std::numeric_limits<int>::max(), 45)));

TEST(StationToPlay, IsTheOneAskedOrTheOneAfterTheLastCompletedAndAlwaysOneOfTheList) {
    struct Case {
        std::optional<int> asked;
        int completed, expected;
    };
    for (const Case c : {Case{std::nullopt, 0, 1}, Case{std::nullopt, 4, 5}, Case{12, 4, 12},
                         Case{std::nullopt, 30, 30}, Case{99, 0, 30}})
        EXPECT_EQ(content::StationToPlay(c.asked, c.completed, 30), c.expected)
            << c.asked.value_or(0) << " " << c.completed;
}

// The words of a text, and the numbers among them.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> numbers;
    for (const std::string& word : Words(text))
        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0])))
            numbers.push_back(std::stod(word));
    return numbers;
}
// "name value" lines; the view's two columns zipped into the same.
std::map<std::string, std::string> Lines(const std::string& names, const std::string& values) {
    std::map<std::string, std::string> lines;
    std::istringstream n(names), v(values);
    for (std::string name, value; std::getline(n, name) && std::getline(v, value);)
        lines[name] = value;
    return lines;
}
std::map<std::string, std::string> DumpLines(const std::string& dump) {
    std::map<std::string, std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) // the pool comes after the cells
        if (const size_t space = line.find(' '); space != std::string::npos)
            lines[line.substr(0, space)] = line.substr(space + 1);
    return lines;
}

TEST_F(AppSceneTest, TheParameterViewShowsTheFiguresOfTheStateDumpAtTheSameFrame) {
    table::TableUI& t = BuildOnStation2(true);
    // Pieces put about the table, with frames of water, time and bonuses between them.
    for (const common::Cell cell : {common::Cell{1, 2}, {5, 2}, {1, 9}, {5, 9}, {8, 13}}) {
        for (int i = 0; i < 40; ++i)
            scene.Step(1.0f / 60);
        pieces::PipeAssemblyUI* piece = t.GetPlayerPipeAssembly(0);
        ASSERT_TRUE(piece);
        piece->GetNode().SetPosition(t.PipeLayer->LocalToScreen(t.GetLocalPositionOfCell(cell)));
        t.PutPipeAssembly(*piece);
    }
    scene.Step(1.0f / 60);
    ASSERT_GT(t.PutCounter(), 1);

    const auto* view = Game().GetNode().FindChild("ParameterView")->GetComponent<content::ParameterView>();
    ASSERT_TRUE(view->Names().GetNode().ActiveInHierarchy());
    const auto shown = Lines(view->Names().Text(), view->Values().Text());
    const auto dumped = DumpLines(table::DumpState(t));
    for (const char* exact : {"putCounter", "lives", "score"})
        EXPECT_EQ(shown.at(exact), dumped.at(exact)) << exact;
    EXPECT_EQ(shown.at("pool"), Words(dumped.at("pool"))[1]); // the station's, then the one dealt from
    for (const char* timed : {"timeLeft", "playTime"}) {
        const std::vector<double> a = Numbers(shown.at(timed));
        std::vector<double> b = Numbers(dumped.at(timed));
        if (std::string_view(timed) == "timeLeft") b.pop_back(); // the dump also says whether it charges
        ASSERT_EQ(a.size(), b.size()) << timed;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], b[i], 0.051) << timed << " to its one decimal (of a float)";
    }
    if (dumped.contains("bonus")) {
        // The dump's bonus: kind, puts left, "marks" and their cells, then the covered and missed.
        const std::vector<std::string> words = Words(dumped.at("bonus"));
        const auto covered = std::find(words.begin(), words.end(), "covered");
        const double marks = static_cast<double>(covered - words.begin() - 3) / 2;
        EXPECT_EQ(Words(shown.at("bonus"))[0], words[0]);
        EXPECT_EQ(Numbers(shown.at("bonus")), (std::vector<double>{marks, std::stod(words[1])}));
    } else {
        EXPECT_EQ(shown.at("bonus"), "none");
    }
}

TEST_F(AppSceneTest, F1HidesTheParameterViewAndShowsItAgainInDebugModeOnly) {
    BuildOnStation2(false);
    const engine::Node& panel = *Game().GetNode().FindChild("ParameterView")->FindChild("Panel");
    const auto f1 = [this] {
        engine::InputSnapshot input;
        input.debugKey = true;
        scene.SetInput(input);
        scene.Step(1.0f / 60);
        scene.SetInput({});
        scene.Step(1.0f / 60);
    };
    f1();
    EXPECT_FALSE(panel.ActiveSelf()) << "not outside debug mode, F1 or not";
    Global().SetIsDebug(true);
    scene.Step(1.0f / 60);
    EXPECT_TRUE(panel.ActiveSelf());
    f1();
    EXPECT_FALSE(panel.ActiveSelf());
    f1();
    EXPECT_TRUE(panel.ActiveSelf());
    Global().SetIsDebug(false);
    scene.Step(1.0f / 60);
    EXPECT_FALSE(panel.ActiveSelf());
}

// The test buttons of a window, by caption (in English), when they are shown.
std::map<std::string, engine::Button*> DebugButtons(engine::Node& window) {
    std::map<std::string, engine::Button*> buttons;
    engine::Node* column = window.FindChild("DebugButtons");
    for (size_t i = 0; column && i < column->ChildCount(); ++i)
        if (engine::Node& node = *column->Child(i); node.ActiveInHierarchy())
            buttons[Shown<engine::Label>(node).at(0)->Text()] = node.GetComponent<engine::Button>();
    return buttons;
}

TEST_F(AppSceneTest, TheDebugGraphicsAndTestButtonsNeverShowOutsideDebugMode) {
    engine::Node& graphics = *BuildOnStation2(false).TableContent->FindChild("DebugGraphics");
    const auto shown = [&] {
        return std::vector<size_t>{DebugButtons(Game().GetNode()).size(),
                                   graphics.ActiveInHierarchy() ? 1u : 0u,
                                   DebugButtons(Map().GetNode()).size()};
    };
    const auto step = [this] {
        for (int i = 0; i < 3; ++i)
            scene.Step(1.0f / 60);
    };
    step();
    EXPECT_EQ(shown(), (std::vector<size_t>{0, 0, 0}));
    Global().SetIsDebug(true);
    step();
    EXPECT_EQ(shown(), (std::vector<size_t>{7, 1, 0})) << "the map is not shown";
    Game().Close();
    step();
    EXPECT_EQ(DebugButtons(Map().GetNode()).size(), 2u);
    Global().SetIsDebug(false);
    step();
    EXPECT_EQ(shown(), (std::vector<size_t>{0, 0, 0}));
    Map().Show(nullptr);
    step();
    EXPECT_EQ(DebugButtons(Map().GetNode()).size(), 0u) << "nor when the map comes back";
}

TEST_F(AppSceneTest, ThePlayScreensTestButtonsDoWhatTheySay) {
    table::TableUI& t = BuildOnStation2(true);
    struct Case {
        const char* caption;
        std::function<bool()> done;
    };
    // In an order in which each one's effect is new; completing the station ends the game.
    const Case cases[] = {
        // A game with points pauses instead of leaving.
        {"+10,000 points", [&] { return t.Score() == 10000 && Game().PauseButton->ActiveSelf(); }},
        {"-1 life", [&t] { return t.Lives() == 2; }},
        // Full when clicked: the click's own frames drain it again a little.
        {"Full time", [&t] { return t.Model().TimeLeftSec() > t.Model().MaxTimeLeftSec() - 0.1f; }},
        {"Lightning", [&t] { return t.GetPlayerPipeAssembly(0)->IsRazor; }},
        {"Recycler", [&t] { return t.GetPlayerPipeAssembly(0)->IsRecycler; }},
        {"Bomb", [&t] { return t.GetPlayerPipeAssembly(0)->IsBomb; }},
        {"Complete", [&t] { return t.IsCompleted(); }},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 120; ++i) // the time bar drains
            scene.Step(1.0f / 60);
        ASSERT_FALSE(c.done()) << c.caption;
        engine::Button* button = DebugButtons(Game().GetNode()).at(c.caption);
        testing_support::Pointer(scene, engine::MOUSE_POINTER_ID).Click(button->GetNode().Position());
        EXPECT_TRUE(c.done()) << c.caption;
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(AppSceneTest, TheMapsTestButtonsOpenEveryStationAndResetTheProgress) {
    content::AppOptions options;
    options.window = "map";
    options.debug = true;
    Build(options);
    const auto click = [this](const char* caption) {
        engine::Button* button = DebugButtons(Map().GetNode()).at(caption);
        testing_support::Pointer(scene, engine::MOUSE_POINTER_ID).Click(button->GetNode().Position());
    };
    const std::string saved = testing_support::ReadBytes(device.dataFolder + "/Settings.xml");
    click("Unlock all");
    const int count = static_cast<int>(Map().AllStationFolder->ChildCount());
    EXPECT_EQ(persistence::Settings::The().StationID, count);
    EXPECT_NE(testing_support::ReadBytes(device.dataFolder + "/Settings.xml"), saved) << "and saved";
    click("Reset progress");
    EXPECT_EQ(persistence::Settings::The().StationID, 0);
}

// A game in progress is kept across quitting (SavedGames.xml) while it is under way on the play
// screen, and comes back paused where it was.
struct SavedGameTest : AppSceneTest {
    std::string File() const { return device.dataFolder + "/" + persistence::SavedGames::FILE_NAME; }
    bool Kept(int station) const {
        return std::filesystem::exists(File()) && persistence::SavedGames::The().Of(station);
    }
    void Forget(int station) {
        persistence::SavedGames::The().Drop(station);
        std::filesystem::remove(File());
    }
    // A still click on the player's piece once it may be put (a piece younger than a second stays).
    void Put(table::TableUI& t) {
        for (int i = 0; i < 70; ++i)
            scene.Step(1.0f / 60);
        testing_support::Pointer(scene, engine::MOUSE_POINTER_ID)
            .Click(t.GetPlayerPipeAssembly(0)->GetNode().Position());
        scene.Step(1.0f / 60);
    }
};

TEST_F(SavedGameTest, AGameIsKeptFromItsFirstPutUntilItStartsAgainIsLeftOrEnds) {
    table::TableUI& t = BuildOnStation2(false);
    scene.Step(1.0f / 60);
    EXPECT_FALSE(Kept(2)) << "a game without a put has nothing to lose";
    const struct {
        const char* caption;
        std::function<void()> drop;
    } cases[] = {
        {"started again", [&] { Game().ButtonRestartGame_Clicked(); }},
        {"left for the map", [&] { Game().ButtonBack_Clicked(); }},
        {"over", [&] { Game().TableUI_GameEnded(false); }},
        {"completed", [&] { Game().TableUI_GameEnded(true); }},
    };
    for (const auto& c : cases) {
        if (!Game().IsShown() || !Game().IsRunning()) Game().Show(&Map(), *Game().Station);
        Put(t);
        ASSERT_TRUE(Kept(2)) << c.caption;
        EXPECT_EQ(table::TableModel::FromText(persistence::SavedGames::The().Of(2)->Table).PutCounter(),
                  t.PutCounter())
            << "as it stood after the put";
        c.drop();
        EXPECT_FALSE(Kept(2)) << c.caption;
        EXPECT_FALSE(std::filesystem::exists(File())) << c.caption;
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SavedGameTest, TheGameIsKeptWhenTheFocusGoesInTheBackgroundAndAtTheQuitButNeverTheTutorial) {
    const std::pair<const char*, std::function<void()>> events[] = {
        {"focus lost", [&] { device.FocusChanged.Invoke(false); }},
        {"background", [&] { device.PauseChanged.Invoke(true); }},
        {"quit", [&] { device.QuitAsked.Invoke(); }},
    };
    BuildOnThePlayScreen(); // station 1's tutorial
    for (const auto& [caption, event] : events) {
        event();
        EXPECT_FALSE(Kept(1)) << caption;
    }
    table::TableUI& t = *Game().TableUI;
    Game().PlayStation(*Map().AllStationFolder->Child(1)->GetComponent<flow::Station>());
    scene.Step(1.0f / 60);
    ASSERT_FALSE(t.IsTutorialMode);
    for (const auto& [caption, event] : events) {
        event();
        EXPECT_TRUE(Kept(2)) << caption << ", even before the first put";
        Forget(2);
    }
}

TEST_F(SavedGameTest, AKeptGameOpensAgainPausedAsItWasAndGoesOnWhenThePlayerContinues) {
    table::TableUI& t = BuildOnStation2(false);
    Put(t);
    for (int i = 0; i < 20; ++i) // the next piece comes and time passes
        scene.Step(1.0f / 60);
    device.QuitAsked.Invoke();
    const std::string atQuit = table::DumpState(t);
    // Another game on the table, then the station opened again with the file the quit left.
    const std::string file = testing_support::ReadBytes(File());
    Game().ButtonRestartGame_Clicked();
    testing_support::WriteBytes(File(), file);
    persistence::SavedGames::The().LoadFrom(File());
    Game().PlayStation(*Game().Station);
    EXPECT_EQ(table::DumpState(t), atQuit);
    EXPECT_FALSE(Game().IsRunning());
    app::EscHandlerWindow* pause = Shown<app::EscHandlerWindow>(scene.Root()).back();
    ASSERT_EQ(pause->GetNode().Name(), "PausePopupWindow");
    for (int i = 0; i < 30; ++i)
        scene.Step(1.0f / 60);
    EXPECT_EQ(table::DumpState(t), atQuit) << "nothing moves under the pause";
    ClickPauseDialogButton(*pause, "ButtonOK");
    scene.Step(1.0f / 60);
    EXPECT_TRUE(Game().IsRunning());
    EXPECT_GT(t.PlayTimeSec(),
              table::TableModel::FromText(persistence::SavedGames::The().Of(2)->Table).PlayTimeSec());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

} // namespace
