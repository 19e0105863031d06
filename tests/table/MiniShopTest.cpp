// The mini shop in the header: its articles and how pieces fit the article area, which articles it
// offers at a score, the timing of its fades, and what a click buys, for whom, and when it buys
// nothing.

#include "TableFixture.h"

#include "effects/FlyingScore.h"
#include "effects/GridUI.h"
#include "engine/ui/EventSystem.h"
#include "support/ErrorText.h"
#include "support/PointerScript.h"
#include "table/MiniShop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using common::Cell;
using engine::Vec2;
using pieces::PipeAssemblyTypes;
using pieces::PipeAssemblyUI;
using table::Buyable;
using table::MiniShop;
using table::TableTestAccess;
using testing_support::TableFixture;

namespace {

// The position of each name matters: the price list below runs parallel to it, and the shop is
// expected to show entry k - 1 at its k-th change. Keep it in the order in which the shop makes
// the articles, which is not sorted by number: the life stands between two pieces, and T38 before
// T37.
const std::vector<std::string> CREATION_ORDER{
    "BuyablePipeAssembly_T01_Razor",
    "BuyablePipeAssembly_T02_Recycler",
    "BuyablePipeAssembly_T03_Straigth1",
    "BuyablePipeAssembly_T04_Curve1",
    "BuyablePipeAssembly_T33_OverwriterStraight1",
    "BuyableLife_",
    "BuyablePipeAssembly_T34_OverwriterCurve1",
    "BuyablePipeAssembly_T35_OverwriterStraight3",
    "BuyablePipeAssembly_T38_OverwriterU2",
    "BuyablePipeAssembly_T37_OverwriterU5",
    "BuyablePipeAssembly_T39_Bomb",
};

// A table on a station with the shop, the score set once the game has started, and a pointer
// system on the canvas so clicks reach the shop.
struct ShopFixture : TableFixture {
    MiniShop& shop;
    int frame = 0; // frames stepped since the game started

    // The base class is built first, so table and its shop exist by the time the reference is
    // bound. The shop's open flag goes into the station before Init(), which starts the game with
    // it, while the score can only be set on the running game.
    explicit ShopFixture(int score, int players = 1, bool shopOpen = true)
        : TableFixture({1080, 1920}, players), shop(*table->MiniShop) {
        canvas->AddComponent<engine::EventSystem>();
        station.IsMiniShopOpen = shopOpen;
        Init();
        TableTestAccess::SetScore(*table, score);
    }

    // Frames are counted from the start of the game, so targets must not go backwards. The counter
    // holds only while tests step through StepTo(), Step() and ClickShop(); calling Frames()
    // directly would leave it behind.
    void StepTo(int targetFrame) {
        Frames(targetFrame - frame);
        frame = targetFrame;
    }
    void Step(int count) { StepTo(frame + count); }
    // A click on the middle of the shop: two frames, down then up.
    void ClickShop() {
        testing_support::Pointer(scene, engine::MOUSE_POINTER_ID).Click(shop.GetNode().Position());
        // The click steps the scene by itself. Without this correction the next StepTo() would run
        // two frames too far.
        frame += 2;
    }

    // The name of the article on show, or "" when none is drawn.
    std::string Shown() const {
        const Buyable* article = shop.CurrentBuyable();
        // ActiveInHierarchy() also takes the parents into account, so an article that is current
        // but lies under a hidden node counts as not shown.
        return article && article->GetNode().ActiveInHierarchy() ? article->GetNode().Name() : "";
    }
    float Alpha() const { return shop.PriceText->GetColor().a; }
    const std::string& Price() const { return shop.PriceText->Text(); }
    bool TitleShown() const { return table->LevelText->GetNode().ActiveSelf(); }
    std::vector<std::string> FolderOrder() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < shop.BuyableFolder->ChildCount(); ++i)
            names.push_back(shop.BuyableFolder->Child(i)->Name());
        return names;
    }
    const Buyable& Article(const std::string& name) const {
        // Found by name and not by index, so it still works after the folder has been shuffled.
        // The name must be in the folder, as the result is dereferenced directly.
        return *shop.BuyableFolder->FindChild(name)->GetComponent<Buyable>();
    }
    // The k-th article change (from 1) is fully faded in by this frame: the first change begins
    // in the first frame and every later one 9 s (576 frames) after the one before.
    static int FrameShowingChange(int k) { return 301 + 576 * (k - 1); }
};

} // namespace

