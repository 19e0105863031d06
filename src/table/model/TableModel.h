#pragma once
// TableModel: the table's cells and the rules that read them, as plain data. No node, no picture,
// no sound: the view (TableUI) forwards every change of a cell here and draws what the model says,
// and a simulator or a preview plays on a copy. Copies are deep and cheap (a few arrays of one
// byte a cell); a copy shares nothing with its original.
//
//   Cells        each cell's kind (an empty cell holds PipeTypes::None) and its lock (a running
//                flow holds it)
//   Picture      the floor tiles, the hidden picture's place and pieces, the floor's points and
//                the completion (TableModelPicture.cpp)
//   Game         lives, score, puts and play time
//   Time bar     the seconds left until a life goes, drained and charged by game time
//                (TableModelTime.cpp)
//   Random       the generator every random choice of the rules draws from
//   Bonuses      the cell bonus queue, the bonus on the table with its marks, the coins
//                (TableModelBonus.cpp); the bricks scattered at the start (TableModelBricks.cpp)
//   Flows        the water running through found paths, stepped by game time, and each cell's
//                water (TableModelFlows.cpp)
//   Step         a flow's end, the coins under a put heard one by one, and the whole step of game
//                time that runs them with the water and the time bar (TableModelStep.cpp)
//   Putting      whether a cell of a piece may go on a cell of the table
//   Paths        the chain or cycle of connected pipes through a cell; the cell beyond an open end
//   Pieces       each player's piece in hand, the pool they are dealt from, and the put
//                operations that lay them (TableModelPieces.cpp)
//   Station      a station's game started, after its tutorial too, and the shop's purchase
//                (TableModelGame.cpp)
//   Statistics   how full and how blocked the table is (TableModelStatistics.cpp)
//   Text         the whole state as text and back (TableModelText.cpp)
//
// Two neighbouring pipes connect when each opens towards the other; since every pipe has two
// openings, connected pipes form simple chains and cycles.

#include "common/Cell.h"
#include "common/FunctionFloat.h"
#include "common/Pcg32.h"
#include "pieces/PipeAssembly.h"
#include "pieces/PipeAssemblyPools.h"
#include "pieces/PipeTypes.h"
#include "pieces/StationParameters.h"
#include "table/CellArray.h"
#include "table/TableTypes.h"
#include "table/model/CellBonus.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace table {

class TableModel {
    friend struct TableTestAccess; // tests end a game as completed without playing it

public:
    // ---- Cells -----------------------------------------------------------------------------------
    // An empty table of width x height cells, with a game's first lives, no score and no play
    // time. Between games of the same size the arrays are emptied in place (resize false), so a
    // new game allocates nothing.
    void Reset(int width, int height, bool resize);
    // The put counter, the floor's points and the completion back to a new game's. Apart from
    // Reset: the tutorial's end clears the table for the game, and its puts count on.
    void StartGame();
    int Width() const { return width; }
    int Height() const { return height; }
    bool IsWithinTable(common::Cell cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
    }
    // PipeTypes::None for an empty cell.
    pieces::PipeTypes PipeAt(common::Cell cell) const { return pipes[cell]; }
    bool HasPipe(common::Cell cell) const { return pipes[cell] != pieces::PipeTypes::None; }
    bool IsLocked(common::Cell cell) const { return locks[cell]; }
    // Whether any of the cells belongs to a running flow. A pipe must never belong to two flows,
    // nor leave the table under its water: the razor and the recycler refuse such a path.
    bool IsAnyLocked(std::span<const common::Cell> cells) const;

    // The kind lies on the cell from now on (over whatever lay there), without water.
    void SetPipe(common::Cell cell, pieces::PipeTypes kind) {
        pipes[cell] = kind;
        water[cell] = 0;
    }
    // The cell is empty, dry and free again.
    void RemovePipe(common::Cell cell);

    // Inside the table and nothing on it.
    bool IsCellSuitableForBrick(common::Cell cell) const { return IsWithinTable(cell) && !HasPipe(cell); }
    // Inside the table and no brick on it: a bonus mark may lie under a pipe, never on a brick.
    bool IsCellSuitableForBonus(common::Cell cell) const {
        return IsWithinTable(cell) && pipes[cell] != pieces::PipeTypes::Brick;
    }

