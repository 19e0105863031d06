/*
 * Picks where a piece goes on a table model by scoring candidates and keeping the best. For pipe
 * pieces, BestPut gathers the rectangular loops (rings) around the picture that the lying pipes
 * still allow, then has PlacementValue try each permitted turn and anchor on a working copy. A put
 * that closes a loop scores far above the rest; otherwise the score mixes ring progress, joined
 * and dead openings, the open path and cells put aside. Razor, recycler and bomb targets come from
 * plain scans over the cells. The picture's place and the table's size are read once in the
 * constructor, so a Board serves one state of the table.
 */
#include "Board.h"

#include <algorithm>
#include <cstdlib>

namespace strategy {

namespace {

constexpr double LOOP_VALUE = 1000;    // closing a loop beats any progress on a ring
constexpr double BLOCKER_PENALTY = 30; // a pipe left on the picture outside the best ring
constexpr int RING_MARGIN = 1;         // rings may reach this far beyond the picture
constexpr double JOIN_VALUE = 2;       // an opening met by a pipe that opens back: a loop grows
constexpr double DEAD_END_PENALTY = 4; // an opening that can never be part of a loop
constexpr double CLOSING_VALUE = 10;   // a cell an open path would clear off the picture, ends met

} // namespace

std::vector<PieceCell> Turned(std::vector<PieceCell> cells, int quarters) {
    // Brings any count into 0..3, negative ones too: -1 becomes 3 and 5 becomes 1. Offset and kind
    // turn together, or the openings would no longer match the piece's shape.
    for (int q = 0; q < (quarters % 4 + 4) % 4; ++q)
        for (PieceCell& c : cells) {
            c.offset = pieces::RotateCell(c.offset, false);
            c.kind = pieces::RotatePipeType(c.kind, false);
        }
    return cells;
}

Board::Board(const table::TableModel& model_)
    : model(model_), picture(model_.RevealedPictureLocation()), width(model_.Width()),
      height(model_.Height()) {}

std::string Board::Key() const {
    std::string key =
        picture ? std::to_string(picture->position.x) + ' ' + std::to_string(picture->position.y) : "-";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Cell c{x, y};
            // The suffixes mark a lock and a floor: a cell of number 5 with both is written as
            // "5lf,".
            key += std::to_string(static_cast<int>(model.PipeAt(c))) + (model.IsLocked(c) ? "l" : "") +
                   (model.HasFloor(c) ? "f" : "") + ',';
        }
    return key;
}

int Board::Cleared(std::span<const Cell> path) const {
    return static_cast<int>(std::count_if(path.begin(), path.end(), [this](Cell c) { return Blocked(c); }));
}

// ---- Rings -------------------------------------------------------------------------------------

bool Board::OnBorder(const CellRect& r, Cell c) {
    // Without this test a cell outside the rectangle but in line with one of its edges would pass,
    // such as (2,9) for a 3 x 3 rectangle at (2,2).
    if (!r.Contains(c)) return false;
    return c.x == r.position.x || c.y == r.position.y || c.x == r.position.x + r.size.x - 1 ||
           c.y == r.position.y + r.size.y - 1;
}

// The pipe a ring needs at c, which must lie on its border: an inner cell would come out as
// Vertical, so callers ask OnBorder first. For a 4 x 3 ring at (2,3), the corner (2,3) is left and
// bottom and gets Right and Up.
PipeTypes Board::RingKind(const CellRect& r, Cell c) {
    const bool left = c.x == r.position.x, right = c.x == r.position.x + r.size.x - 1;
    const bool bottom = c.y == r.position.y, top = c.y == r.position.y + r.size.y - 1;
    PipeTypes kind = PipeTypes::None;
    if (left || right) kind = kind | (left ? PipeTypes::Right : PipeTypes::Left);
    if (bottom || top) kind = kind | (bottom ? PipeTypes::Up : PipeTypes::Down);
    // A cell on one side only runs straight along it, replacing the single opening set above:
    // (3,3) of that ring first gets Up, then Horizontal.
    if (!(left || right)) kind = PipeTypes::Horizontal;
    if (!(bottom || top)) kind = PipeTypes::Vertical;
    return kind;
}

double Board::Ring::Value() const {
    // Grows as the ring fills: gain 3 with 4 empty cells is worth 5, and 7.5 once two of them are
    // filled. The 2 keeps the division valid for a full ring.
    return gain * 10.0 / (empty + 2);
}