TEST(MiniShop, SellsElevenArticlesAndFitsEachPieceIntoTheArticleArea) {
    ShopFixture f(0);
    EXPECT_EQ(f.FolderOrder(), CREATION_ORDER);
    std::vector<int> prices;
    for (const std::string& name : CREATION_ORDER)
        prices.push_back(f.Article(name).Price);
    EXPECT_EQ(prices, (std::vector<int>{2000, 3000, 1000, 1200, 2500, 3000, 3200, 3500, 4500, 5000, 10000}));

    const Buyable& life = f.Article("BuyableLife_");
    EXPECT_TRUE(life.IsLife);
    EXPECT_FALSE(life.IsPipeAssembly);
    const auto* heart = life.GetNode().FindChild("Life")->GetComponent<engine::Label>();
    EXPECT_EQ(heart->Text(), "\xE2\x99\xA5");
    EXPECT_EQ(heart->FontSize(), 60);
    EXPECT_EQ(heart->CharacterSpacing(), -5);

    // All articles are fitted into this one area, whatever the shape of the piece.
    const Vec2 area = f.shop.BuyableFolder->Size();
    struct Case {
        std::string name;
        PipeAssemblyTypes type;
        Cell boxCells;
        Vec2 centreCells; // of the bounding box, from the axis cell
    };
    // One shape of each sort: a single cell, an odd width whose centre is the axis cell, an even
    // width whose centre lies half a cell beside it, and a shape of two rows whose centre lies
    // half a cell off in y.
    for (const Case& c : {
             Case{"BuyablePipeAssembly_T03_Straigth1", PipeAssemblyTypes::T03_Straigth1, {1, 1}, {0, 0}},
             Case{"BuyablePipeAssembly_T35_OverwriterStraight3",
                  PipeAssemblyTypes::T35_OverwriterStraight3,
                  {3, 1},
                  {0, 0}},
             Case{"BuyablePipeAssembly_T38_OverwriterU2",
                  PipeAssemblyTypes::T38_OverwriterU2,
                  {2, 1},
                  {0.5f, 0}},
             Case{"BuyablePipeAssembly_T37_OverwriterU5",
                  PipeAssemblyTypes::T37_OverwriterU5,
                  {3, 2},
                  {0, 0.5f}},
         }) {
        const Buyable& article = f.Article(c.name);
        EXPECT_TRUE(article.IsPipeAssembly) << c.name;
        EXPECT_EQ(article.PipeAssemblyType, c.type) << c.name;
        const engine::Node& piece = *article.GetNode().Child(0);
        ASSERT_NE(piece.GetComponent<PipeAssemblyUI>(), nullptr) << c.name;
        const Vec2 box = c.boxCells.Scaled(MiniShop::PIECE_CELL_SIZE);
        // The smaller ratio wins, so the box fits in both directions and keeps its proportions. In
        // a square area with sides of A, a piece of 3 x 1 cells of size s gets min(A / 3s, A / s)
        // = A / 3s.
        const float scale = std::min(area.x / box.x, area.y / box.y);
        EXPECT_EQ(piece.LocalScale(), Vec2(scale, scale)) << c.name;
        // The shift puts the centre of the box, not the axis cell, on the article's origin. It is
        // measured in the article's space, hence the factor scale: the U2, with its centre at +0.5
        // cells, moves half a scaled cell to the left.
        EXPECT_EQ(piece.LocalPosition(), -c.centreCells.Scaled(MiniShop::PIECE_CELL_SIZE) * scale) << c.name;
        const engine::Node* gridNode = piece.FindChild("GridUI");
        // A piece of one cell has no grid, so for T03 the absence itself is checked and the rest
        // is skipped.
        ASSERT_EQ(gridNode != nullptr, c.boxCells.x * c.boxCells.y > 1) << c.name;
        if (!gridNode) continue;
        const auto* grid = gridNode->GetComponent<effects::GridUI>();
        EXPECT_EQ(grid->Size, c.boxCells) << c.name;
        EXPECT_EQ(gridNode->Size(), box) << c.name;
        // The grid is a child of the piece and scales along with it, so its size and position are
        // in unscaled cells here, unlike the position of the piece above.
        EXPECT_EQ(gridNode->LocalPosition(), c.centreCells.Scaled(MiniShop::PIECE_CELL_SIZE)) << c.name;
    }
}