    // ---- Floor and picture (TableModelPicture.cpp) -----------------------------------------------
    // A gray floor tile covers every cell at the start; a loop falling off the picture kicks the
    // tiles under it away. The picture's pieces lie in its rectangle from the moment it is
    // revealed (the view shows them one by one as they appear).
    bool HasFloor(common::Cell cell) const { return floors[cell]; }
    void CoverWithFloor() { floors.Fill(true); }
    bool HasPicture(common::Cell cell) const { return pictures[cell]; }
    void ClearPicture() { pictures.Fill(false); }
    const std::optional<CellRect>& RevealedPictureLocation() const { return revealedPictureLocation; }
    // The picture's place forgotten, its pieces gone, the floor back over every cell.
    void HidePicture();
    // Chooses where a picture of `size` cells goes: shrunk by a cell each way until it fits
    // ("ERROR-5406" when nothing does), in the centre or at random.
    // A planned place is revealed instead, and the plan is spent.
    CellRect RevealPictureLocation(common::Cell size, PictureLocationModes mode) {
        return RevealPictureLocation(plannedPictureLocation ? *plannedPictureLocation
                                                            : ChoosePictureLocation(size, mode));
    }
    CellRect ChoosePictureLocation(common::Cell size, PictureLocationModes mode);
    CellRect RevealPictureLocation(CellRect chosen);
    // The same choice at random, drawn now and kept for later: a station with coins shows where its
    // picture will lie from the start, and the coins reveal it there when they go.
    CellRect PlanPictureLocation(common::Cell size) {
        return *(plannedPictureLocation = ChoosePictureLocation(size, PictureLocationModes::Random));
    }
    const std::optional<CellRect>& PlannedPictureLocation() const { return plannedPictureLocation; }
    void ForgetPictureLocationPlan() { plannedPictureLocation.reset(); }
    // Takes the cell's floor tile off; its points (100, 110, 120, ... a game), 0 without a tile.
    int32_t KickFloor(common::Cell cell);

    bool IsCompleted() const { return completed; }
    // The station is completed once no floor tile and no pipe is left on the revealed picture:
    // true for the check that completes it, once a game.
    bool CheckIfPictureCompleted();
    // No floor tile is left on the revealed picture, but pipes are: only they keep it from
    // being completed.
    bool ArePipesAloneBlockingPicture() const;

    // ---- Game ------------------------------------------------------------------------------------
    static constexpr int32_t START_LIVES = 3;
    int32_t Lives() const { return lives; }
    void SetLives(int32_t value) { lives = value; }
    int32_t Score() const { return score; }
    // Points won or spent; the score never goes below zero (a lightning's cost stops there).
    void AddScore(int32_t points) { score = std::max(0, score + points); }
    // The shop sells only for points the player has.
    bool CanBuy(int32_t price) const { return score >= price; }
    // Coins collected under one put are worth 100, 200, 300, ... points; the next put starts
    // the row again.
    static constexpr int32_t COIN_POINTS = 100;
    void StartCoinRow() { coinScoreMultiplier = 1; }

    // How many players share the table (1 or 2): each is dealt a piece at the start and after a
    // lost life, and with two each refill after a put is half a bar.
    int PlayerCount() const { return players; }
    void SetPlayerCount(int count);

    // Accepted puts so far: -1 before the game's first count at its start.
    int32_t PutCounter() const { return putCounter; }
    void CountPut() { ++putCounter; }
    // Every tenth put (every twentieth with two players) the view looks for pipes that alone
    // keep the picture from being completed.
    bool IsBlockingCheckDue(int playerCount) const { return putCounter % (playerCount == 1 ? 10 : 20) == 0; }
    float PlayTimeSec() const { return playTimeSec; }
    void AddPlayTime(float seconds) { playTimeSec += seconds; }

    // ---- Time bar (TableModelTime.cpp) -------------------------------------------------------------
    // The bar holds the seconds left of a full bar of the station's time. It drains a second a
    // second of game time; while water runs it charges instead (empty to full in CHARGE_UP_SEC),
    // and it goes on charging after a short flow has ended until it is full.
    static constexpr float CHARGE_UP_SEC = 3;
    // A new game's bar of maxTimeLeftSec: full, or empty (the tutorial's, which never drains).
    void StartTime(float maxTimeLeftSec, bool empty);
    float TimeLeftSec() const { return timeLeftSec; }
    float MaxTimeLeftSec() const { return maxTimeLeftSec; }
    bool IsTimeChargingUp() const { return isTimeChargingUp; }
    // A whole bar, or one player's share of it: with two players each refill is half a bar (a put
    // without a loop, a special piece, a purchase).
    void RefillTime(bool full, int playerCount);
    // The bar ran empty: a life goes, the bar is full again and every player is dealt a new piece
    // in place of the one held, or with the last life the game is over and the pieces go. Nothing happens on
    // a completed table (it may be resumed and its bar run out) or a game already over.
    enum class TimeUpOutcomes { Nothing, LifeLost, GameOver };
    TimeUpOutcomes TimeIsUp();
    // `seconds` of game time: the bar drains, or charges while a flow runs; a bar that runs empty
    // in the step is TimeIsUp's.
    TimeUpOutcomes StepTime(float seconds);

