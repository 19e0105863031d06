/*
 * Turns the results of simulated games into one row of figures a station, then writes those rows
 * as a table or a drawing. Summarize averages one station's games and hands the scores of the
 * completed ones to StarScoresOf, which sorts them, reads two ranks and rounds. WriteCsv and
 * WritePlotSvg only read the finished rows, so neither depends on the other having run. The plot
 * scales its time axis to the longest mean it is given, while the completion rate runs from 0 to
 * 100 %.
 */
#include "Curve.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

namespace balance {

namespace {

constexpr int32_t STAR_STEP = 50; // star points are round figures: a player can remember them
constexpr double TWO_STAR_RANK = 0.5, THREE_STAR_RANK = 0.85;

// Halves go away from zero: 1024 gives 1000, 1025 gives 1050.
int32_t Round(double points) {
    return static_cast<int32_t>(std::lround(points / STAR_STEP)) * STAR_STEP;
}

// The score at rank `share` of the sorted scores, by the nearest rank.
int32_t AtRank(const std::vector<int32_t>& sorted, double share) {
    // Ranks count from 1: of 10 scores, share 0.85 gives 8.5, so rank 9 at index 8. The scores
    // must be in ascending order and not empty.
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

// ---- The plot ------------------------------------------------------------------------------------
// In the drawing's own units (pixels of the PNG at its natural size).
constexpr double WIDTH = 960, HEIGHT = 540;
constexpr double LEFT = 70, RIGHT = 70, TOP = 70, BOTTOM = 60;
constexpr const char* RATE_COLOUR = "#2a7fd4";
constexpr const char* TIME_COLOUR = "#e0782a";

// The result is five equal steps, to suit the plot's five grid intervals: 130 passes over 50 and
// 100 and gives 150, a line every 30. Past 18000 it goes up to the next multiple of 3600.
double NiceCeiling(double value) {
    for (const double step : {10.0, 20.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1200.0, 3600.0})
        if (value <= step * 5) return step * 5;
    return std::ceil(value / 3600) * 3600;
}

std::string Num(double v) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << v;
    return s.str();
}

} // namespace

StarScores StarScoresOf(std::vector<int32_t> scores) {
    // AtRank needs at least one score, so a station nobody completed keeps 0 for both.
    if (scores.empty()) return {};
    std::sort(scores.begin(), scores.end());
    StarScores stars{Round(AtRank(scores, TWO_STAR_RANK)), Round(AtRank(scores, THREE_STAR_RANK))};
    // Close scores can round to the same figure: if both come to 1000, three becomes 1050.
    stars.three = std::max(stars.three, stars.two + STAR_STEP);
    return stars;
}

// The means cover every game, lost ones too; only the star points are limited to completions. The
// mean fields hold plain sums until the division after the loop.
StationFigures Summarize(int station, std::span<const sim::GameResult> games) {
    StationFigures f;
    f.station = station;
    f.games = static_cast<int>(games.size());
    std::vector<int32_t> completionScores;
    for (const sim::GameResult& g : games) {
        f.meanPuts += g.puts;
        f.meanScore += g.score;
        f.meanGameTimeSec += g.gameTimeSec;
        f.meanLivesLost += g.livesLost;
        if (g.completed) completionScores.push_back(g.score);
    }
    // Counted before the scores are moved into StarScoresOf below.
    f.completed = static_cast<int>(completionScores.size());
    // Without games the sums stay 0 and nothing is divided by zero.
    if (f.games > 0)
        for (double* mean : {&f.meanPuts, &f.meanScore, &f.meanGameTimeSec, &f.meanLivesLost})
            *mean /= f.games;
    const StarScores stars = StarScoresOf(std::move(completionScores));
    f.twoStarScore = stars.two;
    f.threeStarScore = stars.three;
    return f;
}

void WriteCsv(std::ostream& out, std::span<const StationFigures> curve) {
    out << "station,games,completion_rate,mean_puts,mean_score,mean_game_time_sec,mean_lives_lost,"
           "two_star_score,three_star_score\n";
    // The stream keeps std::fixed and the last precision, so the precision is set again wherever
    // the number of decimals changes. Whole numbers are not affected.
    for (const StationFigures& f : curve)
        out << f.station << ',' << f.games << ',' << std::fixed << std::setprecision(3) << f.CompletionRate()
            << ',' << std::setprecision(1) << f.meanPuts << ',' << f.meanScore << ',' << f.meanGameTimeSec
            << ',' << std::setprecision(2) << f.meanLivesLost << ',' << f.twoStarScore << ','
            << f.threeStarScore << '\n';
}

void WritePlotSvg(std::ostream& out, std::span<const StationFigures> curve) {
    const double plotW = WIDTH - LEFT - RIGHT, plotH = HEIGHT - TOP - BOTTOM;
    // Starting at 1 keeps the top of the time axis above zero for an empty curve or all-zero
    // times, as yTime divides by it.
    double longest = 1;
    for (const StationFigures& f : curve)
        longest = std::max(longest, f.meanGameTimeSec);
    const double timeTop = NiceCeiling(longest);
    // Takes the rows to be in station order, as the ends of the axis come from the first and last
    // row.
    const int first = curve.empty() ? 1 : curve.front().station,
              last = curve.empty() ? 1 : curve.back().station;
    // A lone station sits in the middle, which also avoids dividing by zero. For stations 1 to 45,
    // station 23 lands at 70 + 820 * 22 / 44 = 480.
    const auto x = [&](int station) {
        return LEFT + (last == first ? plotW / 2 : plotW * (station - first) / (last - first));
    };
    // SVG's y grows downwards, hence the 1 - rate: a rate of 1 is at 70, a rate of 0 at 480.
    const auto yRate = [&](double rate) { return TOP + plotH * (1 - rate); };
    const auto yTime = [&](double sec) { return TOP + plotH * (1 - sec / timeTop); };

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT
        << "\" font-family=\"DejaVu Sans\" font-size=\"14\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << WIDTH / 2 << "\" y=\"30\" text-anchor=\"middle\" font-size=\"18\">"
        << "Simulated games by station: completion rate and mean game time</text>\n";
    // Grid and the two axes' scales: five steps each.
    for (int i = 0; i <= 5; ++i) {
        // Runs from the top down, so i = 0 carries 100 % and the full time, i = 5 zero on both
        // scales.
        const double y = TOP + plotH * i / 5;
        out << "<line x1=\"" << LEFT << "\" x2=\"" << LEFT + plotW << "\" y1=\"" << y << "\" y2=\"" << y
            << "\" stroke=\"#dddddd\"/>\n"
            << "<text x=\"" << LEFT - 8 << "\" y=\"" << y + 5 << "\" text-anchor=\"end\" fill=\""
            << RATE_COLOUR << "\">" << 100 - 20 * i << " %</text>\n"
            << "<text x=\"" << LEFT + plotW + 8 << "\" y=\"" << y + 5 << "\" fill=\"" << TIME_COLOUR << "\">"
            << std::lround(timeTop * (5 - i) / 5) << " s</text>\n";
    }
    for (const StationFigures& f : curve)
        if (f.station == first || f.station % 5 == 0)
            out << "<text x=\"" << x(f.station) << "\" y=\"" << TOP + plotH + 20
                << "\" text-anchor=\"middle\">" << f.station << "</text>\n";
    out << "<text x=\"" << LEFT + plotW / 2 << "\" y=\"" << HEIGHT - 15
        << "\" text-anchor=\"middle\">station</text>\n"
        << "<rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\"" << plotW << "\" height=\"" << plotH
        << "\" fill=\"none\" stroke=\"#888888\"/>\n";
    // Each series is named above the plot, on the side of its axis.
    const auto series = [&](const char* colour, const char* label, const char* side, auto y) {
        // The line goes out before its dots, since SVG paints later elements over earlier ones.
        out << "<polyline fill=\"none\" stroke-width=\"2.5\" stroke=\"" << colour << "\" points=\"";
        for (const StationFigures& f : curve)
            out << Num(x(f.station)) << ',' << Num(y(f)) << ' ';
        out << "\"/>\n";
        for (const StationFigures& f : curve)
            out << "<circle r=\"3.5\" fill=\"" << colour << "\" cx=\"" << Num(x(f.station)) << "\" cy=\""
                << Num(y(f)) << "\"/>\n";
        // The side doubles as the SVG text-anchor: "start" grows right from the left edge, "end"
        // grows left from the right edge.
        const bool left = std::string(side) == "start";
        out << "<text x=\"" << (left ? LEFT : LEFT + plotW) << "\" y=\"" << TOP - 8 << "\" text-anchor=\""
            << side << "\" fill=\"" << colour << "\">" << label << "</text>\n";
    };
    series(RATE_COLOUR, "completion rate", "start",
           [&](const StationFigures& f) { return yRate(f.CompletionRate()); });
    series(TIME_COLOUR, "mean game time", "end",
           [&](const StationFigures& f) { return yTime(f.meanGameTimeSec); });
    out << "</svg>\n";
}

} // namespace balance