TEST(MiniShop, OffersOnlyWhatTheScorePaysForAndGivesWayToTheTitleWhenEmpty) {
    struct Case {
        int score;
        bool shopOpen;
        std::string shown; // at each of the first three changes
        std::string price;
    };
    // 900 is below the cheapest price, 1000. 1100 pays for that one article but not for the next
    // at 1200, so each change must come back to it. 10000 would pay for everything, so in the last
    // case only the closed shop can be the reason for showing nothing.
    for (const Case& c :
         {Case{900, true, "", ""}, Case{1100, true, "BuyablePipeAssembly_T03_Straigth1", "1000"},
          Case{10000, false, "", ""}}) {
        ShopFixture f(c.score, 1, c.shopOpen);
        for (int k = 1; k <= 3; ++k) {
            // For k = 1, 2, 3 these are frames 301, 877 and 1453, each after the fade-in of its
            // change and before the next change begins.
            f.StepTo(ShopFixture::FrameShowingChange(k));
            EXPECT_EQ(f.Shown(), c.shown) << c.score << " change " << k;
            EXPECT_EQ(f.Price(), c.price) << c.score << " change " << k;
            EXPECT_EQ(f.TitleShown(), c.shown.empty()) << c.score << " change " << k;
            EXPECT_EQ(f.table->LevelText->Text(), "Level 2");
        }
    }
}

TEST(MiniShop, WithEverythingAffordableItGoesRoundAndShufflesOnEveryEleventhChange) {
    // The score equals the dearest price, so no article is skipped and the k-th change shows the
    // k-th child of the folder.
    ShopFixture f(10000);
    for (int k = 1; k <= 10; ++k) {
        f.StepTo(ShopFixture::FrameShowingChange(k));
        EXPECT_EQ(f.Shown(), CREATION_ORDER[static_cast<size_t>(k - 1)]) << k;
    }
    EXPECT_EQ(f.FolderOrder(), CREATION_ORDER);

    // The eleventh change shuffles first and then shows the last place of the new order. The
    // twelfth starts again at the first place without shuffling, as ten changes passed before the
    // first shuffle.
    f.StepTo(ShopFixture::FrameShowingChange(11));
    const std::vector<std::string> shuffled = f.FolderOrder();
    EXPECT_NE(shuffled, CREATION_ORDER);
    // The shuffle may only reorder: no article may be lost or appear twice.
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), CREATION_ORDER.begin()));
    EXPECT_EQ(f.Shown(), shuffled[10]);

    f.StepTo(ShopFixture::FrameShowingChange(12));
    EXPECT_EQ(f.FolderOrder(), shuffled);
    EXPECT_EQ(f.Shown(), shuffled[0]);
}

TEST(MiniShop, FadesInOverTwoSecondsAndOutOverTwoSecondsNineSecondsLater) {
    ShopFixture f(10000);
    struct Checkpoint {
        int frame; // from the start of the game, 64 a second
        float alpha;
        bool interactable;
        std::string shown;
    };
    const std::string razor = "BuyablePipeAssembly_T01_Razor", recycler = "BuyablePipeAssembly_T02_Recycler";
    // A fade takes 128 frames, and its steps of 1/128 are exact in a float, so alphas are compared
    // for equality. Fading in from frame 2, alpha is (frame - 2) / 128: 0.5 at 66 and 1 at 130.
    // The next change begins at 577, so fading out it is 1 - (frame - 577) / 128: 0.5 at 641 and 0
    // at 705. The recycler, chosen at 707, reaches 1 at 835.
    for (const Checkpoint& c : {
             Checkpoint{1, 0, false, ""},                 // the change begins: nothing on show yet
             Checkpoint{2, 0, false, ""},                 // the first article is chosen, at alpha 0
             Checkpoint{66, 0.5f, false, razor},          // 1 s into its fade-in
             Checkpoint{129, 127.0f / 128, false, razor}, // not yet for sale
             Checkpoint{130, 1, true, razor},             // fully in: for sale
             Checkpoint{576, 1, true, razor},             // just before the next change
             Checkpoint{641, 0.5f, true, razor},          // 1 s into its fade-out: still for sale
             Checkpoint{704, 1.0f / 128, true, razor},
             Checkpoint{705, 0, false, ""}, // faded out: nothing on show, nothing for sale
             Checkpoint{707, 0, false, ""}, // the next one is chosen
             Checkpoint{771, 0.5f, false, recycler},
             Checkpoint{835, 1, true, recycler},
         }) {
        f.StepTo(c.frame);
        EXPECT_EQ(f.Alpha(), c.alpha) << "frame " << c.frame;
        // Both conditions together make an article buyable. What Interactable() says by itself
        // while nothing is drawn is left open here.
        EXPECT_EQ(f.shop.Interactable() && !f.Shown().empty(), c.interactable) << "frame " << c.frame;
        EXPECT_EQ(f.Shown(), c.shown) << "frame " << c.frame;
        EXPECT_EQ(f.shop.Icon->GetColor().a, c.alpha) << "frame " << c.frame;
    }
    EXPECT_EQ(f.Price(), "3000");
}

