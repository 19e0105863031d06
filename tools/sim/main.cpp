// zarnelo-sim: plays many games on the table's model alone, on every core, and tells how the
// stations play.
//
//   zarnelo-sim [--games N] [--station N | --stations A-B] [--players 1|2|1,2] [--random P]
//               [--seed S] [--threads T] [--max-game-sec S] [--csv FILE] [--failures DIR]
//               [--assets DIR] [--record FILE] [--dump-state FILE]
//
// Game i (0-based) plays station A + i mod (B - A + 1), with the player counts taken in turn for
// each round of the stations, from seed S + i: the same games whatever the number of threads. A
// game still running after --max-game-sec of game time (default an hour) ends unfinished.
// It prints a line a station and then "N games, C completed, F invariant failures"; the exit code
// is 1 when any game broke the rules. A broken game leaves its seed and a recording that
// `zarnelo --replay` plays to the same failure in DIR (default: the current folder) as
// sim-failure-<seed>.txt. --record and --dump-state are for a single game (--games 1): its
// recording and the table's state at its end, as `zarnelo --replay FILE --dump-state OUT` writes
// it less the lines of the pieces' places on the screen.

#include "sim/Simulation.h"

#include "engine/input/InputRecording.h"
#include "flow/StationList.h"
#include "table/model/MoveText.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Options {
    int games = 1;
    int firstStation = 1, lastStation = 0; // 0: the list's last
    std::vector<int> players{1};
    double randomShare = 0;
    uint64_t seed = 1;
    int threads = 0; // 0: every core
    float maxGameSec = sim::PlayOptions{}.maxGameSec;
    std::string csv, failures = ".", assets = ZARNELO_ASSETS_DIR, record, dumpState;
};

struct Game {
    int station = 0, players = 1;
    uint64_t seed = 0;
    sim::GameResult result;
};

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "zarnelo-sim: %s\nusage: zarnelo-sim [--games N] [--station N | --stations A-B] "
                 "[--players 1|2|1,2] [--random P] [--seed S] [--threads T] [--max-game-sec S] [--csv FILE] "
                 "[--failures DIR] [--assets DIR] [--record FILE] [--dump-state FILE]\n",
                 why.c_str());
    return 2;
}

// The options, or the reason they are wrong.
bool Parse(int argc, char** argv, Options& o, std::string& why) {
    std::map<std::string, std::string> args;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) return why = std::string(argv[i]) + " takes a value", false;
        args[argv[i]] = argv[i + 1];
    }
    try {
        for (const auto& [name, value] : args) {
            if (name == "--games") {
                o.games = std::stoi(value);
            } else if (name == "--station") {
                o.firstStation = o.lastStation = std::stoi(value);
            } else if (name == "--stations") {
                const size_t dash = value.find('-');
                if (dash == std::string::npos) return why = "--stations takes A-B", false;
                o.firstStation = std::stoi(value.substr(0, dash));
                o.lastStation = std::stoi(value.substr(dash + 1));
            } else if (name == "--players") {
                if (value != "1" && value != "2" && value != "1,2")
                    return why = "--players takes 1, 2 or 1,2", false;
                o.players = value == "1,2" ? std::vector<int>{1, 2} : std::vector<int>{std::stoi(value)};
            } else if (name == "--random") {
                o.randomShare = std::stod(value);
            } else if (name == "--seed") {
                o.seed = std::stoull(value);
            } else if (name == "--threads") {
                o.threads = std::stoi(value);
            } else if (name == "--max-game-sec") {
                o.maxGameSec = std::stof(value);
            } else if (name == "--csv") {
                o.csv = value;
            } else if (name == "--failures") {
                o.failures = value;
            } else if (name == "--assets") {
                o.assets = value;
            } else if (name == "--record") {
                o.record = value;
            } else if (name == "--dump-state") {
                o.dumpState = value;
            } else {
                return why = "unknown option " + name, false;
            }
        }
    } catch (const std::exception&) {
        return why = "a number is wrong", false;
    }
    if (o.games < 1) return why = "--games takes 1 or more", false;
    if (o.randomShare < 0 || o.randomShare > 1) return why = "--random takes 0..1", false;
    if (o.threads < 0) return why = "--threads takes 0 (every core) or more", false;
    if (!(o.maxGameSec > 0)) return why = "--max-game-sec takes seconds above 0", false;
    if ((!o.record.empty() || !o.dumpState.empty()) && o.games != 1)
        return why = "--record and --dump-state are for one game (--games 1)", false;
    return true;
}

// What `zarnelo --replay` plays: the game's seed and options, and every frame it played with the
// moves put in it.
bool WriteRecording(const std::string& file, const Game& game) {
    engine::InputRecorder recorder;
    if (!recorder.Open(file, game.seed,
                       {{"--lang", "en"},
                        {"--station", std::to_string(game.station)},
                        {"--players", std::to_string(game.players)},
                        {"--explained", ""}}))
        return false;
    auto move = game.result.moves.begin();
    for (int64_t frame = 0; frame < game.result.frames; ++frame) {
        engine::RecordedFrame recorded{sim::FRAME_SECONDS, {sim::SCREEN_WIDTH, sim::SCREEN_HEIGHT}, {}};
        for (; move != game.result.moves.end() && move->frame == frame; ++move)
            recorded.input.script.push_back(table::MoveText(move->move));
        recorder.Write(recorded);
    }
    return recorder.Close();
}