std::vector<Board::Ring> Board::Rings() const {
    std::vector<Ring> rings;
    if (!picture) return rings;
    // The search area is the picture widened by the margin and cut to the table. A 4 x 4 picture
    // at (3,5) on a 10 x 16 table gives columns 2-7 and rows 4-9.
    const int x0 = std::max(0, picture->position.x - RING_MARGIN);
    const int y0 = std::max(0, picture->position.y - RING_MARGIN);
    const int x1 = std::min(width - 1, picture->position.x + picture->size.x - 1 + RING_MARGIN);
    const int y1 = std::min(height - 1, picture->position.y + picture->size.y - 1 + RING_MARGIN);
    // Corners stop short of x1 and y1 because a ring is at least two cells wide and high. The
    // order of these loops is the order of the list, which later settles ties.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int h = 2; y + h - 1 <= y1; ++h)
                for (int w = 2; x + w - 1 <= x1; ++w) {
                    Ring ring{{{x, y}, {w, h}}};
                    bool valid = true;
                    for (int cy = y; cy < y + h && valid; ++cy)
                        for (int cx = x; cx < x + w && valid; ++cx) {
                            const Cell c{cx, cy};
                            if (!OnBorder(ring.rect, c)) continue;
                            // Anything lying on the border must be exactly the pipe the ring needs
                            // there, and unlocked; otherwise the whole ring is out.
                            const PipeTypes lying = model.PipeAt(c);
                            if (lying == PipeTypes::None)
                                ++ring.empty;
                            else if (lying != RingKind(ring.rect, c) || model.IsLocked(c))
                                valid = false;
                            ring.gain += Blocked(c);
                        }
                    // A ring whose border clears nothing is dropped, however nearly finished it
                    // is.
                    if (valid && ring.gain > 0) rings.push_back(ring);
                }
    return rings;
}

// Counts the openings met and wasted around a piece already laid in `work`. A join between two
// cells of the piece itself is seen from both, so it adds 2 to joined.
Board::Ends Board::EndsOf(const table::TableModel& work, std::span<const PieceCell> cells, Cell anchor) {
    Ends ends;
    for (const PieceCell& p : cells) {
        const Cell c = anchor + p.offset;
        for (const PipeTypes opening : {PipeTypes::Up, PipeTypes::Down, PipeTypes::Left, PipeTypes::Right}) {
            const Cell n = c + pieces::StepThrough(opening);
            const bool opens = pieces::HasFlag(p.kind, opening);
            if (!work.IsWithinTable(n)) {
                ends.dead += opens;
                continue;
            }
            // A running flow's pipes fall off soon: their cells count as free.
            if (work.IsLocked(n)) continue;
            const PipeTypes there = work.PipeAt(n);
            const bool opensBack =
                pieces::IsPipe(there) && pieces::HasFlag(there, pieces::OpeningTowards(c - n));
            // An opening into an empty cell counts as neither, since a later pipe can still meet
            // it. It is dead when only one side opens: the piece against a closed neighbour, or a
            // neighbour against the piece's closed side.
            if (opens && opensBack)
                ++ends.joined;
            else if (opens ? there != PipeTypes::None : opensBack)
                ++ends.dead;
        }
    }
    return ends;
}

// Values a path that is not yet a loop by what it would clear and how near its ends are. Clearing
// 4 cells gives 40 when both ends lead to the same free cell, and 10 when the cells beyond them
// are 3 steps apart.
double Board::OpenPathValue(const table::TableModel& work, Cell cell) const {
    std::vector<Cell> path;
    bool isLoop = false;
    work.DiscoverContinuousPipePath(cell, path, isLoop);
    const table::TableModel::PathEnds beyond = work.GetCellsBeyondEnds(path);
    // A running flow's pipes fall off soon: their cells count as free.
    const auto free = [&work](std::optional<Cell> c) {
        return c && (!work.HasPipe(*c) || work.IsLocked(*c));
    };
    // A missing end counts as not free, so this return also guards the dereferences below.
    if (!free(beyond.before) || !free(beyond.after)) return 0;
    const int apart =
        std::abs(beyond.before->x - beyond.after->x) + std::abs(beyond.before->y - beyond.after->y);
    return CLOSING_VALUE * Cleared(path) / (1 + apart);
}

