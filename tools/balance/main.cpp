// zarnelo-balance: the difficulty curve. Plays many games of each station on the table's model
// (the simulator's PlayGame, the autoplayer's strategy, no random moves) and writes a row a
// station: completion rate, mean puts, score, game time and lives lost, and the star points the
// completions' scores suggest.
//
//   zarnelo-balance [--stations A-B] [--games N] [--players 1|2] [--random P] [--seed S]
//                   [--threads N] [--stations-file FILE] [--csv FILE] [--svg FILE]
//
// Game g of a station plays from seed S + g. tools/balance/balance.sh remakes docs/balance.csv
// and docs/balance.png with it.

#include "Curve.h"

#include "flow/StationList.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "zarnelo-balance: %s\nusage: zarnelo-balance [--stations A-B] [--games N] [--players 1|2] "
                 "[--random P] [--seed S] [--threads N] [--stations-file FILE] [--csv FILE] [--svg FILE]\n",
                 why.c_str());
    return 2;
}

template <typename Write> bool WriteFile(const std::string& path, Write write) {
    if (path.empty()) return true;
    std::ofstream out(path);
    write(out);
    if (out) return true;
    std::fprintf(stderr, "zarnelo-balance: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args{{"--stations", "1-45"},
                                            {"--games", "200"},
                                            {"--players", "1"},
                                            {"--random", "0"},
                                            {"--seed", "1"},
                                            {"--threads", "6"},
                                            {"--stations-file", ZARNELO_STATIONS_FILE},
                                            {"--csv", ""},
                                            {"--svg", ""}};
    for (int i = 1; i < argc; i += 2) {
        if (!args.contains(argv[i])) return Usage(std::string("unknown option ") + argv[i]);
        if (i + 1 >= argc) return Usage(std::string(argv[i]) + " needs a value");
        args[argv[i]] = argv[i + 1];
    }
    int first = 0, last = 0, games = 0, players = 0, threads = 0;
    double randomShare = 0;
    unsigned long long seed = 0;
    try {
        const std::string& range = args["--stations"];
        const size_t dash = range.find('-');
        first = std::stoi(range.substr(0, dash));
        last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1));
        games = std::stoi(args["--games"]);
        players = std::stoi(args["--players"]);
        randomShare = std::stod(args["--random"]);
        seed = std::stoull(args["--seed"]);
        threads = std::stoi(args["--threads"]);
    } catch (const std::exception&) {
        return Usage("a number is not a number");
    }
    const std::vector<pieces::StationParameters> stations = flow::LoadStationList(args["--stations-file"]);
    if (first < 1 || last < first || last > static_cast<int>(stations.size()))
        return Usage("no such stations: " + args["--stations"]);
    if (games < 1 || (players != 1 && players != 2) || threads < 1 || randomShare < 0 || randomShare > 1)
        return Usage("games, players, threads or random share out of range");

    // Every game of every station is a job of its own, so the threads stay busy to the end.
    const int stationCount = last - first + 1;
    std::vector<sim::GameResult> results(static_cast<size_t>(stationCount * games));
    sim::RunJobs(results.size(), threads, [&](size_t job) {
        const auto station = static_cast<size_t>(first - 1) + job / static_cast<size_t>(games);
        const uint64_t gameSeed = seed + job % static_cast<size_t>(games);
        results[job] = sim::PlayGame(stations[station], players, gameSeed, randomShare);
        results[job].model = {}; // the final tables are not needed: memory for 9,000 games
    });

    std::vector<balance::StationFigures> curve;
    int failures = 0;
    for (int s = 0; s < stationCount; ++s) {
        const std::span<const sim::GameResult> played(results.data() + static_cast<size_t>(s * games),
                                                      static_cast<size_t>(games));
        for (int g = 0; g < games; ++g)
            if (!played[static_cast<size_t>(g)].failure.empty()) {
                ++failures;
                std::fprintf(stderr, "station %d seed %llu: %s\n", first + s, seed + static_cast<unsigned>(g),
                             played[static_cast<size_t>(g)].failure.c_str());
            }
        const balance::StationFigures& f = curve.emplace_back(balance::Summarize(first + s, played));
        std::printf("station %2d: %5.1f %% completed, %5.1f puts, score %7.0f, %6.1f s, %.2f lives lost, "
                    "stars %d / %d\n",
                    f.station, 100 * f.CompletionRate(), f.meanPuts, f.meanScore, f.meanGameTimeSec,
                    f.meanLivesLost, f.twoStarScore, f.threeStarScore);
    }
    if (!WriteFile(args["--csv"], [&](std::ostream& out) { balance::WriteCsv(out, curve); }) ||
        !WriteFile(args["--svg"], [&](std::ostream& out) { balance::WritePlotSvg(out, curve); }))
        return 1;
    return failures == 0 ? 0 : 1;
}
