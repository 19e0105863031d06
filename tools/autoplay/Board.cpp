/*
 * Picks moves by scoring them on a snapshot of the table, which Of reads cell by cell into the
 * parallel arrays kinds, locked and floors. For ordinary pieces BestPut tries each turn and
 * anchor, with PlacementValue scoring the result against the rectangles from Rings that could
 * still become loops round the picture. Path follows joined pipes from a cell; it finds closed
 * loops for PlacementValue and whole groups of pipes for the razor and recycler targets. The
 * searches leave the snapshot as it was: trial puts are made on a copy.
 */
#include "Board.h"

#include "table/TableUI.h"

#include <algorithm>
#include <cstdlib>

namespace autoplay {

namespace {

constexpr Cell STEPS[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr double LOOP_VALUE = 1000;    // closing a loop beats any progress on a ring
constexpr double BLOCKER_PENALTY = 30; // a pipe left on the picture outside the best ring
constexpr int RING_MARGIN = 1;         // rings may reach this far beyond the picture

// The IsPipe test comes first, so a kind that is no pipe opens nowhere, whatever its flags.
bool Opens(PipeTypes kind, Cell step) {
    return pieces::IsPipe(kind) && pieces::HasFlag(kind, pieces::OpeningTowards(step));
}

} // namespace

// The count is brought into 0 to 3 first, so -1 makes three turns and 5 makes one. Cell and kind
// turn with the same flag; if they differed, the piece's pipes would no longer join each other.
std::vector<PieceCell> Turned(std::vector<PieceCell> cells, int quarters) {
    for (int q = 0; q < (quarters % 4 + 4) % 4; ++q)
        for (PieceCell& c : cells) {
            c.cell = pieces::RotateCell(c.cell, false);
            c.kind = pieces::RotatePipeType(c.kind, false);
        }
    return cells;
}

Board Board::Of(const table::TableUI& table) {
    Board board;
    board.width = table.Width();
    board.height = table.Height();
    board.picture = table.RevealedPictureLocation();
    const size_t count = static_cast<size_t>(board.width * board.height);
    board.kinds.assign(count, PipeTypes::None);
    board.locked.assign(count, 0);
    board.floors.assign(count, 0);
    for (int y = 0; y < board.height; ++y)
        for (int x = 0; x < board.width; ++x) {
            const Cell c{x, y};
            const size_t i = board.Index(c);
            // A cell without a pipe keeps the None it was filled with.
            if (const pieces::PipeUI* pipe = table.GetPipe(c)) board.kinds[i] = pipe->Type();
            board.locked[i] = table.IsLocked(c);
            board.floors[i] = table.GetFloor(c) != nullptr;
        }
    return board;
}

// Two boards of the same size get the same key only if picture position, kinds, locks and floors
// all agree. The comma keeps neighbouring numbers apart: a locked cell of kind 3 with a floor
// reads "3lf,", so 1 and 2 cannot pass for 12.
std::string Board::Key() const {
    std::string key =
        picture ? std::to_string(picture->position.x) + ' ' + std::to_string(picture->position.y) : "-";
    for (size_t i = 0; i < kinds.size(); ++i)
        key += std::to_string(static_cast<int>(kinds[i])) + (locked[i] ? "l" : "") + (floors[i] ? "f" : "") +
               ',';
    return key;
}

// Collects every pipe joined to `start`, in the order visited, which need not be the order along
// the pipe. Empty if `start` is off the board or holds no pipe.
std::vector<Cell> Board::Path(Cell start, bool& isLoop) const {
    std::vector<Cell> path;
    isLoop = false;
    if (!In(start) || !pieces::IsPipe(Kind(start))) return path;
    std::vector<char> seen(kinds.size(), 0);
    std::vector<Cell> todo{start};
    // Marked when put on the list, not when taken off, so a cell reached from two sides is still
    // listed once.
    seen[Index(start)] = 1;
    bool closed = true;
    while (!todo.empty()) {
        const Cell c = todo.back();
        todo.pop_back();
        path.push_back(c);
        int links = 0;
        for (const Cell step : STEPS) {
            const Cell n = c + step;
            if (!Opens(Kind(c), step)) continue;
            // A joint needs both ends: the neighbour must open back towards this cell, or the pipe
            // stops here.
            if (!In(n) || !Opens(Kind(n), Cell{-step.x, -step.y})) continue;
            ++links;
            if (!seen[Index(n)]) {
                seen[Index(n)] = 1;
                todo.push_back(n);
            }
        }
        // One cell with a loose end or a branch is enough to spoil the loop.
        closed = closed && links == 2;
    }
    // The smallest loop is four corners in a square of 2 by 2.
    isLoop = closed && path.size() >= 4;
    return path;
}

// ---- Rings -------------------------------------------------------------------------------------

bool Board::OnBorder(const CellRect& r, Cell c) {
    if (!r.Contains(c)) return false;
    return c.x == r.position.x || c.y == r.position.y || c.x == r.position.x + r.size.x - 1 ||
           c.y == r.position.y + r.size.y - 1;
}

// The pipe that a loop along the rectangle's edge needs at `c`: a corner opens along both its
// sides, any other edge cell is straight. For a rectangle at (2, 3) of 3 by 2 cells, (2, 3) needs
// Right and Up, and (3, 3) needs Horizontal. Only meaningful for border cells, so callers ask
// OnBorder first.
PipeTypes Board::RingKind(const CellRect& r, Cell c) {
    const bool left = c.x == r.position.x, right = c.x == r.position.x + r.size.x - 1;
    const bool bottom = c.y == r.position.y, top = c.y == r.position.y + r.size.y - 1;
    PipeTypes kind = PipeTypes::None;
    if (left || right) kind = kind | (left ? PipeTypes::Right : PipeTypes::Left);
    if (bottom || top) kind = kind | (bottom ? PipeTypes::Up : PipeTypes::Down);
    if (!(left || right)) kind = PipeTypes::Horizontal;
    if (!(bottom || top)) kind = PipeTypes::Vertical;
    return kind;
}

// More gain and fewer gaps are worth more: a gain of 6 with 4 cells empty gives 10, with 1 empty
// it gives 20. The 2 added keeps the division sound when nothing is empty.
double Board::Ring::Value() const {
    return gain * 10.0 / (empty + 2);
}

// Lists each rectangle near the picture whose border holds nothing but fitting, unlocked pipes and
// gaps, and whose gain is above zero. Without a picture there are none.
std::vector<Board::Ring> Board::Rings() const {
    std::vector<Ring> rings;
    if (!picture) return rings;
    // Clamped to the board, so a picture at its edge has no margin on that side and Kind is not
    // asked about cells outside.
    const int x0 = std::max(0, picture->position.x - RING_MARGIN);
    const int y0 = std::max(0, picture->position.y - RING_MARGIN);
    const int x1 = std::min(width - 1, picture->position.x + picture->size.x - 1 + RING_MARGIN);
    const int y1 = std::min(height - 1, picture->position.y + picture->size.y - 1 + RING_MARGIN);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int h = 2; y + h - 1 <= y1; ++h)
                for (int w = 2; x + w - 1 <= x1; ++w) {
                    Ring ring{{{x, y}, {w, h}}};
                    bool valid = true;
                    for (int cy = y; cy < y + h && valid; ++cy)
                        for (int cx = x; cx < x + w && valid; ++cx) {
                            const Cell c{cx, cy};
                            // What lies inside the rectangle does not matter to the loop, so only
                            // the border is tested.
                            if (!OnBorder(ring.rect, c)) continue;
                            const PipeTypes lying = Kind(c);
                            if (lying == PipeTypes::None)
                                ++ring.empty;
                            else if (lying != RingKind(ring.rect, c) || Locked(c))
                                valid = false;
                            ring.gain += Blocked(c);
                        }
                    if (valid && ring.gain > 0) rings.push_back(ring);
                }
    return rings;
}

// The larger of the two axis distances, 0 on the picture. With the picture on columns 2 to 4, a
// cell on column 6 level with it is 2 away. Without a picture the answer is greater than any
// distance on the board.
int Board::PictureDistance(Cell c) const {
    if (!picture) return width + height;
    const int dx =
        std::max({picture->position.x - c.x, 0, c.x - (picture->position.x + picture->size.x - 1)});
    const int dy =
        std::max({picture->position.y - c.y, 0, c.y - (picture->position.y + picture->size.y - 1)});
    return std::max(dx, dy);
}

// The board with the piece put at `anchor` (already checked to be allowed), valued; the board is
// the same again afterwards.
double Board::PlacementValue(const std::vector<PieceCell>& cells, Cell anchor, const std::vector<Ring>& rings,
                             double bestUntouched) {
    // Kept in the order of `cells`, which the loop at the end relies on to restore each kind.
    std::vector<PipeTypes> before;
    for (const PieceCell& p : cells) {
        before.push_back(Kind(anchor + p.cell));
        kinds[Index(anchor + p.cell)] = p.kind;
    }
    double value = 0;
    bool isLoop = false;
    // Follows the pipes from the piece's first cell, so `cells` must not be empty; BestPut turns
    // that case away.
    const std::vector<Cell> path = Path(anchor + cells.front().cell, isLoop);
    const bool reachesFlow = std::any_of(path.begin(), path.end(), [this](Cell c) { return Locked(c); });
    if (isLoop && !reachesFlow) {
        int cleared = 0;
        for (const Cell c : path)
            cleared += Blocked(c);
        // A loop of 8 cells that clears 3 is worth 1000 + 300 + 8 = 1308. Clearing outweighs
        // length until the length differs by a hundred cells.
        value = LOOP_VALUE + 100.0 * cleared + static_cast<double>(path.size());
    } else {
        // The best ring after the put: an untouched one keeps its value, a touched one gains the
        // cells that fit it and is lost where a cell does not.
        double best = bestUntouched;
        // Stays null when no touched ring beats the untouched best; then every cell of the piece
        // counts as put aside below.
        const Ring* bestRing = nullptr;
        for (const Ring& ring : rings) {
            int filled = 0;
            bool touched = false, valid = true;
            for (const PieceCell& p : cells) {
                const Cell c = anchor + p.cell;
                if (!OnBorder(ring.rect, c)) continue;
                touched = true;
                valid = valid && p.kind == RingKind(ring.rect, c);
                filled += valid;
            }
            // One cell that does not fit spoils the ring for the whole piece, however many others
            // fit.
            if (!touched || !valid) continue;
            Ring after = ring;
            after.empty -= filled;
            if (after.Value() > best) {
                best = after.Value();
                bestRing = &ring;
            }
        }
        value = best;
        for (const PieceCell& p : cells) {
            const Cell c = anchor + p.cell;
            // Cells that serve the chosen ring cost nothing. Of the others, one on the picture
            // costs 30, one next to it 0.5 and one four cells away 0.2.
            if (bestRing && OnBorder(bestRing->rect, c)) continue;
            // Put aside: never on the picture, and the farther from it the better.
            value -= OnPicture(c) ? BLOCKER_PENALTY : 1.0 / (1 + PictureDistance(c));
        }
    }
    for (size_t i = 0; i < cells.size(); ++i)
        kinds[Index(anchor + cells[i].cell)] = before[i];
    return value;
}

// Tries every turn and anchor and returns the best allowed put, or nothing if the piece fits
// nowhere. A piece that cannot turn is tried only as it lies.
std::optional<Move> Board::BestPut(const std::vector<PieceCell>& cells, bool rotatable,
                                   bool overwriter) const {
    if (cells.empty()) return std::nullopt;
    // PlacementValue writes its trial into kinds, so it works on a copy and this method can stay
    // const.
    Board work = *this;
    // Worked out once, for the board before the put, because a put alters only the piece's own
    // cells and PlacementValue accounts for those.
    const std::vector<Ring> rings = Rings();
    std::optional<Move> best;
    for (int q = 0; q < (rotatable ? 4 : 1); ++q) {
        const std::vector<PieceCell> turned = Turned(cells, q);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Cell anchor{x, y};
                // Every cell must be on the board, unlocked and empty; an overwriter may also
                // cover pipes, but not a brick.
                const bool allowed = std::all_of(turned.begin(), turned.end(), [&](const PieceCell& p) {
                    const Cell c = anchor + p.cell;
                    if (!In(c) || Locked(c)) return false;
                    const PipeTypes lying = Kind(c);
                    return lying == PipeTypes::None || (overwriter && lying != PipeTypes::Brick);
                });
                if (!allowed) continue;
                // Rings the piece does not touch keep their value.
                double untouched = 0;
                for (const Ring& ring : rings) {
                    const bool touched = std::any_of(turned.begin(), turned.end(), [&](const PieceCell& p) {
                        return OnBorder(ring.rect, anchor + p.cell);
                    });
                    if (!touched) untouched = std::max(untouched, ring.Value());
                }
                const double value = work.PlacementValue(turned, anchor, rings, untouched);
                // Fewer turns first on equal value: a turn costs a gesture.
                if (!best || value > best->value + 1e-9) best = Move{anchor, q, value};
            }
    }
    return best;
}