// Steps to the picture with diagonals counted as one, 0 on the picture itself: for a 4 x 4 picture
// at (3,5), cell (9,4) is 3 away. With no picture the result is the same for every cell and larger
// than any distance on the table.
int Board::PictureDistance(Cell c) const {
    if (!picture) return width + height;
    const int dx =
        std::max({picture->position.x - c.x, 0, c.x - (picture->position.x + picture->size.x - 1)});
    const int dy =
        std::max({picture->position.y - c.y, 0, c.y - (picture->position.y + picture->size.y - 1)});
    return std::max(dx, dy);
}

// Scores one put by laying it in `work`, which must hold the same pipes as `model` on entry and
// does again on return. The cells must not be empty, as the first one leads the loop and path
// searches.
double Board::PlacementValue(table::TableModel& work, std::span<const PieceCell> cells, Cell anchor,
                             const std::vector<Ring>& rings, std::span<const int> touched,
                             double bestUntouched) const {
    for (const PieceCell& p : cells)
        work.SetPipe(anchor + p.offset, p.kind);
    double value = 0;
    // The loop the put would start, as the table starts it: through the piece's first cell.
    table::TableModel::FlowStart loop;
    if (work.FindFlowStart(anchor + cells.front().offset, false, loop)) {
        // A loop of 8 cells that clears 3 is worth 1000 + 300 + 8 = 1308, so clearing outweighs
        // length.
        value = LOOP_VALUE + 100.0 * Cleared(loop.path) + static_cast<double>(loop.path.size());
    } else {
        // The best ring after the put: an untouched one keeps its value, a touched one gains the
        // cells that fit it and is lost where a cell does not.
        double best = bestUntouched;
        // Stays null while an untouched ring is the best; then every cell of the piece is charged
        // below as put aside.
        const Ring* bestRing = nullptr;
        int bestIndex = 0;
        // The touched rings come in no set order, so ties between them go by index to keep the
        // result independent of that order.
        for (const int index : touched) {
            const Ring& ring = rings[static_cast<size_t>(index)];
            int filled = 0;
            bool valid = true;
            for (const PieceCell& p : cells) {
                const Cell c = anchor + p.offset;
                if (!OnBorder(ring.rect, c)) continue;
                valid = valid && p.kind == RingKind(ring.rect, c);
                filled += valid;
            }
            if (!valid) continue;
            Ring after = ring;
            after.empty -= filled;
            // On equal value the first ring of the list.
            if (after.Value() > best || (bestRing && after.Value() == best && index < bestIndex)) {
                best = after.Value();
                bestRing = &ring;
                bestIndex = index;
            }
        }
        const Ends ends = EndsOf(work, cells, anchor);
        // For example, a best ring of 7.5 with one join, one dead end and no open path gives 7.5 +
        // 2 - 4 = 5.5, before the charge for cells put aside.
        value = best + JOIN_VALUE * ends.joined - DEAD_END_PENALTY * ends.dead +
                OpenPathValue(work, anchor + cells.front().offset);
        // Cells on the best ring cost nothing. Others cost 30 on the picture, 0.5 one step from it
        // and 0.25 three steps away.
        for (const PieceCell& p : cells) {
            const Cell c = anchor + p.offset;
            if (bestRing && OnBorder(bestRing->rect, c)) continue;
            // Put aside: never on the picture, and the farther from it the better.
            value -= OnPicture(c) ? BLOCKER_PENALTY : 1.0 / (1 + PictureDistance(c));
        }
    }
    // Undoes the trial from the untouched model; otherwise the next put would be scored among the
    // pipes of this one.
    for (const PieceCell& p : cells)
        work.SetPipe(anchor + p.offset, model.PipeAt(anchor + p.offset));
    return value;
}

