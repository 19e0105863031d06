// The first-time explanations over the play screen, built as the game builds them: each topic
// opens once per player, pauses the game with a fitted live preview, and the game runs on when it
// closes.

#include "flow/InfoPopupWindow.h"
#include "app/DialogPopupWindow.h"
#include "app/FPSController.h"
#include "common/CommonMath.h"
#include "content/scenes/PlayScreen.h"
#include "content/scenes/ShellWindows.h"
#include "engine/ui/Label.h"
#include "flow/GameWindow.h"
#include "persistence/Settings.h"
#include "pieces/PipeAssemblyPools.h"
#include "support/AppWorld.h"
#include "support/ErrorText.h"
#include "table/CellBonusUI.h"
#include "table/MiniShop.h"
#include "table/TableFixture.h"

#include <gtest/gtest.h>

using persistence::InfoPopupSettings;
using pieces::PipeAssemblyTypes;

namespace {

// Puts the popup, the game window and the map on one canvas and starts games on a station without
// coins, so that no topic opens until a test asks for one. The members depend on their order:
// popup is handed to the game window, and MakeGlobal reads game and map.
struct InfoPopupWindowTest : ::testing::Test {
    testing_support::AppWorld world;
    app::EscHandlerWindow* map = world.canvas->AddChild("Map")->AddComponent<app::EscHandlerWindow>();
    flow::InfoPopupWindow* popup = content::BuildInfoPopupWindow(*world.canvas);
    flow::GameWindow* game =
        content::BuildGameWindow(*world.canvas, popup, content::BuildPauseDialog(*world.canvas),
                                 content::BuildFPSController(*world.canvas, world.pacing, false),
                                 world.pacing, testing_support::TableFixture::Sounds());
    app::ProgramGlobal* global = MakeGlobal();
    flow::Station* station = content::AddStation(*world.canvas, Parameters());
    // A reference into the shared settings, so a flag the popup raises is seen here at once, and
    // Reset() through it makes the player new to every topic.
    InfoPopupSettings& shown = persistence::Settings::The().InfoPopupSettings;

    InfoPopupWindowTest() { i18n::Trans::SetCurrentLanguage(i18n::Languages::English); }
    // The language is global and some tests change it. Setting it back here, even after a failed
    // assertion, keeps it from reaching the next test.
    ~InfoPopupWindowTest() override { i18n::Trans::SetCurrentLanguage(i18n::Languages::English); }

    app::ProgramGlobal* MakeGlobal() {
        app::ProgramGlobalScene setup;
        setup.GameWindow = game;
        setup.MapWindow = map;
        return world.MakeProgramGlobal(std::move(setup));
    }
    // Static, as it runs while the members are still being initialised and needs none of them.
    static pieces::StationParameters Parameters() {
        pieces::StationParameters parameters;
        parameters.ID = 2;
        parameters.CoinCount = 0; // coins would be explained as the game starts
        parameters.MaxTimeLeftSec = 60;
        return parameters;
    }
    void Play() {
        map->Show(nullptr);
        game->Show(map, *station);
        world.Step();
    }
    std::string Title() const { return popup->Title->Text(); }