    // ---- Random ----------------------------------------------------------------------------------
    // The pieces dealt, the bricks scattered, the bonus marks and the picture's place all draw from
    // the model's own generator: a copy deals what the original would, and nothing else the game
    // draws (effects, sounds, the shop) moves it. A new game does not restart it.
    void SeedRandom(std::uint64_t seed) { random = common::Pcg32(seed); }
    common::Pcg32& Random() { return random; }

    // ---- Cell bonuses and coins (TableModelBonus.cpp) ---------------------------------------------
    // A new game's queue: the station's coins first (when it has some), then the schedule of its
    // level; no bonus on the table. False for a level the game does not know (the coins alone).
    bool InitCellBonusQueue(int32_t coinCount, pieces::CellBonusQueues level);
    // The bonuses still waiting, the next one first.
    const std::vector<CellBonusMeta>& CellBonusQueue() const { return cellBonusQueue; }
    // The bonus on the table, or null.
    const CellBonus* CurrentCellBonus() const { return cellBonus ? &*cellBonus : nullptr; }
    // What the bookkeeping after a put did to the bonuses.
    struct CellBonusNews {
        bool born = false;      // a bonus came onto the table
        bool expired = false;   // the bonus on the table went, its puts used up
        bool coinsGone = false; // the coins went without being collected, or were born without a mark
        bool revealed = false;  // the coins going revealed the planned picture's place
    };
    // After every accepted put: counts down the first bonus in the queue until it is born, then
    // ages the bonus on the table until it goes. Coins going reveal the planned picture's place.
    CellBonusNews RefreshCellBonusAfterPut();
    // A bonus of the meta's kind, count and age comes onto the table at once, its marks on cells
    // chosen with the model's generator so that a loop round them is about four cells a mark
    // long; a table with fewer cells that may hold a mark gets one on each of them. A table of
    // bricks leaves no cell to mark: a bonus without marks would count as covered by every loop,
    // so none comes (false). "ERROR-1083" for a count below one.
    bool BearCellBonus(const CellBonusMeta& meta);
    // The bonus on the table goes, marks and all.
    void DestroyCurrentCellBonus() { cellBonus.reset(); }
    // Sorts the marks into those the path's cells cover and those it misses (kept until the next
    // path or the flow's end); the multiplier of the path's score: the bonus's once every mark is
    // covered, else 1.
    int32_t CoverCellBonus(std::span<const common::Cell> path);
    // A flow ended: a bonus whose marks its path covered (as the last path examined left them) is
    // taken, a life bonus with its life; the kind taken. Otherwise the marks count as uncovered again.
    std::optional<CellBonusTypes> TakeCoveredCellBonus();
    bool IsCoinOn(common::Cell cell) const {
        return cellBonus && cellBonus->Type == CellBonusTypes::Coin && cellBonus->ContainsCell(cell);
    }
    // The coin on the cell is collected: the next points of the row go to the score, and the last
    // coin takes the bonus off the table. None when no coin lies there (a delayed collection may
    // find the coins gone).
    struct CollectedCoin {
        int32_t points = 0;
        bool wasLast = false;
        bool revealed = false; // the last coin revealed the planned picture's place
    };
    std::optional<CollectedCoin> CollectCoin(common::Cell cell);

    // ---- Bricks (TableModelBricks.cpp) -------------------------------------------------------------
    // Scatters brickCount bricks over the table (BrickGenerator) with the model's generator: the
    // cells they went on, in order. Fewer when the table runs out of free cells.
    void PlaceBricks(int brickCount, std::vector<common::Cell>& placed);
    // A brick on the cell, which must be inside the table and empty ("ERROR-4087").
    void PlaceBrick(common::Cell cell);