// Returns the best anchor with its quarter turns counted from the cells as given, so the caller
// adds the piece's own turn. Empty when there are no cells or no put is allowed.
std::optional<Move> Board::BestPut(std::span<const PieceCell> cells, bool rotatable) const {
    if (cells.empty()) return std::nullopt;
    // One copy serves all the trials, since PlacementValue takes each put back.
    table::TableModel work = model;
    const std::vector<Ring> rings = Rings();
    // Which rings each cell's put touches (in no order), and the rings from the best down: a put is valued by
    // the few rings under it and the best ring it leaves alone.
    std::vector<std::vector<int>> ringsAt(static_cast<size_t>(width * height));
    for (size_t i = 0; i < rings.size(); ++i) {
        const CellRect& r = rings[i].rect;
        for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
            for (int x = r.position.x; x < r.position.x + r.size.x; ++x)
                if (OnBorder(r, {x, y}))
                    ringsAt[static_cast<size_t>(y * width + x)].push_back(static_cast<int>(i));
    }
    std::vector<int> byValue(rings.size());
    for (size_t i = 0; i < rings.size(); ++i)
        byValue[i] = static_cast<int>(i);
    // Sorted from the best down, so the search for the best untouched ring can stop at the first
    // one it meets.
    std::stable_sort(byValue.begin(), byValue.end(), [&rings](int a, int b) {
        return rings[static_cast<size_t>(a)].Value() > rings[static_cast<size_t>(b)].Value();
    });
    std::vector<int> touched;
    std::vector<bool> isTouched(rings.size());
    std::optional<Move> best;
    for (int q = 0; q < (rotatable ? 4 : 1); ++q) {
        const std::vector<PieceCell> turned = Turned({cells.begin(), cells.end()}, q);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Cell anchor{x, y};
                // Comes before the lookup in ringsAt, whose index has no range check of its own.
                if (!model.CheckPutPossible(turned, anchor)) continue;
                touched.clear();
                for (const PieceCell& p : turned) {
                    const Cell c = anchor + p.offset;
                    // The flag keeps a ring that lies under several cells of the piece from being
                    // listed more than once.
                    for (const int i : ringsAt[static_cast<size_t>(c.y * width + c.x)])
                        if (!isTouched[static_cast<size_t>(i)]) {
                            isTouched[static_cast<size_t>(i)] = true;
                            touched.push_back(i);
                        }
                }
                // Rings the piece does not touch keep their value.
                double untouched = 0;
                for (const int i : byValue)
                    if (!isTouched[static_cast<size_t>(i)]) {
                        untouched = std::max(untouched, rings[static_cast<size_t>(i)].Value());
                        break;
                    }
                // Clears only the flags that were set, so the cost follows the rings under the
                // piece and not the whole list.
                for (const int i : touched)
                    isTouched[static_cast<size_t>(i)] = false;
                // The margin of 1e-9 in the comparison keeps a mere rounding difference from
                // replacing an earlier put.
                const double value = PlacementValue(work, turned, anchor, rings, touched, untouched);
                // Fewer turns first on equal value: a turn costs a gesture.
                if (!best || value > best->value + 1e-9) best = Move{anchor, q, value};
            }
    }
    return best;
}

std::optional<Cell> Board::BestRazorTarget() const {
    std::optional<Cell> best;
    double bestValue = -1e9;
    table::TableModel::FlowStart flow;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!model.FindFlowStart({x, y}, true, flow)) continue;
            // The picture first; else the longest heap put aside, to make room.
            const double value = Cleared(flow.path) * 100.0 + static_cast<double>(flow.path.size());
            // Equal values keep the first cell found, lowest row first. One cleared cell on a path
            // of 4 is worth 104 and beats a path of 50 that clears none.
            if (value > bestValue) {
                bestValue = value;
                best = Cell{x, y};
            }
        }
    return best;
}

std::optional<Cell> Board::BestRecyclerTarget() const {
    std::optional<Cell> best;
    double bestValue = -1e9;
    std::vector<Cell> path;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Cell c{x, y};
            if (!model.CanRecycle(c, path)) continue;
            // Counted as one cell, a lone brick is worth 99 on the picture and -1 off it; left
            // empty, the path would score 0 in both places.
            if (path.empty()) path.push_back(c); // a brick comes alone
            const auto onPicture =
                std::count_if(path.begin(), path.end(), [this](Cell p) { return OnPicture(p); });
            // What blocks the picture first; else the smallest thing, which is easy to put aside.
            const double value = static_cast<double>(onPicture) * 100.0 - static_cast<double>(path.size());
            if (value > bestValue) {
                bestValue = value;
                best = c;
            }
        }
    return best;
}

std::optional<Cell> Board::BestBombTarget(std::span<const Cell> blast) const {
    std::optional<Cell> best;
    // Starting at -1 turns down any blast with a negative sum, so the result can be empty even
    // where a bomb could be put. One target on the picture and four off it give 6; three off it
    // alone give -3 and are passed over.
    int bestValue = -1;
    std::vector<Cell> targets;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Cell c{x, y};
            if (!model.CheckPutPossible(PipeTypes::Bomb, false, c)) continue;
            model.FindBombTargets(c, blast, targets);
            int value = 0;
            for (const Cell t : targets)
                value += OnPicture(t) ? 10 : -1;
            if (value > bestValue) {
                bestValue = value;
                best = c;
            }
        }
    return best;
}

} // namespace strategy
