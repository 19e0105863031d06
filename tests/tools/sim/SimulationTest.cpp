// Whole games on the model alone: they end, tell their figures as the model holds them, keep the
// game's input rules (a piece older than a second, one put a frame) and play alike from a seed.

#include "sim/Simulation.h"

#include "flow/StationList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const pieces::StationParameters& StationOf(int id) {
    static const std::vector<pieces::StationParameters> stations =
        flow::LoadStationList(ZARNELO_ASSETS_DIR "/stations.xml");
    return stations.at(static_cast<size_t>(id - 1));
}

sim::PlayOptions Keeping() {
    sim::PlayOptions options;
    options.keepMoves = true;
    return options;
}

TEST(Simulation, AGameEndsWithTheFiguresOfItsModelAndKeepsTheInputsRules) {
    struct Case {
        int station, players;
        double randomShare;
    };
    // Station 1 starts as after its tutorial; 10 has coins and bonuses, 30 bricks.
    for (const Case c : {Case{1, 1, 0}, Case{2, 2, 0.2}, Case{10, 2, 0.5}, Case{30, 1, 0.2}}) {
        const std::string name = "station " + std::to_string(c.station) + ", " + std::to_string(c.players);
        const sim::GameResult game =
            sim::PlayGame(StationOf(c.station), c.players, 11, c.randomShare, Keeping());
        EXPECT_EQ(game.failure, "") << name;
        EXPECT_TRUE(game.completed != game.gameOver) << name;
        EXPECT_EQ(game.completed, game.model.IsCompleted()) << name;
        EXPECT_EQ(game.score, game.model.Score()) << name;
        EXPECT_EQ(game.gameTimeSec, static_cast<float>(game.frames) * sim::FRAME_SECONDS) << name;
        // Every life lost, the first three and any a life bonus brought.
        EXPECT_GE(game.livesLost, game.gameOver ? 3 : 0) << name;
        EXPECT_EQ(game.model.PutCounter(), game.puts) << name;
        ASSERT_EQ(game.moves.size(), static_cast<size_t>(game.puts + game.refusedPuts)) << name;
        // Nothing is put in the game's first second, and never two puts in one frame.
        EXPECT_GT(game.moves.front().frame, 32) << name;
        for (size_t i = 1; i < game.moves.size(); ++i)
            EXPECT_LT(game.moves[i - 1].frame, game.moves[i].frame) << name << " move " << i;
    }
}

TEST(Simulation, TheSameSeedPlaysTheSameGame) {
    const auto play = [](uint64_t seed) {
        return sim::PlayGame(StationOf(12), 2, seed, 0.3, Keeping()).model.ToText();
    };
    const std::string first = play(5);
    EXPECT_EQ(play(5), first);
    EXPECT_NE(play(6), first);
}

} // namespace