    // The preview lies inside the container, centred, and fills it along one side.
    void ExpectFitted() const {
        // Returns from this helper only, but spares the lines below a null preview.
        ASSERT_TRUE(popup->Preview());
        const engine::Rect box = popup->PreviewContainer->ScreenRect();
        const engine::Rect rect = popup->Preview()->ScreenRect();
        EXPECT_NEAR(rect.Center().x, box.Center().x, 0.5f);
        EXPECT_NEAR(rect.Center().y, box.Center().y, 0.5f);
        EXPECT_LE(rect.width, box.width + 0.5f);
        EXPECT_LE(rect.height, box.height + 0.5f);
        // Together with the two limits above this means the largest size that fits: neither side
        // may stick out, and at least one must match its container to half a pixel.
        EXPECT_TRUE(std::abs(rect.width - box.width) < 0.5f || std::abs(rect.height - box.height) < 0.5f);
    }
};

TEST_F(InfoPopupWindowTest, TheFirstRazorPausesTheGameUnderItsExplanationAndTheSecondPassesQuietly) {
    Play();
    ASSERT_TRUE(game->IsRunning());
    game->ShowInfoPopupFor(PipeAssemblyTypes::T01_Razor); // as the table asks after making a piece
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(game->IsShown()); // a popup over the play screen, not instead of it
    EXPECT_FALSE(game->IsRunning());
    EXPECT_TRUE(shown.Razor);
    EXPECT_EQ(Title(), "Lightning");
    EXPECT_EQ(popup->Description->Text(), "When the stress is getting high, lightning can help from the sky");
    auto* preview = popup->Preview()->GetComponent<pieces::PipeAssemblyUI>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->Type, PipeAssemblyTypes::T01_Razor);
    EXPECT_EQ(preview->PlayerIndex, 0);
    ExpectFitted();

    // Taken while the popup is open, it serves twice: the time must stay at this value until the
    // close and pass it afterwards.
    const float played = game->TableUI->PlayTimeSec();
    for (int i = 0; i < 10; ++i)
        world.Step();
    EXPECT_EQ(game->TableUI->PlayTimeSec(), played); // the table stands still while it is read

    world.StepWithBackKey(); // closes the popup, not the play screen
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->Preview());
    EXPECT_TRUE(game->IsShown());
    EXPECT_TRUE(game->IsRunning());
    world.Step();
    EXPECT_GT(game->TableUI->PlayTimeSec(), played);

    // The flag raised by the first showing is still set, so this call neither opens the popup nor
    // pauses the game.
    game->ShowInfoPopupFor(PipeAssemblyTypes::T01_Razor);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(game->IsRunning());
}

TEST_F(InfoPopupWindowTest, EachPieceTopicHasItsFlagTextAndPreviewAndOrdinaryPiecesHaveNone) {
    struct Case {
        PipeAssemblyTypes type;
        bool InfoPopupSettings::*flag;
        const char* title;
        PipeAssemblyTypes preview;
    };
    for (const Case& c :
         {Case{PipeAssemblyTypes::T02_Recycler, &InfoPopupSettings::Recycler, "Recycler",
               PipeAssemblyTypes::T02_Recycler},
          Case{PipeAssemblyTypes::T32_Brick1, &InfoPopupSettings::Brick, "Brick",
               PipeAssemblyTypes::T32_Brick1},
          Case{PipeAssemblyTypes::T39_Bomb, &InfoPopupSettings::Bomb, "Bomb", PipeAssemblyTypes::T39_Bomb},
          Case{PipeAssemblyTypes::T38_OverwriterU2, &InfoPopupSettings::Overwriter, "Corrector",
               PipeAssemblyTypes::T34_OverwriterCurve1}}) {
        SCOPED_TRACE(Title());
        // Each case starts with all topics unseen, so no flag left by an earlier one can keep the
        // popup shut.
        shown.Reset();
        popup->ShowPopupFor(c.type);
        EXPECT_TRUE(popup->IsShown());
        EXPECT_EQ(Title(), c.title);
        EXPECT_TRUE(shown.*c.flag);
        ASSERT_TRUE(popup->Preview());
        // For most cases the preview is the piece asked about. The overwriter differs: T38 is
        // asked for and T34 is shown, one shape standing for the whole group.
        EXPECT_EQ(popup->Preview()->GetComponent<pieces::PipeAssemblyUI>()->Type, c.preview);
        popup->Close();
        EXPECT_FALSE(popup->Preview());
    }
    shown.Reset();
    popup->ShowPopupFor(PipeAssemblyTypes::T05_Curve3);
    popup->ShowPopupFor(PipeAssemblyTypes::T00_Custom);
    EXPECT_FALSE(popup->IsShown());
    // The flags are summed as numbers, so 0 means that not one of them was raised by the ordinary
    // pieces.
    EXPECT_EQ(shown.Razor + shown.Recycler + shown.Bomb + shown.Overwriter + shown.Brick, 0);
}

