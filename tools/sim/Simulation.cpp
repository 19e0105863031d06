#include "sim/Simulation.h"

#include "common/Pcg32.h"
#include "controls/InputHandler.h"
#include "strategy/Board.h"
#include "table/model/TableInvariants.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

namespace sim {

namespace {

using common::Cell;
using table::TableModel;

// The players' own generator is the game seed's, apart from the model's: their choices never
// move what the model deals.
constexpr uint64_t PLAYER_SEED_SALT = 0x9e3779b97f4a7c15ull;
// The autoplayer's margin over the input's wait before it clicks (tools/autoplay).
constexpr double PUT_MARGIN_SEC = 0.1;
// A player whose put was refused looks again this much later; one who found nowhere to put looks
// again once the table has changed.
constexpr double LOOK_AGAIN_SEC = 0.5;

class Game : private TableModel::StepEvents {
public:
    Game(const pieces::StationParameters& station_, int players_, uint64_t seed, double randomShare_,
         const PlayOptions& options_)
        : station(station_), players(players_), randomShare(randomShare_), options(options_),
          random(seed ^ PLAYER_SEED_SALT) {
        result.model.Reset(options.width, options.height, true);
        result.model.SeedRandom(seed);
    }

    GameResult Play() {
        try {
            Start();
            while (!result.model.IsGameOver() && result.failure.empty() &&
                   result.model.PlayTimeSec() < options.maxGameSec)
                PlayFrame();
        } catch (const std::exception& error) {
            Fail(error.what());
        }
        TableModel& model = result.model;
        result.completed = model.IsCompleted();
        result.gameOver = model.Lives() <= 0;
        result.score = model.Score();
        result.gameTimeSec = model.PlayTimeSec();
        return std::move(result);
    }

private:
    // As the play screen starts the station: station 1's tutorial is over at once, as on a
    // table without one.
    void Start() {
        TableModel& model = result.model;
        const bool tutorial = station.ID == 1;
        TableModel::StationStart start;
        model.StartStation(station, tutorial, players, start);
        if (tutorial) {
            model.Reset(options.width, options.height, false);
            model.StartAfterTutorial(station);
        }
        for (double& birth : births)
            birth = 0;
        Check("the start");
    }

    void PlayFrame() {
        const double now = static_cast<double>(result.frames) * FRAME_SECONDS;
        for (int i = 0; i < players; ++i) {
            const int player = (nextPlayer + i) % players;
            if (TryPut(player, now)) {
                nextPlayer = (player + 1) % players;
                break; // one put a frame: each is a gesture of its own
            }
        }
        // The frame whose put ends the game still steps, as the play screen's does.
        if (result.failure.empty()) {
            result.model.Step(FRAME_SECONDS, true, *this);
            Check("a step");
        }
        ++result.frames;
    }

    // The player's put now, when the piece is old enough and has somewhere to go.
    bool TryPut(int player, double now) {
        TableModel& model = result.model;
        const pieces::PipeAssembly* piece = model.PieceOf(player);
        if (!piece || now <= births[player] + controls::InputHandler::MIN_WAIT_SEC_TO_PUT + PUT_MARGIN_SEC ||
            now < lookAgainAt[player])
            return false;
        const bool atRandom = static_cast<double>(random.Next()) < randomShare * 4294967296.0;
        if (!atRandom && nowhereOnTable[player] == tableVersion) return false;
        const std::optional<TableModel::Move> move =
            atRandom ? RandomMove(player, *piece) : ChosenMove(player, *piece);
        if (!move) {
            nowhereOnTable[player] = tableVersion;
            return false;
        }
        const TableModel::PutOutcome outcome = model.Play(*move, FRAME_SECONDS);
        if (options.keepMoves) result.moves.push_back({result.frames, *move});
        if (outcome.result == table::PutResults::Failed) {
            ++result.refusedPuts;
            lookAgainAt[player] = now + LOOK_AGAIN_SEC;
        } else {
            ++result.puts;
            TableChanged();
            if (model.PieceOf(player)) births[player] = now; // dealt, or lifted by the recycler
        }
        Check("a put");
        return true;
    }