    // ---- Flows (TableModelFlows.cpp) ---------------------------------------------------------------
    // A flow starts at the pipes just put (or the razor's target) and runs outwards along its path
    // at both ends, faster as more water has run. It holds its cells locked until it ends.
    struct Flow {
        int32_t Id = 0;
        std::vector<common::Cell> Path; // in path order
        int32_t HeadIndex = 0;          // where water runs towards the end of Path
        int32_t TailIndex = 0;          // where water runs towards its start
        bool IsLoop = false;
        int32_t ScoreMultiplier = 1;
        int32_t PlayerIndex = 0;
        // Full-pipe arrivals still expected: the path length + 1 at the start (both ends count
        // the start pipe), 0 when every pipe is full.
        int32_t WaterLeftInt = 0;
        float UsedWater = 0; // pipes of water poured so far, both ends together
        // Where an open path's water comes in at its ends (none at the edge or for a loop).
        std::optional<common::Cell> CellBeforePath, CellAfterPath;

        bool IsFull() const { return WaterLeftInt == 0; }
        // length x length for a loop, length x -10 for an open path, times the multiplier.
        int32_t GetScore() const;
    };
    // One cell's water changed: its place in the flow's path, how full it is now (0..1) and the
    // way the water came in (the cell minus the cell it came from; (0, 0) when from nowhere).
    struct WaterChange {
        int32_t index;
        common::Cell cell;
        float amount;
        common::Cell entry;
    };
    // Filling speed in pipes per second by the water used so far (pipes).
    static const common::FunctionFloat FuncUsedWaterToSpeed;

    // 0..1: how full of water the cell's pipe is.
    float WaterAt(common::Cell cell) const { return water[cell]; }
    void FillWithWater(common::Cell cell) { water[cell] = 1; }
    // The running flows, in start order.
    const std::vector<Flow>& Flows() const { return flows; }
    const Flow* FindFlow(int32_t id) const;
    // A flow on a found path (DiscoverContinuousPipePath), from the path's startIndex; it locks
    // the path's cells. Returns its id.
    int32_t StartFlow(std::vector<common::Cell> path, int startIndex, bool isLoop, int playerIndex,
                      int32_t scoreMultiplier);
    // One step of `seconds` of game time for the flow: both ends pour. Every cell whose water
    // changed is added to `changes`.
    void StepFlow(int32_t id, float seconds, std::vector<WaterChange>& changes);
    // The flow leaves the running ones and its cells are free again; its pipes stay where they
    // are, with their water, until they are taken off.
    Flow EndFlow(int32_t id);

    // ---- Flow ends, coins under a put and the game's step (TableModelStep.cpp) ----------------------
    // A floor tile kicked off from under a falling pipe, and its points.
    struct KickedTile {
        common::Cell cell;
        int32_t points;
    };
    // The pipes on the cells fall off the table: the floor tiles under those over the picture go
    // first, their points to the score in the cells' order, then the cells are emptied and the
    // statistics measured again. The tiles kicked are added to `kicked`.
    void DropPipes(std::span<const common::Cell> cells, std::vector<KickedTile>& kicked);
    // What the end of a full flow did, in this order: the bonus its path covered taken (a life
    // bonus with its life), its score added, its pipes dropped, the picture checked. In a game's
    // step its player, holding no piece, is then dealt the next one (DealIfDealing), unless the
    // end completed the table: that ends the game and takes the pieces from the hands.
    struct FlowEnd {
        Flow flow; // as it ended
        std::optional<CellBonusTypes> bonusTaken;
        int32_t score = 0; // the flow's own points, without the tiles'
        std::vector<KickedTile> kicked;
        bool completed = false;              // this end completed the table
        bool pipesAloneBlockPicture = false; // only pipes are left on the revealed picture
        bool dealt = false; // in a game's step: its player, holding none, was dealt the next piece
    };
    // The flow ends as above. "ERROR-3440" for a flow that is not running, or whose path lost a
    // pipe: it has ended then, and nothing else has changed.
    FlowEnd FinishFlow(int32_t id);

    // Coins collected under one put are heard one by one, COIN_INTERVAL_SEC apart.
    static constexpr float COIN_INTERVAL_SEC = 0.1f;
    // A coin waiting to be collected, and the seconds of game time until it is.
    struct PendingCoin {
        common::Cell cell;
        float waitSec;
    };
    // A pipe went onto the cell: a coin lying there is collected now (returned), or once the
    // coins before it are heard. `unsteppedSec` is game time that has passed before the put but
    // that the next Step still counts (the table steps after its frame's input); 0 when puts come
    // between steps.
    std::optional<CollectedCoin> CollectCoinUnderPut(common::Cell cell, float unsteppedSec);
    // The coins waiting, the next first.
    const std::vector<PendingCoin>& PendingCoins() const { return pendingCoins; }
    // Seconds from the last step until a coin may be collected at once; 0 once it may.
    float CoinWaitSec() const { return coinWaitSec; }