TEST_F(InfoPopupWindowTest, TheTablesNewRandomPieceAsksThePlayScreenForItsExplanation) {
    common::CommonMath::Seed(1); // the same pieces whichever tests ran before
    station->PipeAssemblyPool = pieces::PipeAssemblyPools::Master5; // rich in special pieces
    Play();
    table::TableUI& t = *game->TableUI;
    ASSERT_EQ(t.PutPipeAssembly(*t.GetPlayerPipeAssembly(0)), table::PutResults::SuccessImmediatelly);
    pieces::PipeAssemblyUI* piece = t.GetPlayerPipeAssembly(0); // dealt after the put: it may be the one
    // Stops at the first piece that opens the popup, so `piece` is then the one being explained.
    // The popup is checked before each new piece, which also covers the one dealt after the put;
    // 200 tries bound the search.
    for (int i = 0; i < 200 && !popup->IsShown(); ++i)
        piece = t.CreateRandomPipeAssembly(0);
    ASSERT_TRUE(popup->IsShown());
    EXPECT_FALSE(game->IsRunning());
    EXPECT_TRUE(piece->Type == PipeAssemblyTypes::T01_Razor ||
                piece->Type == PipeAssemblyTypes::T02_Recycler ||
                piece->Type == PipeAssemblyTypes::T32_Brick1 || piece->Type == PipeAssemblyTypes::T39_Bomb ||
                pieces::IsOverwriter(piece->Type))
        << pieces::PipeAssemblyTypeText(piece->Type);
}

TEST_F(InfoPopupWindowTest, TwoOverwriterShapesShareOneExplanation) {
    Play();
    game->ShowInfoPopupFor(PipeAssemblyTypes::T33_OverwriterStraight1);
    ASSERT_TRUE(popup->IsShown());
    popup->Close();
    // Another shape than the first, but the same flag, which is already set.
    game->ShowInfoPopupFor(PipeAssemblyTypes::T36_OverwriterCurve3);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(game->IsRunning());
}

TEST_F(InfoPopupWindowTest, AGameWhoseCoinsAreExplainedAsItStartsWaitsForTheExplanation) {
    station->CoinCount = 3; // born as the game starts
    Play();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(Title(), "Gold coin");
    EXPECT_FALSE(game->IsRunning());
    popup->Close();
    EXPECT_TRUE(game->IsRunning());
}

TEST_F(InfoPopupWindowTest, TwoThingsMetAtOnceAreExplainedOneAfterTheOther) {
    station->CoinCount = 3;
    Play();
    // Asked while the coin's explanation is still open. The brick's flag is raised at once, but
    // its text has to wait, so the title stays as it was.
    game->ShowInfoPopupFor(PipeAssemblyTypes::T32_Brick1);
    EXPECT_EQ(Title(), "Gold coin");
    EXPECT_TRUE(shown.Brick);
    popup->Close();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(Title(), "Brick");
    EXPECT_EQ(popup->Preview()->GetComponent<pieces::PipeAssemblyUI>()->Type, PipeAssemblyTypes::T32_Brick1);
    // Between the two explanations the game must not start up; it runs again only when the last
    // one is closed.
    EXPECT_FALSE(game->IsRunning());
    popup->Close();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(game->IsRunning());
}