TEST(MiniShop, AClickBuysOnlyWhileAnArticleIsOnShow) {
    struct Case {
        int frame; // the click is taken two frames later
        bool buys; // the razor, the first article
    };
    // With the two frames of the click these land on 66 (alpha 0.5, rising), 302, 641 (alpha 0.5,
    // falling) and 706, the gap between the razor's end at 705 and the next choice at 707. The
    // same alpha thus sells on the way out but not on the way in.
    for (const Case& c : {Case{64, false},   // fading in
                          Case{300, true},   // shown
                          Case{639, true},   // fading out
                          Case{704, false}}) // faded out, the next not chosen yet
    {
        ShopFixture f(10000);
        f.StepTo(c.frame);
        f.ClickShop();
        EXPECT_EQ(f.table->Score(), c.buys ? 8000 : 10000) << c.frame;
        // This checks refusals too: without a purchase, the piece the player was dealt must still
        // be something other than the razor.
        EXPECT_EQ(f.table->GetPlayerPipeAssembly(0)->Type == PipeAssemblyTypes::T01_Razor, c.buys) << c.frame;
        EXPECT_EQ(f.Played("ShopBuy"), c.buys) << c.frame;
        if (c.buys) {
            EXPECT_EQ(f.Shown(), "") << c.frame; // gone at once
        }
    }
}

TEST(MiniShop, AfterAPurchaseNothingIsForSaleUntilTheNextArticleShowsTwoSecondsLater) {
    ShopFixture f(10000);
    // The purchase is complete at frame 302. The second click ends at 368, while the shop is
    // empty, and must cost nothing. 62 frames later it is 430, which is 302 + 128.
    f.StepTo(300);
    f.ClickShop();
    ASSERT_EQ(f.table->Score(), 8000);
    f.Step(64);
    f.ClickShop();
    EXPECT_EQ(f.table->Score(), 8000);
    EXPECT_EQ(f.Shown(), "");

    f.Step(62); // 2 s after the purchase the next change begins
    EXPECT_EQ(f.Shown(), "");
    f.Step(5);
    EXPECT_NE(f.Shown(), "");
    EXPECT_FALSE(f.shop.Interactable());
    // A whole fade-in has passed since the article was seen, so it is for sale by now.
    f.Step(128);
    EXPECT_TRUE(f.shop.Interactable());
    const std::string next = f.Shown();
    f.ClickShop();
    // The price is looked up by the name on show, so the test does not depend on which article
    // follows the purchase.
    EXPECT_EQ(f.table->Score(), 8000 - f.Article(next).Price);
}