    // What a step did, told as it happens (so that the view draws each change before the next):
    // the water poured by each running flow, each flow that ended, the bar's outcome, each coin
    // collected.
    class StepEvents {
    public:
        virtual void WaterPoured(const Flow& flow, std::span<const WaterChange> changes) = 0;
        virtual void FlowEnded(const FlowEnd& end) = 0;
        virtual void TimeStepped(TimeUpOutcomes outcome) = 0;
        virtual void CoinCollected(common::Cell cell, const CollectedCoin& coin) = 0;
        virtual ~StepEvents() = default;
    };
    // `seconds` of game time: every running flow pours, the newest first, and a flow found full
    // (it filled in a step before) ends; then the time bar moves (unless `withTimeBar` is false:
    // the tutorial's bar stands still), the coins whose wait is over are collected, and the play
    // time grows.
    void Step(float seconds, bool withTimeBar, StepEvents& events);

    // ---- Putting ---------------------------------------------------------------------------------
    // Whether a piece's cell of `kind` may go on the table's cell: inside the table, not under
    // water; on an empty cell anything; on a pipe the razor, the recycler, the bomb and an
    // overwriter; on a brick only the recycler and the bomb.
    bool CheckPutPossible(pieces::PipeTypes kind, bool isOverwriter, common::Cell cell) const;
    // One cell of a piece in the hand: its kind and its cell relative to the piece's axis.
    using PieceCell = pieces::PipeAssemblyCell;
    // A piece held over `anchor` goes down whole or not at all.
    bool CheckPutPossible(std::span<const PieceCell> cells, common::Cell anchor) const;
    // The recycler lifts the whole path through the cell (or its brick) into the hand, unless it
    // reaches a running flow. `path` is the path found (empty for a brick).
    bool CanRecycle(common::Cell cell, std::vector<common::Cell>& path) const;
    // The cells round the bomb at `cell` (the piece's blast offsets) whose pipes or bricks it
    // clears: those not under water.
    void FindBombTargets(common::Cell cell, std::span<const common::Cell> blast,
                         std::vector<common::Cell>& targets) const;
    // The flow that a put starting at `first` starts: on a closed loop of four or more pipes
    // through it, or with `force` (the razor) on any path through a pipe; none when the path
    // reaches a flow still running, or the flow that ends second would find its pipes gone.
    struct FlowStart {
        std::vector<common::Cell> path;
        int startIndex = 0;
        bool isLoop = false;
    };
    bool FindFlowStart(common::Cell first, bool force, FlowStart& start) const;

    // ---- Paths -----------------------------------------------------------------------------------
    // The chain or cycle of connected pipes through startpos, in path order (a loop from
    // startpos; an open path from one end to the other), and whether it is a closed loop of at
    // least four pipes. Empty for an empty cell, a brick or a cell off the table.
    void DiscoverContinuousPipePath(common::Cell startpos, std::vector<common::Cell>& continuousPipePath,
                                    bool& isLoop) const;
    // The first cell inside the table that the cell's pipe opens towards, other than `except`.
    std::optional<common::Cell> GetAnAccessibleCellsFrom(common::Cell cell,
                                                         std::optional<common::Cell> except) const;
    // The cells beyond the two open ends of an open path found above, each inside the table or
    // none (the edge); a lone pipe's are those beyond its two openings.
    struct PathEnds {
        std::optional<common::Cell> before, after;
    };
    PathEnds GetCellsBeyondEnds(std::span<const common::Cell> path) const;