TEST_F(InfoPopupWindowTest, TheOpenShopIsExplainedOnceItSellsAndNotAgainAfterTheClose) {
    station->IsMiniShopOpen = true;
    Play();
    table::TableTestAccess::SetScore(*game->TableUI, 100000); // every article is paid for
    const table::MiniShop& shop = *game->TableUI->MiniShop;
    // The shop does not sell from the first frame, so the test steps until the explanation comes,
    // for 600 frames at the most.
    for (int i = 0; i < 600 && !popup->IsShown(); ++i) {
        EXPECT_TRUE(!popup->IsShown() || shop.Interactable()); // not before a click would buy
        world.Step();
    }
    ASSERT_TRUE(popup->IsShown());
    EXPECT_TRUE(shown.MiniShop);
    EXPECT_EQ(Title(), "Mini shop");
    ASSERT_TRUE(popup->Preview());
    EXPECT_TRUE(popup->Preview()->GetComponent<table::MiniShop>());
    // The preview is a shop of its own inside the popup's container, while the table's shop stays
    // where it is.
    EXPECT_EQ(popup->Preview()->Parent(), popup->PreviewContainer.Get());
    ExpectFitted();

    popup->Close();
    for (int i = 0; i < 120; ++i)
        world.Step(); // the play screen asks every frame while the shop is open
    // With the shop still open the reason for the popup is still there, so it is the raised flag
    // that keeps it away.
    EXPECT_TRUE(shop.IsOpen());
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(game->IsRunning());
}

TEST_F(InfoPopupWindowTest, BonusKindsHaveTheirExplanationsAndBothMultipliersShareOne) {
    // A font the test can recognise, set before the game starts, shows below that the preview's
    // mark takes its font from the table.
    game->TableUI->ScoreFontAsset = "DejaVu Sans Mono";
    Play();
    engine::Node* folder = world.canvas->AddChild("Bonuses");
    // Makes a bonus in a folder beside the table, so a topic can be asked for without the game
    // having to deal that bonus.
    const auto bonus = [&](table::CellBonusTypes type) -> table::CellBonusUI& {
        return *table::CellBonusUI::CreatePreview(*folder, type, "");
    };
    i18n::Trans::SetCurrentLanguage(i18n::Languages::Magyar);
    popup->ShowPopupFor(bonus(table::CellBonusTypes::Multiplier5));
    EXPECT_EQ(Title(), "Szorzó");
    EXPECT_TRUE(shown.CellBonusMultiplier);
    // The first child of the preview carries the mark: a label for a multiplier, an image for the
    // coin further down.
    auto* mark = popup->Preview()->Child(0)->GetComponent<engine::Label>();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->Text(), table::GetText(table::CellBonusTypes::Multiplier5));
    EXPECT_EQ(mark->FontName(), game->TableUI->ScoreFontAsset); // drawn as on the table
    ExpectFitted();
    popup->Close();
    // The topic was raised by Multiplier5, so the other multiplier passes without a popup.
    popup->ShowPopupFor(bonus(table::CellBonusTypes::Multiplier10));
    EXPECT_FALSE(popup->IsShown());

    popup->ShowPopupFor(bonus(table::CellBonusTypes::Coin));
    EXPECT_EQ(Title(), "Aranyérme");
    EXPECT_TRUE(popup->Preview()->Child(0)->GetComponent<engine::Image>());
    popup->Close();
    popup->ShowPopupFor(bonus(table::CellBonusTypes::Life));
    EXPECT_EQ(Title(), "Élet");
    EXPECT_TRUE(shown.CellBonusCoin && shown.CellBonusLife);
}

TEST_F(InfoPopupWindowTest, ThePlainShowsAreRefusedAndATextWithoutTitleStopsAfterThePause) {
    // Neither plain call says what is to be explained, so both are refused, each with its own
    // error.
    EXPECT_EQ(testing_support::ErrorText([&] { popup->Show(game); }), "ERROR-4103");
    EXPECT_EQ(testing_support::ErrorText([&] { popup->ShowPopup(game); }), "ERROR-4102");

    Play();
    // A language the table has no translations for reads "<missing>": no "|" in it.
    i18n::Trans::SetCurrentLanguage(static_cast<i18n::Languages>(2));
    // Title and description come from one text parted by "|". Without the mark there is no title
    // to take, and the call ends in an error.
    EXPECT_EQ(testing_support::ErrorText([&] { popup->ShowPopupFor(PipeAssemblyTypes::T39_Bomb); }),
              "ERROR-7159");
    // The pause comes before the text is taken apart and the preview after it, so the error leaves
    // the game stopped and the container empty.
    EXPECT_FALSE(game->IsRunning());
    EXPECT_FALSE(popup->Preview());
}

} // namespace
