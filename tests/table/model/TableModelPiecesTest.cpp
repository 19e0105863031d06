// The players' pieces on the model alone: dealing from the pool with the model's generator,
// turning, and the puts of pieces and of the razor, the recycler and the bomb, each with what it
// tells the view. The invariants hold after every operation.

#include "table/model/TableInvariants.h"
#include "table/model/TableModel.h"

#include "common/CommonMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using common::Cell;
using pieces::PipeAssembly;
using pieces::PipeAssemblyPools;
using pieces::PipeTypes;
using table::PutResults;
using table::TableModel;
using T = pieces::PipeAssemblyTypes;
using S = TableModel::PutSounds;

namespace {

void ExpectInvariants(const TableModel& model, const std::string& where = {}) {
    for (const std::string& broken : table::CheckInvariants(model))
        ADD_FAILURE() << where << ": " << broken;
}

// A 10 x 16 table past the game's first put, dealing from `pool`, with the cells laid.
TableModel Table(std::initializer_list<std::pair<PipeTypes, Cell>> laid = {},
                 PipeAssemblyPools pool = PipeAssemblyPools::Novice1) {
    TableModel model;
    model.Reset(10, 16, true);
    model.SetStationPool(pool);
    model.SeedRandom(5);
    model.StartGame();
    model.CountPut();
    model.CountPut();
    for (const auto& [kind, cell] : laid)
        model.SetPipe(cell, kind);
    return model;
}

PipeAssembly Custom(std::initializer_list<std::pair<PipeTypes, Cell>> cells, bool overwriter = false) {
    PipeAssembly piece;
    for (const auto& [kind, cell] : cells)
        piece.Cells.push_back({kind, cell, overwriter});
    return piece;
}

std::string ErrorOf(auto action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(TableModelPieces, DealsFollowThePoolAndTheModelsGeneratorSoACopyDealsAlike) {
    TableModel model = Table();
    TableModel copy = model;
    std::set<T> seen;
    for (int i = 0; i < 300; ++i) {
        const T dealt = model.DealPiece(0).Type;
        seen.insert(dealt);
        ASSERT_EQ(copy.DealPiece(0).Type, dealt) << i;
    }
    EXPECT_EQ(seen, (std::set<T>{T::T01_Razor, T::T03_Straigth1, T::T04_Curve1, T::T05_Curve3}));
    ExpectInvariants(model);

    // The game's first count deals the pool's newest shape, its mirror half to the second player,
    // and draws nothing.
    TableModel fresh = Table({}, PipeAssemblyPools::Medium2);
    fresh.StartGame();
    fresh.CountPut();
    const std::uint64_t state = fresh.Random().State();
    EXPECT_EQ(fresh.DealPiece(0).Type, T::T18_Z2B);
    EXPECT_EQ(fresh.DealPiece(1).Type, T::T17_Z2A);
    EXPECT_EQ(fresh.PieceOf(1)->PlayerIndex, 1);
    EXPECT_EQ(fresh.Random().State(), state);
}

TEST(TableModelPieces, ThreeQuarterTurnsOneWayAreOneTheOtherForEveryShape) {
    for (int t = 1; t < pieces::PIPE_ASSEMBLY_TYPE_COUNT; ++t) {
        PipeAssembly a = pieces::MakePipeAssembly(static_cast<T>(t), 0), b = a;
        for (int i = 0; i < 3; ++i)
            a.TurnByQuarter(false);
        b.TurnByQuarter(true);
        std::vector<pieces::PipeAssemblyCell> ca, cb;
        a.GetTurnedCells(ca);
        b.GetTurnedCells(cb);
        EXPECT_EQ(ca, cb) << t;
        EXPECT_EQ(a.Turn, a.IsRotatable() ? 3 : 0) << t;
    }
}

TEST(TableModelPieces, APutLaysTheTurnedCellsCountsAndDealsOrStartsWater) {
    // The curve (DownRight at the axis, Vertical below, Horizontal right) turned a quarter
    // counter-clockwise: an UpRight at the axis, Horizontal to its right, Vertical above it.
    TableModel model = Table();
    model.GivePiece(0, T::T05_Curve3);
    model.TurnPiece(0, false);
    TableModel::PutOutcome put = model.PutPiece(0, {4, 4});
    EXPECT_EQ(put.result, PutResults::SuccessImmediatelly);
    EXPECT_EQ(put.sound, S::Put);
    EXPECT_EQ(put.cells, (std::vector<Cell>{{4, 4}, {5, 4}, {4, 5}}));
    EXPECT_EQ(model.PipeAt({4, 4}), PipeTypes::UpRight);
    EXPECT_EQ(model.PipeAt({5, 4}), PipeTypes::Horizontal);
    EXPECT_EQ(model.PipeAt({4, 5}), PipeTypes::Vertical);
    EXPECT_EQ(model.PutCounter(), 2);
    ASSERT_TRUE(model.PieceOf(0)); // the next one
    EXPECT_GT(model.GetTableFillAmount(), 0);
    ExpectInvariants(model, "laid");

    // Refused where a cell is taken: nothing changes, and the blocking cell is named.
    model.GivePiece(0, T::T06_Straight3);
    const std::string before = model.ToText();
    put = model.PutPiece(0, {5, 5});
    EXPECT_EQ(put.result, PutResults::Failed);
    EXPECT_EQ(put.sound, S::PutFail);
    EXPECT_EQ(put.blocking, (std::vector<Cell>{{4, 5}}));
    EXPECT_EQ(model.ToText(), before);

    // An overwriter goes over it.
    model.GivePiece(0, T::T35_OverwriterStraight3);
    put = model.PutPiece(0, {5, 4});
    EXPECT_EQ(put.sound, S::PutOverwrite);
    EXPECT_EQ(model.PipeAt({4, 4}), PipeTypes::Horizontal);
    ExpectInvariants(model, "overwritten");

    // The last bend of a square closes a loop: water runs and the player waits for it.
    TableModel square =
        Table({{PipeTypes::UpRight, {2, 2}}, {PipeTypes::UpLeft, {3, 2}}, {PipeTypes::DownLeft, {3, 3}}});
    square.GivePiece(Custom({{PipeTypes::DownRight, {0, 0}}}));
    put = square.PutPiece(0, {2, 3});
    EXPECT_EQ(put.result, PutResults::SuccessCreatedWaterflow);
    ASSERT_NE(square.FindFlow(put.flowId), nullptr);
    EXPECT_TRUE(square.FindFlow(put.flowId)->IsLoop);
    EXPECT_EQ(square.WaterAt({2, 3}), 1);
    EXPECT_TRUE(square.IsLocked({3, 2}));
    EXPECT_EQ(square.PieceOf(0), nullptr);
    ExpectInvariants(square, "loop");

    // The tutorial hands out its own pieces.
    TableModel tutorial = Table();
    tutorial.SetDealing(false);
    tutorial.GivePiece(0, T::T03_Straigth1);
    EXPECT_EQ(tutorial.PutPiece(0, {0, 0}).result, PutResults::SuccessImmediatelly);
    EXPECT_EQ(tutorial.PieceOf(0), nullptr);
}

TEST(TableModelPieces, TheSpecialPiecesHaveTheirOwnPuts) {
    struct Case {
        T type;
        const char* error; // of PutPiece
    };
    for (const Case& c : {Case{T::T02_Recycler, "ERROR-3198"}, Case{T::T01_Razor, "ERROR-2819"},
                          Case{T::T39_Bomb, "ERROR-2820"}}) {
        TableModel model = Table();
        model.GivePiece(0, c.type);
        EXPECT_EQ(ErrorOf([&] { model.PutPiece(0, {1, 1}); }), c.error);
    }
    TableModel model = Table();
    model.GivePiece(0, T::T03_Straigth1);
    EXPECT_EQ(ErrorOf([&] { model.PutRazor(0, {1, 1}); }), "ERROR-8264");
    EXPECT_EQ(ErrorOf([&] { model.PutRecycler(0, {1, 1}); }), "ERROR-8264");
    EXPECT_EQ(ErrorOf([&] { model.PutBomb(0, {1, 1}); }), "ERROR-8560");
    model.DropPiece(0);
    EXPECT_EQ(ErrorOf([&] { model.PutPiece(0, {1, 1}); }), "ERROR-6405 player 0");
}

TEST(TableModelPieces, TheRazorSendsWaterThroughWhatLiesUnderItOrStaysInTheHand) {
    TableModel model =
        Table({{PipeTypes::Horizontal, {2, 0}}, {PipeTypes::Horizontal, {3, 0}}, {PipeTypes::Brick, {6, 0}}});
    model.GivePiece(0, T::T01_Razor);
    for (const Cell refused : {Cell{5, 5}, Cell{6, 0}, Cell{-1, 0}}) {
        const std::string before = model.ToText();
        const TableModel::PutOutcome put = model.PutRazor(0, refused);
        EXPECT_EQ(put.sound, S::RazorFail);
        EXPECT_EQ(model.ToText(), before) << refused.x;
    }
    const TableModel::PutOutcome put = model.PutRazor(0, {3, 0});
    EXPECT_EQ(put.result, PutResults::SuccessCreatedWaterflow);
    EXPECT_EQ(model.FindFlow(put.flowId)->Path, (std::vector<Cell>{{2, 0}, {3, 0}}));
    EXPECT_EQ(model.PutCounter(), 2);
    EXPECT_EQ(model.PieceOf(0), nullptr);
    ExpectInvariants(model);

    // A path already under water carries no second flow.
    model.GivePiece(0, T::T01_Razor);
    EXPECT_EQ(model.PutRazor(0, {2, 0}).result, PutResults::Failed);
}

TEST(TableModelPieces, TheRecyclerHandsThePathOrTheBrickToThePlayer) {
    TableModel model =
        Table({{PipeTypes::Horizontal, {2, 2}}, {PipeTypes::DownLeft, {3, 2}}, {PipeTypes::Brick, {7, 7}}});
    model.GivePiece(1, T::T02_Recycler);
    TableModel::PutOutcome put = model.PutRecycler(1, {3, 2});
    EXPECT_EQ(put.sound, S::Recycler);
    EXPECT_EQ(put.cells, (std::vector<Cell>{{2, 2}, {3, 2}}));
    EXPECT_FALSE(model.HasPipe({2, 2}));
    const PipeAssembly lifted = Custom({{PipeTypes::Horizontal, {-1, 0}}, {PipeTypes::DownLeft, {0, 0}}});
    EXPECT_EQ(model.PieceOf(1)->Cells, lifted.Cells);
    EXPECT_EQ(model.PieceOf(1)->Type, T::T00_Custom);
    EXPECT_EQ(model.PutCounter(), 2);
    ExpectInvariants(model, "path");

    model.GivePiece(1, T::T02_Recycler);
    put = model.PutRecycler(1, {7, 7});
    EXPECT_EQ(model.PieceOf(1)->Type, T::T32_Brick1);
    EXPECT_EQ(model.PieceOf(1)->Cells, Custom({{PipeTypes::Brick, {0, 0}}}).Cells);
    ExpectInvariants(model, "brick");

    // Nothing to lift, or a path under water: the recycler stays.
    TableModel wet = Table({{PipeTypes::Horizontal, {2, 2}}});
    wet.StartFlow({{2, 2}}, 0, false, 0, 1);
    for (const Cell refused : {Cell{5, 5}, Cell{2, 2}}) {
        wet.GivePiece(0, T::T02_Recycler);
        EXPECT_EQ(wet.PutRecycler(0, refused).sound, S::PutFail);
        EXPECT_EQ(wet.PieceOf(0)->Type, T::T02_Recycler);
    }
}

TEST(TableModelPieces, TheBombClearsWhatIsNotUnderWaterAndDealsTheNextPiece) {
    TableModel model = Table({{PipeTypes::Horizontal, {4, 4}},
                              {PipeTypes::Brick, {6, 5}},
                              {PipeTypes::Vertical, {6, 6}},
                              {PipeTypes::Vertical, {5, 3}}});
    model.StartFlow({{5, 3}}, 0, false, 0, 1);
    model.GivePiece(0, T::T39_Bomb);
    EXPECT_EQ(model.PutBomb(0, {5, 3}).sound, S::BombFail); // on water
    const TableModel::PutOutcome put = model.PutBomb(0, {4, 4});
    EXPECT_EQ(put.sound, S::Bomb);
    // (6, 6) is a corner of the blast; (5, 3) runs with water.
    EXPECT_EQ(put.cells, (std::vector<Cell>{{4, 4}, {6, 5}}));
    EXPECT_FALSE(model.HasPipe({6, 5}));
    EXPECT_TRUE(model.HasPipe({6, 6}));
    EXPECT_TRUE(model.HasPipe({5, 3}));
    ASSERT_TRUE(model.PieceOf(0));
    EXPECT_NE(model.PieceOf(0)->Type, T::T39_Bomb);
    ExpectInvariants(model);
}

TEST(TableModelPieces, BrokenPiecesAndPoolsAreNamed) {
    const std::string head =
        "table-model 1\nsize 2 2\nfloorScore 100\ncompleted 0\nlives 3\nscore 0\nputCounter "
        "0\nplayTime 0\ntimeLeft 0 10 0\ncoinRow 1\nnextFlow 1\nrandom 7 9\ncells\n##\n##\n";
    struct Case {
        std::string line, broken;
    };
    for (const Case& c : {
             Case{"piece 0 T01_Razor 0 Vertical 0 0 0", "player 0's piece holds Vertical"},
             Case{"piece 1 T03_Straigth1 0 Razor 0 0 0", "player 1's piece holds Razor"},
             Case{"piece 0 T00_Custom 0 Vertical 0 0 0 Horizontal 0 0 0",
                  "player 0's piece has two cells at 0, 0"},
             Case{"piece 0 T39_Bomb 2 Bomb 0 0 1", "player 0's piece is turned 2"},
             Case{"pool Novice2 MasHlp1", "pieces come from MasHlp1 on a station of Novice2"},
         }) {
        const TableModel model = TableModel::FromText(head + c.line + "\n");
        EXPECT_EQ(table::CheckInvariants(model), std::vector<std::string>{c.broken}) << c.line;
    }
    EXPECT_TRUE(table::CheckInvariants(TableModel::FromText(head + "pool Novice2 NovHlp3\n")).empty());
}

// A game of two players on the model alone, as a simulator plays it: random moves of whatever
// each holds, the water stepped between them and every full flow's pipes taken off. The
// invariants hold after every step, and a copy made halfway plays the same moves to the same text.
TEST(TableModelPieces, RandomMovesPlayOnTheModelAloneAndACopyPlaysAlike) {
    TableModel model =
        Table({{PipeTypes::Brick, {3, 3}}, {PipeTypes::Brick, {7, 12}}}, PipeAssemblyPools::Master5);
    model.DealPiece(0);
    model.DealPiece(1);
    constexpr T SPECIALS[] = {T::T01_Razor, T::T02_Recycler, T::T39_Bomb};
    common::Pcg32 moves(3);
    std::vector<TableModel::WaterChange> changes;
    const auto play = [&](TableModel& m, common::Pcg32& r, int count) {
        int accepted = 0;
        for (int i = 0; i < count; ++i) {
            const int player = i % 2;
            if (m.PieceOf(player)) {
                const TableModel::Move move{
                    player,
                    common::CommonMath::GetRandomInt(r, 0, 4),
                    {common::CommonMath::GetRandomInt(r, 0, 10), common::CommonMath::GetRandomInt(r, 0, 16)}};
                if (m.Play(move).result != PutResults::Failed)
                    ++accepted;
                else if (i % 5 == 0) // stuck: the shop sells a special piece
                    m.GivePiece(player, SPECIALS[i % 3]);
            }
            for (const TableModel::Flow& flow : std::vector<TableModel::Flow>(m.Flows())) {
                m.StepFlow(flow.Id, 0.5f, changes);
                if (!m.FindFlow(flow.Id)->IsFull()) continue;
                const TableModel::Flow ended = m.EndFlow(flow.Id);
                for (const Cell c : ended.Path)
                    m.RemovePipe(c);
                m.AddScore(ended.GetScore());
                if (!m.PieceOf(ended.PlayerIndex)) m.DealIfDealing(ended.PlayerIndex);
            }
            ExpectInvariants(m, "move " + std::to_string(i));
        }
        return accepted;
    };
    EXPECT_GT(play(model, moves, 300), 30);
    TableModel copy = model;
    common::Pcg32 copyMoves = moves;
    play(model, moves, 300);
    play(copy, copyMoves, 300);
    EXPECT_EQ(copy.ToText(), model.ToText());
    EXPECT_EQ(TableModel::FromText(model.ToText()).ToText(), model.ToText());
}

} // namespace