    // ---- Pieces (TableModelPieces.cpp) -----------------------------------------------------------
    // Each player holds at most one piece. New ones are dealt by the model's generator from the
    // current pool: at the game's first count of puts (0) the pool's newest shape, after that by
    // the pool's weights. The pool is the station's until the statistics say the player
    // struggles, then one of its help pools.
    static constexpr int MAX_PLAYERS = 2;
    // The player's piece in hand; null when the player holds none (its flow still runs).
    const pieces::PipeAssembly* PieceOf(int playerIndex) const;
    pieces::PipeAssemblyPools StationPool() const { return stationPool; }
    pieces::PipeAssemblyPools CurrentPool() const { return currentPool; }
    // A game's pool: the station's, no help yet.
    void SetStationPool(pieces::PipeAssemblyPools pool) { stationPool = currentPool = pool; }
    // The pool for the statistics as last measured.
    void RefreshPoolIfPlayerNeedsHelp();
    // Whether a put (and a flow's end) deals the next piece itself; not while the tutorial hands
    // out its own.
    bool IsDealing() const { return dealing; }
    void SetDealing(bool value) { dealing = value; }
    // The player's next piece, in place of any held; "ERROR-6405" for a player who is not one.
    const pieces::PipeAssembly& DealPiece(int playerIndex);
    // A piece of `type` (the shop's, the tutorial's) in place of any held.
    const pieces::PipeAssembly& GivePiece(int playerIndex, pieces::PipeAssemblyTypes type);
    // Any piece for its player (tests, the developer's views).
    const pieces::PipeAssembly& GivePiece(pieces::PipeAssembly piece);
    void DropPiece(int playerIndex);
    void DropPieces();
    // The held piece's turn, quarter turns counter-clockwise (the view mirrors its drawn angle).
    void SetPieceTurn(int playerIndex, int32_t turn);
    void TurnPiece(int playerIndex, bool clockwise);

    // What a put did, for the view to show: refused or accepted (and then whether water runs),
    // the cells laid (the razor's target, the recycler's lifted cells, the bomb's cleared ones),
    // the cells that refused a piece, the flow started and the sound to play.
    enum class PutSounds { None, Put, PutOverwrite, PutFail, RazorFail, Recycler, Bomb, BombFail };
    struct PutOutcome {
        PutResults result = PutResults::Failed;
        PutSounds sound = PutSounds::None;
        std::vector<common::Cell> cells;
        std::vector<common::Cell> blocking;
        int32_t flowId = 0;     // 0: none
        bool completed = false; // the put completed the picture
        CellBonusNews bonusNews;
        std::vector<CollectedCoin> coins; // collected at once under the laid cells; later ones queue
    };
    // Whole puts of the player's piece with its axis over `anchor`, as a simulator plays them.
    // A refused put changes nothing. PutPiece throws "ERROR-3198", "ERROR-2819", "ERROR-2820" for
    // the recycler, the razor and the bomb, which have their own; those throw "ERROR-8264" (the
    // razor and the recycler) and "ERROR-8560" (the bomb) for any other piece. `unsteppedSec`
    // is the game time since the last step that the next step still counts (the coins' waits,
    // CollectCoinUnderPut): a game's frame takes its puts before its step, a frame's length.
    PutOutcome PutPiece(int playerIndex, common::Cell anchor, float unsteppedSec = 0);
    PutOutcome PutRazor(int playerIndex, common::Cell anchor);
    PutOutcome PutRecycler(int playerIndex, common::Cell anchor);
    PutOutcome PutBomb(int playerIndex, common::Cell anchor);

    // A player's move as data: the held piece turned `turn` quarters counter-clockwise (a piece
    // that cannot turn ignores it) and put with its axis over `anchor`, by the put its kind
    // takes. "ERROR-6405" for a player who holds no piece.
    struct Move {
        int32_t playerIndex = 0;
        int32_t turn = 0;
        common::Cell anchor;
    };
    PutOutcome Play(const Move& move, float unsteppedSec = 0);

    // The steps the puts above are made of. The view runs them one by one, in the same order,
    // showing what each did between them.
    //   a piece: LayPiece, CollectCoinUnderPut on each laid cell, AfterPut, FinishPut
    //   the razor: StrikeRazor (its flow starts), AfterPut
    //   the recycler: LiftForRecycler (the lifted piece is the player's), AfterPut
    //   the bomb: BlastBomb (it names the cells it clears, which then fall off the table one by
    //   one: DropPipes), AfterPut, then DealIfDealing unless the picture is completed
    // A put that starts no flow refills the player's share of the bar: FinishPut's,
    // LiftForRecycler's and BlastBomb's.
    // Each first step returns false for a refused put, which changes nothing.
    bool LayPiece(int playerIndex, common::Cell anchor, PutOutcome& outcome);
    // The cells where the cell rule refuses the player's piece held over `anchor`, turned as it
    // is held (of the bomb only its own cell, not its blast); empty when the piece may go down or
    // the player holds none.
    void FindRefusedCells(int playerIndex, common::Cell anchor, std::vector<common::Cell>& refused);
    bool StrikeRazor(int playerIndex, common::Cell anchor, PutOutcome& outcome);
    bool LiftForRecycler(int playerIndex, common::Cell anchor, PutOutcome& outcome);
    bool BlastBomb(int playerIndex, common::Cell anchor, PutOutcome& outcome);
    // The put counts; the cell bonus ages (RefreshCellBonusAfterPut); the picture may be completed,
    // which ends the game and takes the pieces from the hands; the statistics and the pool follow
    // the table.
    void AfterPut(PutOutcome& outcome);
    // A laid piece starts water on a closed loop through its first cell, or the bar is refilled
    // and the player's next piece dealt.
    void FinishPut(int playerIndex, PutOutcome& outcome);
    // The player's next piece, unless the tutorial hands them out.
    void DealIfDealing(int playerIndex);
    // The flow that `put` (the cells just put, or the razor's target) starts, as FindFlowStart
    // finds it; the put cells are full of water at once, and the bonus multiplies its score when
    // the path covers all its marks. Its id, or 0 when none starts.
    int32_t StartFlowOfPut(std::span<const common::Cell> put, bool force, int playerIndex);