TEST(MiniShop, APieceGoesToThePlayerWhosePieceIsNearerTheShop) {
    // Enough for a bomb in each of the five cases, which share this one game and its score.
    ShopFixture f(1000000, 2);
    table::TableUI& t = *f.table;
    // Portrait, 10 x 16: the players start at cells (5, 4) and (5, 12); the shop is above the table.
    struct Case {
        std::optional<Cell> player0, player1;
        int buyer;
    };
    // The first two cases swap the positions, which shows that the place decides and not the
    // player's number; the higher y is nearer the shop. A player without a piece is passed over
    // when the other has one, and with no pieces at all player 0 gets the purchase.
    for (const Case& c : {Case{Cell{5, 4}, Cell{5, 12}, 1}, Case{Cell{5, 12}, Cell{5, 4}, 0},
                          Case{Cell{5, 4}, std::nullopt, 0}, Case{std::nullopt, Cell{5, 4}, 1},
                          Case{std::nullopt, std::nullopt, 0}}) {
        PipeAssemblyUI* pieces[2] = {nullptr, nullptr};
        for (int player = 0; player < 2; ++player) {
            const std::optional<Cell>& at = player == 0 ? c.player0 : c.player1;
            if (at) {
                pieces[player] = t.CreatePipeAssembly(player, PipeAssemblyTypes::T03_Straigth1);
                pieces[player]->GetNode().SetLocalPosition(t.GetLocalPositionOfCell(*at));
            } else if (PipeAssemblyUI* old = t.GetPlayerPipeAssembly(player)) {
                // Pieces from the case before are still on the table, so a player meant to have
                // none must lose the old one first.
                old->GetNode().Destroy();
            }
        }
        t.MiniShop_ButtonBuy_Clicked(f.Article("BuyablePipeAssembly_T39_Bomb"));
        const PipeAssemblyUI* bought = t.GetPlayerPipeAssembly(c.buyer);
        ASSERT_NE(bought, nullptr) << c.buyer;
        EXPECT_EQ(bought->Type, PipeAssemblyTypes::T39_Bomb) << c.buyer;
        EXPECT_EQ(bought->Alpha(), 0.25f) << c.buyer; // fading in at the start cell
        // The other player must keep the very piece recorded above, or still have none. No frame
        // is stepped in between, so a destroyed piece must drop out of the lookup at once.
        EXPECT_EQ(t.GetPlayerPipeAssembly(1 - c.buyer), pieces[1 - c.buyer]) << c.buyer;
    }
}

TEST(MiniShop, APieceBoughtWhileTheWaterFlowsIsKeptWhenTheFlowEnds) {
    ShopFixture f(1000000);
    table::TableUI& t = *f.table;
    // Three corners of a closed ring of 2 x 2 cells. The DownRight put on (6, 10) joins (6, 9)
    // below and (7, 10) beside it, which starts the water.
    f.Lay(pieces::PipeTypes::UpRight, {6, 9});
    f.Lay(pieces::PipeTypes::UpLeft, {7, 9});
    f.Lay(pieces::PipeTypes::DownLeft, {7, 10});
    ASSERT_EQ(f.PutCells({{pieces::PipeTypes::DownRight, {0, 0}}}, {6, 10}),
              table::PutResults::SuccessCreatedWaterflow);
    ASSERT_FALSE(t.GetPlayerPipeAssembly(0)) << "the player waits for the water";

    t.MiniShop_ButtonBuy_Clicked(f.Article("BuyablePipeAssembly_T39_Bomb"));
    const PipeAssemblyUI* bought = t.GetPlayerPipeAssembly(0);
    ASSERT_NE(bought, nullptr);
    // The limit of 600 frames, a little over nine seconds, makes a flow that never ends fail the
    // assertion below instead of hanging the test.
    for (int i = 0; i < 600 && !t.Waterflows().empty(); ++i)
        f.Step(1);
    ASSERT_TRUE(t.Waterflows().empty());
    // One frame more, so that a new piece dealt on the flow's end would show up as a different
    // pointer.
    f.Step(1);
    EXPECT_EQ(t.GetPlayerPipeAssembly(0), bought);
    EXPECT_EQ(t.GetPlayerPipeAssembly(0)->Type, PipeAssemblyTypes::T39_Bomb);
}

TEST(MiniShop, TheBombAtTenThousandLeavesNothing) {
    // Exactly the price of the bomb: a score equal to the price is enough, and 10000 - 10000
    // leaves 0.
    ShopFixture f(10000);
    f.table->MiniShop_ButtonBuy_Clicked(f.Article("BuyablePipeAssembly_T39_Bomb"));
    EXPECT_EQ(f.table->Score(), 0);
    EXPECT_EQ(f.table->GetPlayerPipeAssembly(0)->Type, PipeAssemblyTypes::T39_Bomb);
    EXPECT_EQ(f.OneShots().back(), "ShopBuy");
}

TEST(MiniShop, TheLifeArticleAddsALifeThatFliesFromBelowTheShop) {
    ShopFixture f(3000);
    const PipeAssemblyUI* piece = f.table->GetPlayerPipeAssembly(0);
    // Counted beforehand, because a new child goes to the end of the folder: the old count is the
    // index of the heart.
    const size_t flying = f.table->ScoreFolder->ChildCount();
    f.table->MiniShop_ButtonBuy_Clicked(f.Article("BuyableLife_"));
    EXPECT_EQ(f.table->Lives(), 4);
    EXPECT_EQ(f.table->Score(), 0);
    EXPECT_EQ(f.table->GetPlayerPipeAssembly(0), piece);
    ASSERT_EQ(f.table->ScoreFolder->ChildCount(), flying + 1);
    const engine::Node& heart = *f.table->ScoreFolder->Child(flying);
    EXPECT_NE(heart.GetComponent<effects::FlyingScore>(), nullptr);
    const engine::Node& shop = f.shop.GetNode();
    // The y axis points up, so two shop heights are subtracted to get below the shop.
    EXPECT_EQ(heart.Position(), (shop.Position() - Vec2{0, 2 * shop.Size().y}));
    EXPECT_EQ(f.OneShots().back(), "ShopBuy");
}