    std::optional<TableModel::Move> ChosenMove(int player, const pieces::PipeAssembly& piece) {
        const strategy::Board board(result.model);
        std::optional<Cell> target;
        if (piece.IsRazor()) target = board.BestRazorTarget();
        if (piece.IsRecycler()) target = board.BestRecyclerTarget();
        if (piece.IsBomb()) {
            piece.GetShadowCells(scratchCells);
            target = board.BestBombTarget(scratchCells);
        }
        if (piece.IsRazor() || piece.IsRecycler() || piece.IsBomb())
            return target ? std::optional<TableModel::Move>({player, 0, *target}) : std::nullopt;
        piece.GetTurnedCells(scratchPieceCells);
        const std::optional<strategy::Move> best = board.BestPut(scratchPieceCells, piece.IsRotatable());
        if (!best) return std::nullopt;
        return TableModel::Move{player, (piece.Turn + best->quarters) % 4, best->anchor};
    }

    // Any turn over any cell inside the table; the rules may refuse it.
    std::optional<TableModel::Move> RandomMove(int player, const pieces::PipeAssembly& piece) {
        const TableModel& model = result.model;
        const int turn = piece.IsRotatable() ? static_cast<int>(random.NextBelow(4)) : piece.Turn;
        const Cell anchor{static_cast<int>(random.NextBelow(static_cast<uint32_t>(model.Width()))),
                          static_cast<int>(random.NextBelow(static_cast<uint32_t>(model.Height())))};
        return TableModel::Move{player, turn, anchor};
    }

    void Check(const char* after) {
        if (!result.failure.empty()) return;
        const std::vector<std::string> broken = table::CheckInvariants(result.model);
        if (broken.empty()) return;
        std::string text = std::string("after ") + after + " at frame " + std::to_string(result.frames) + ":";
        for (const std::string& b : broken)
            text += " " + b + ";";
        Fail(text);
    }

    void Fail(const std::string& text) {
        if (result.failure.empty()) result.failure = text;
    }

    // ---- What a step did ----------------------------------------------------------------------------
    void WaterPoured(const TableModel::Flow&, std::span<const TableModel::WaterChange>) override {}
    void FlowEnded(const TableModel::FlowEnd& end) override {
        TableChanged();
        if (end.dealt) births[end.flow.PlayerIndex] = Now();
    }
    void TimeStepped(TableModel::TimeUpOutcomes outcome) override {
        if (outcome == TableModel::TimeUpOutcomes::Nothing) return;
        ++result.livesLost;
        TableChanged(); // and every piece
        for (double& birth : births)
            birth = Now();
    }
    void CoinCollected(Cell, const TableModel::CollectedCoin& coin) override {
        if (coin.revealed) TableChanged();
    }
    // What the strategy reads (the pipes, their locks, the floor and the picture's place) or the
    // pieces in hand changed.
    void TableChanged() { ++tableVersion; }
    double Now() const { return static_cast<double>(result.frames) * FRAME_SECONDS; }

    const pieces::StationParameters& station;
    const int players;
    const double randomShare;
    const PlayOptions options;
    common::Pcg32 random;
    GameResult result;
    double births[TableModel::MAX_PLAYERS] = {};      // game seconds: when each piece in hand came
    double lookAgainAt[TableModel::MAX_PLAYERS] = {}; // game seconds
    int64_t tableVersion = 0;
    int64_t nowhereOnTable[TableModel::MAX_PLAYERS] = {-1, -1}; // the version where the piece fit nowhere
    int nextPlayer = 0;
    std::vector<Cell> scratchCells;
    std::vector<TableModel::PieceCell> scratchPieceCells;
};

} // namespace

GameResult PlayGame(const pieces::StationParameters& station, int players, uint64_t seed, double randomShare,
                    const PlayOptions& options) {
    return Game(station, players, seed, randomShare, options).Play();
}

void RunJobs(size_t count, int threads, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < count; i = next++)
            job(i);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threadCount = std::min(count, static_cast<size_t>(threads > 0 ? unsigned(threads) : cores));
    std::vector<std::thread> workers;
    for (size_t t = 0; t < threadCount; ++t)
        workers.emplace_back(work);
    for (std::thread& w : workers)
        w.join();
}

} // namespace sim