    // ---- A station's game (TableModelGame.cpp) ----------------------------------------------------
    // What the start of a station's game did, for the view to show.
    struct StationStart {
        std::vector<common::Cell> bricks; // in the order they were scattered
        bool bonusLevelKnown = true;      // false: the station names a level of bonuses the game lacks
        std::optional<CellRect> revealed; // the picture's place, revealed at the start
        std::optional<CellRect> planned;  // or only chosen, for the coins to reveal
        PutOutcome counted;               // the game's first count of puts (AfterPut), its bonus news
    };
    // A new game of the station for `playerCount` players on the table as Reset left it: the
    // station's pool, the floor over every cell, full lives and bar (an empty bar for the
    // tutorial, which deals no pieces itself), the bricks, the bonus queue, the picture's place
    // (revealed at once, or planned while coins come first; none in the tutorial), the first
    // count of puts and every player's first piece.
    void StartStation(const pieces::StationParameters& station, bool tutorial, int playerCount,
                      StationStart& start);
    // The tutorial is over: the table as Reset left it again, its floor, lives and bar as at a
    // game's start, the picture's place in the centre and every player's first piece; the puts
    // of the tutorial count on. The place revealed, none for a station without a picture.
    std::optional<CellRect> StartAfterTutorial(const pieces::StationParameters& station);
    // The shop sells a life, or a piece of `piece` into the player's hand in place of the one
    // held, for `price` points, and refills the player's share of the bar; false, changing
    // nothing, when the score is short (CanBuy).
    bool Buy(int32_t price, std::optional<pieces::PipeAssemblyTypes> piece, int playerIndex);
    // Whether the station has a picture to reveal.
    static bool HasPictureToReveal(const pieces::StationParameters& station) {
        return !station.Picture.empty() && station.PictureSize != common::Cell{0, 0};
    }
    // The game is over: completed, or its last life lost. No piece is in hand then.
    bool IsGameOver() const { return completed || lives <= 0; }

    // ---- Statistics (TableModelStatistics.cpp) ---------------------------------------------------
    // Measures both numbers below over the whole table.
    void RefreshStatistics();
    // Percent of all cells: those holding a pipe cell (bricks and running flows included), and
    // those of open paths that can never be closed (bricks, loops and running flows never count).
    double GetTableFillAmount() const { return tableFillAmount; }
    double GetBadCellsPercentage() const { return badCellsPercentage; }
    static constexpr int16_t INVALID_OCEAN_ID = -1;

