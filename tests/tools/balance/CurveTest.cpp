// The difficulty curve's figures: means over every game, star points from the completions alone.

#include "balance/Curve.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

TEST(BalanceCurve, StarPointsComeFromTheCompletionsRanks) {
    struct Case {
        std::vector<int32_t> scores;
        int32_t two, three;
    };
    const Case cases[] = {
        {{}, 0, 0},
        // Median and 85th percentile by the nearest rank, whatever order the games ended in.
        {{900, 100, 500, 300, 700, 200, 800, 400, 1000, 600}, 500, 900},
        // Rounded to the nearest 50, halves upwards.
        {{7424, 7425}, 7400, 7450},
        // Equal scores still leave a third star above the second.
        {{5000, 5000, 5000}, 5000, 5050},
    };
    for (const Case& c : cases) {
        const balance::StarScores stars = balance::StarScoresOf(c.scores);
        EXPECT_EQ(stars.two, c.two) << c.scores.size() << " scores";
        EXPECT_EQ(stars.three, c.three) << c.scores.size() << " scores";
    }
}

TEST(BalanceCurve, MeansCountEveryGameAndStarsOnlyTheCompletions) {
    std::vector<sim::GameResult> games(4);
    const struct {
        bool completed;
        int puts;
        int32_t score;
        float sec;
        int lives;
    } played[] = {
        {true, 10, 3000, 20, 0}, {false, 30, 9000, 60, 3}, {true, 20, 2000, 40, 1}, {false, 40, 0, 80, 3}};
    for (size_t i = 0; i < games.size(); ++i) {
        games[i].completed = played[i].completed;
        games[i].puts = played[i].puts;
        games[i].score = played[i].score;
        games[i].gameTimeSec = played[i].sec;
        games[i].livesLost = played[i].lives;
    }
    const balance::StationFigures f = balance::Summarize(7, games);
    EXPECT_EQ(f.completed, 2);
    EXPECT_DOUBLE_EQ(f.CompletionRate(), 0.5);
    EXPECT_DOUBLE_EQ(f.meanPuts, 25);
    EXPECT_DOUBLE_EQ(f.meanScore, 3500);
    EXPECT_DOUBLE_EQ(f.meanGameTimeSec, 50);
    EXPECT_DOUBLE_EQ(f.meanLivesLost, 1.75);
    // The best game lost: its 9000 points are no completion's.
    EXPECT_EQ(f.twoStarScore, 2000);
    EXPECT_EQ(f.threeStarScore, 3000);

    std::ostringstream csv;
    const balance::StationFigures curve[] = {f};
    balance::WriteCsv(csv, curve);
    EXPECT_EQ(csv.str().substr(csv.str().find('\n') + 1), "7,4,0.500,25.0,3500.0,50.0,1.75,2000,3000\n");
}