// The game's own state dump, as the real game writes it without its view lines.
bool WriteState(const std::string& file, const Game& game) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "table-state 2\nstation " << game.station << '\n' << game.result.model.ToText();
    out.close();
    return !out.fail();
}

bool WriteCsv(const std::string& file, const std::vector<Game>& games) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "game,station,players,seed,completed,game_over,puts,refused_puts,score,lives_lost,game_time_sec,"
           "frames,"
           "failure\n";
    for (size_t i = 0; i < games.size(); ++i) {
        const Game& g = games[i];
        const sim::GameResult& r = g.result;
        std::string failure = r.failure;
        std::replace(failure.begin(), failure.end(), '"', '\'');
        out << i << ',' << g.station << ',' << g.players << ',' << g.seed << ',' << r.completed << ','
            << r.gameOver << ',' << r.puts << ',' << r.refusedPuts << ',' << r.score << ',' << r.livesLost
            << ',' << r.gameTimeSec << ',' << r.frames << ",\"" << failure << "\"\n";
    }
    out.close();
    return !out.fail();
}

void PrintStations(const std::vector<Game>& games) {
    struct Sums {
        int games = 0, completed = 0;
        double puts = 0, score = 0, livesLost = 0, gameTime = 0;
    };
    std::map<int, Sums> byStation;
    for (const Game& g : games) {
        Sums& s = byStation[g.station];
        ++s.games;
        s.completed += g.result.completed;
        s.puts += g.result.puts;
        s.score += g.result.score;
        s.livesLost += g.result.livesLost;
        s.gameTime += static_cast<double>(g.result.gameTimeSec);
    }
    for (const auto& [station, s] : byStation) {
        const double n = s.games;
        std::printf("station %2d: %4d games, %5.1f %% completed, %6.1f puts, %7.0f points, %4.2f lives lost, "
                    "%6.1f s\n",
                    station, s.games, 100.0 * s.completed / n, s.puts / n, s.score / n, s.livesLost / n,
                    s.gameTime / n);
    }
}

int Run(const Options& o) {
    const std::vector<pieces::StationParameters> stations = flow::LoadStationList(o.assets + "/stations.xml");
    const int last = o.lastStation == 0 ? static_cast<int>(stations.size()) : o.lastStation;
    if (o.firstStation < 1 || last > static_cast<int>(stations.size()) || o.firstStation > last)
        return Usage("the stations run 1-" + std::to_string(stations.size()));
    const int stationCount = last - o.firstStation + 1;

    std::vector<Game> games(static_cast<size_t>(o.games));
    for (size_t i = 0; i < games.size(); ++i) {
        const int n = static_cast<int>(i);
        games[i].station = o.firstStation + n % stationCount;
        games[i].players = o.players[static_cast<size_t>(n / stationCount) % o.players.size()];
        games[i].seed = o.seed + i;
    }
    sim::PlayOptions play;
    play.keepMoves = !o.record.empty();
    play.maxGameSec = o.maxGameSec;
    // Every game has its own model and seed.
    sim::RunJobs(games.size(), o.threads, [&](size_t i) {
        Game& g = games[i];
        g.result = sim::PlayGame(stations[static_cast<size_t>(g.station - 1)], g.players, g.seed,
                                 o.randomShare, play);
    });

    bool written = true;
    if (!o.csv.empty()) written = WriteCsv(o.csv, games) && written;
    if (!o.record.empty()) written = WriteRecording(o.record, games.front()) && written;
    if (!o.dumpState.empty()) written = WriteState(o.dumpState, games.front()) && written;
    PrintStations(games);
    int completed = 0, failures = 0;
    for (const Game& g : games) {
        completed += g.result.completed;
        if (g.result.failure.empty()) continue;
        ++failures;
        // Played again with its moves kept, for a recording of the same failure.
        Game again = g;
        sim::PlayOptions keeping = play;
        keeping.keepMoves = true;
        again.result = sim::PlayGame(stations[static_cast<size_t>(g.station - 1)], g.players, g.seed,
                                     o.randomShare, keeping);
        const std::string file = o.failures + "/sim-failure-" + std::to_string(g.seed) + ".txt";
        written = WriteRecording(file, again) && written;
        std::fprintf(stderr, "station %d, %d players, seed %llu: %s (replay: zarnelo --replay %s)\n",
                     g.station, g.players, static_cast<unsigned long long>(g.seed), g.result.failure.c_str(),
                     file.c_str());
    }
    std::printf("%d games, %d completed, %d invariant failures\n", o.games, completed, failures);
    if (!written) std::fprintf(stderr, "zarnelo-sim: a file could not be written\n");
    return failures == 0 && written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string why;
    if (!Parse(argc, argv, options, why)) return Usage(why);
    try {
        return Run(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zarnelo-sim: %s\n", failure.what());
        return 1;
    }
}