    // ---- Text (TableModelText.cpp) ---------------------------------------------------------------
    //   table-model 1
    //   size 10 16                 width and height in cells
    //   picture 3 6 4 3            the revealed picture's lower-left cell and size, once revealed
    //   floorScore 120             the points of the next floor tile kicked off
    //   completed 0
    //   lives 3
    //   score 1250
    //   putCounter 14
    //   playTime 41.25             seconds, as many digits as the float needs
    //   timeLeft 41.5 60 0         the bar's seconds left, of a full bar, and 1 while it charges
    //   coinRow 2                  the multiplier of the next coin under the same put
    //   coinWait 0.2 coin 4 7 0.1  while coins are heard: the seconds until one may be collected at
    //                              once, and each coin waiting, the next first: its cell and wait
    //   nextFlow 4                 the id of the next flow
    //   random 8812 109            the generator's state and increment
    //   bonusWaiting Life 2 5 45   a line for each bonus in the queue, the next first: its kind,
    //                              marks, puts before its birth and puts on the table
    //   bonus Coin 8 marks 1 2 6 3 covered 1 2 missed 6 3
    //                              the bonus on the table: its kind, puts left, the marks' cells and
    //                              the covered and missed ones of the last path examined
    //   cells                      then a row of letters for each table row, the top row first:
    //                              . nothing, # floor tile, o picture piece, @ a tile over a piece
    //   pipe 4 7 UpRight 0.25      a line for each occupied cell, the bottom row first: the kind
    //                              and its water (as many digits as the float needs)
    //   flow 3 loop 0 1 1 6 2.5 1 - - path 4 6 5 6 5 7 4 7
    //                              a line for each running flow, in start order: id, loop or open,
    //                              player, head, tail, water left, water used, score multiplier,
    //                              the cells beyond the ends (x,y or -) and the path's cells
    //   pool Medium2 MedHlp1       the station's pool and the one pieces are dealt from
    //   dealing 1                  whether puts deal the next piece (0 in the tutorial)
    //   piece 0 T05_Curve3 1 DownRight 0 0 0 Horizontal 1 0 0
    //                              a line for each piece in hand: the player, its type, its turn,
    //                              then each cell unturned: kind, offset from the axis, overwriter
    std::string ToText() const;
    // The model that ToText wrote; "ERROR-6403" and the line for text it did not write.
    static TableModel FromText(std::string_view text);

private:
    // The planned place once the coins are gone; false without a plan or when a place shows already.
    bool RevealPlannedPictureLocation();
    std::optional<common::Cell> GetWaterNextCell(common::Cell cell, std::optional<common::Cell> except) const;
    template <class Test>
    std::optional<common::Cell> FirstNeighbourThroughOpenings(common::Cell cell, Test test) const;
    Flow* RunningFlow(int32_t id);
    void PourEnd(Flow& flow, int32_t& index, int delta, float seconds, std::vector<WaterChange>& changes);
    std::optional<common::Cell> CellWaterComesFrom(const Flow& flow, int index, int delta) const;
    // The bar moves by `seconds` of drain (or of charge) and stops charging once full.
    void MoveTime(float seconds);
    void RefreshTableFillAmount();
    void RefreshBadCellsPercentage();
    // Gives the id to every empty cell connected to (x, y) through their sides and not yet given
    // one (0); the pipe cells hold INVALID_OCEAN_ID beforehand.
    void DiscoverEmptyCellOceans(int x, int y, int16_t oceanID);

    // An open path whose two ends both point at empty cells: it might still be closed.
    struct OpenPath {
        int32_t length;
        common::Cell before, after;
    };

    int width = 0, height = 0;
    CellArray<pieces::PipeTypes> pipes;
    CellArray<bool> locks;
    CellArray<bool> floors, pictures;
    CellArray<float> water;
    std::vector<Flow> flows;
    int32_t nextFlowId = 1;
    std::optional<CellRect> revealedPictureLocation;
    std::optional<CellRect> plannedPictureLocation; // chosen, not yet revealed
    int32_t nextFloorScore = 100;
    bool completed = false;
    int32_t lives = START_LIVES, score = 0, putCounter = -1, coinScoreMultiplier = 1;
    int players = 1;
    std::vector<CellBonusMeta> cellBonusQueue;
    std::optional<CellBonus> cellBonus;
    float playTimeSec = 0;
    std::vector<PendingCoin> pendingCoins;
    float coinWaitSec = 0;
    std::vector<WaterChange> scratchChanges; // a step's, reused
    float timeLeftSec = 0, maxTimeLeftSec = 10;
    bool isTimeChargingUp = false;
    common::Pcg32 random{0};
    double tableFillAmount = 0, badCellsPercentage = 0;
    // Pieces
    pieces::PipeAssembly& HeldPiece(int playerIndex, std::string_view error);
    void WritePieces(std::string& out) const;
    // A line that WritePieces wrote; false for one it would not write.
    bool ReadPieceLine(const std::string& word, std::istream& words);
    std::optional<pieces::PipeAssembly> hands[MAX_PLAYERS];
    pieces::PipeAssemblyPools stationPool = pieces::PipeAssemblyPools::Novice1,
                              currentPool = pieces::PipeAssemblyPools::Novice1;
    bool dealing = true;
    std::vector<PieceCell> scratchPieceCells; // of the piece being put
    std::vector<common::Cell> scratchBlast;   // of the bomb being put
    // The statistics' own scratch, kept so that a refresh allocates nothing once warm (and a copy
    // on another thread shares no pool).
    CellArray<int16_t> emptyCellOceanArray;
    CellArray<bool> cellsToCheckArray;
    std::vector<common::Cell> scratchPath;
    std::vector<OpenPath> scratchOpenPaths;
};

} // namespace table
