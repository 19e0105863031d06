#pragma once
// Curve: the figures of many simulated games of each station (the difficulty curve), the star
// points they suggest, and the curve written as a table (CSV) and as a plot (SVG).

#include "sim/Simulation.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace balance {

struct StationFigures {
    int station = 0;
    int games = 0, completed = 0;
    double meanPuts = 0, meanScore = 0, meanGameTimeSec = 0, meanLivesLost = 0;
    // Suggested star points, from the scores of the completions (0 without any).
    int32_t twoStarScore = 0, threeStarScore = 0;
    double CompletionRate() const { return games ? static_cast<double>(completed) / games : 0; }
};

// Two stars at the median score of the completions, three at their 85th percentile (nearest
// rank), both rounded to the nearest 50 points; a third star always asks for more than the second.
struct StarScores {
    int32_t two = 0, three = 0;
};
StarScores StarScoresOf(std::vector<int32_t> completionScores);

StationFigures Summarize(int station, std::span<const sim::GameResult> games);

// One header line, then a row a station.
void WriteCsv(std::ostream& out, std::span<const StationFigures> curve);
// Completion rate (%) and mean game time (s) by station, on one plot with an axis each.
void WritePlotSvg(std::ostream& out, std::span<const StationFigures> curve);

} // namespace balance