// All cells of one group of pipes score alike, so the answer is the first of them in scan order.
// Groups that touch a locked cell are left out, and with no other group there is no target.
std::optional<Cell> Board::BestRazorTarget() const {
    std::optional<Cell> best;
    double bestValue = -1e9;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool isLoop = false;
            const std::vector<Cell> path = Path({x, y}, isLoop);
            if (path.empty() || std::any_of(path.begin(), path.end(), [this](Cell c) { return Locked(c); }))
                continue;
            // Two cleared cells in a group of 5 give 205, well ahead of a group of 60 that clears
            // none.
            int cleared = 0;
            for (const Cell c : path)
                cleared += Blocked(c);
            // The picture first; else the longest heap put aside, to make room.
            const double value = cleared * 100.0 + static_cast<double>(path.size());
            if (value > bestValue) {
                bestValue = value;
                best = Cell{x, y};
            }
        }
    return best;
}

std::optional<Cell> Board::BestRecyclerTarget() const {
    std::optional<Cell> best;
    // Values may be negative here, so the start must lie below any of them; otherwise a board with
    // nothing on the picture would give no target.
    double bestValue = -1e9;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Cell c{x, y};
            if (Kind(c) == PipeTypes::None || Locked(c)) continue;
            bool isLoop = false;
            std::vector<Cell> path = Path(c, isLoop);
            if (path.empty()) path.push_back(c); // a brick comes alone
            int onPicture = 0;
            for (const Cell p : path)
                onPicture += OnPicture(p);
            // What blocks the picture first; else the smallest thing, which is easy to put aside.
            const double value = onPicture * 100.0 - static_cast<double>(path.size());
            if (value > bestValue) {
                bestValue = value;
                best = c;
            }
        }
    return best;
}

std::optional<Cell> Board::BestBombTarget() const {
    std::optional<Cell> best;
    // A centre must score 0 or more to be chosen, so a blast that would mostly hit pipes off the
    // picture is refused, and there may be no target at all.
    int bestValue = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (Locked({x, y})) continue;
            int value = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const Cell c{x + dx, y + dy};
                    // The blast is 5 by 5 without its four corners, 21 cells; those off the board
                    // or locked count for nothing.
                    if ((std::abs(dx) == 2 && std::abs(dy) == 2) || !In(c) || Locked(c)) continue;
                    // Two things hit on the picture and five beside it give 20 - 5 = 15. Empty
                    // cells add nothing.
                    if (Kind(c) != PipeTypes::None) value += OnPicture(c) ? 10 : -1;
                }
            if (value > bestValue) {
                bestValue = value;
                best = Cell{x, y};
            }
        }
    return best;
}

} // namespace autoplay