TEST(MiniShop, APurchaseIsRefusedWithoutEnoughScoreWhilePausedAndForAnUnknownArticle) {
    struct Case {
        std::string name;
        int score;
        bool running;
        bool unknownArticle;
        std::string sound; // the one-shot played, "" for none
        std::string error;
    };
    // Each case leaves one reason to refuse: 999 is one point short of the price of 1000, while
    // 5000 is plenty, so there only the pause or the article's missing kind can stop the purchase.
    // Too low a score is answered with a sound, a pause with silence.
    for (const Case& c : {Case{"too little score", 999, true, false, "ShopFail", "(no error)"},
                          Case{"paused", 5000, false, false, "", "(no error)"},
                          Case{"neither life nor piece", 5000, true, true, "", "ERROR-2680"}}) {
        ShopFixture f(c.score);
        f.driver->running = c.running;
        const PipeAssemblyUI* piece = f.table->GetPlayerPipeAssembly(0);
        const size_t sounds = f.OneShots().size();
        Buyable* unknown = f.canvas->AddChild("Unknown")->AddComponent<Buyable>();
        // An affordable price, so the purchase gets past the score check. Neither IsLife nor
        // IsPipeAssembly is set, which is what makes the article unknown.
        unknown->Price = 1000;
        const Buyable& article = c.unknownArticle ? *unknown : f.Article("BuyablePipeAssembly_T03_Straigth1");
        EXPECT_EQ(testing_support::ErrorText([&] { f.table->MiniShop_ButtonBuy_Clicked(article); }), c.error)
            << c.name;
        EXPECT_EQ(f.table->Score(), c.score) << c.name;
        EXPECT_EQ(f.table->Lives(), 3) << c.name;
        EXPECT_EQ(f.table->GetPlayerPipeAssembly(0), piece) << c.name;
        std::vector<std::string> played = f.OneShots();
        // Sounds from before the attempt are dropped, so that only what the purchase itself played
        // is compared.
        played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(sounds));
        EXPECT_EQ(played, c.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sound})
            << c.name;
    }
}

TEST(MiniShop, ThePreviewCopyShowsOneCurveAtTwelveHundredAndSellsNothing) {
    ShopFixture f(10000);
    // At frame 2 the shop has just chosen its first article, still at alpha 0. The full alpha
    // expected of the copy below therefore cannot have been taken over from the shop.
    f.StepTo(2);
    MiniShop* copy = f.shop.CreateCloneForPreview();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNode().Parent(), f.shop.GetNode().Parent());
    EXPECT_EQ(copy->GetNode().Name(), f.shop.GetNode().Name());
    ASSERT_EQ(copy->BuyableFolder->ChildCount(), 1u);
    const Buyable* article = copy->CurrentBuyable();
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->GetNode().Name(), "BuyablePipeAssembly_T04_Curve1");
    EXPECT_EQ(article->Price, 1200);
    EXPECT_TRUE(article->GetNode().ActiveSelf());
    EXPECT_EQ(copy->PriceText->Text(), "1200");
    EXPECT_EQ(copy->PriceText->GetColor().a, 1);
    // So far off that no change comes due during the test, and the copy keeps its single article.
    EXPECT_EQ(copy->nextItemSec, 99999);
    EXPECT_FALSE(copy->Interactable());

    // The copy lies over the shop: a click on it buys nothing, and it stays as it is.
    f.StepTo(300);
    // At this frame a click on the shop itself would buy the razor, as the tests above show. The
    // unchanged score means that the copy keeps the click from reaching it.
    f.ClickShop();
    EXPECT_EQ(f.table->Score(), 10000);
    EXPECT_EQ(copy->CurrentBuyable(), article);
    EXPECT_EQ(f.shop.BuyableFolder->ChildCount(), 11u);
}
