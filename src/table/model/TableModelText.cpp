// TableModel: the whole state as text, one fact a line, and the reader that restores it. The same
// model always writes the same text, so two runs that played alike compare byte for byte.

#include "table/model/TableModel.h"

#include "common/EnumText.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace table {

using common::Cell;
using pieces::PipeTypes;

namespace {
// FromText compares the whole first line with this, so even a trailing space makes the text
// unreadable.
constexpr std::string_view HEADER = "table-model 1";
// A cell's floor tile and picture piece, by the letter: neither, a tile, a piece, a tile over a piece.
constexpr std::string_view CELL_LETTERS = ".#o@";

// Nine significant digits: the float reads back as the very same number.
std::string FloatText(float value) {
    // Ample room: the longest finite float here takes 15 characters, such as -1.17549435e-38, and
    // the closing null.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string CellText(Cell c) {
    return std::to_string(c.x) + ' ' + std::to_string(c.y);
}

// The cell beyond an open path's end: "x,y", or "-" for none.
std::string EndText(const std::optional<Cell>& c) {
    return c ? std::to_string(c->x) + ',' + std::to_string(c->y) : "-";
}

// " x y" for each cell.
std::string CellsText(const std::vector<Cell>& cells) {
    std::string out;
    for (const Cell c : cells)
        out += ' ' + CellText(c);
    return out;
}

// Clears ok on bad text but does not set it again, so one flag can serve several calls. "3,4"
// gives the cell (3,4); "3,4x" is refused because something follows the number. "-" leaves the
// flag as it was.
std::optional<Cell> EndFromText(const std::string& text, bool& ok) {
    if (text == "-") return std::nullopt;
    Cell c;
    char comma = 0;
    std::istringstream in(text);
    ok = ok && (in >> c.x >> comma >> c.y) && comma == ',' && in.peek() == EOF;
    return c;
}

// Reads the lines of the text one by one, knowing which one failed.
class Lines {
public:
    // Keeps its own copy of the text, so the view passed in need not outlive the reader.
    explicit Lines(std::string_view text) : stream(std::string(text)) {}
    bool Next() {
        if (!std::getline(stream, line)) return false;
        ++number;
        // A new stream for the line drops unread words and also the failed or ended state the last
        // line left behind.
        words = std::istringstream(line);
        return true;
    }
    // The next line, which must be there.
    void Expect() {
        if (!Next()) Fail();
    }
    // A missing or unreadable word fails the line. A number stops at the first character that does
    // not fit, so "3x" read as an int gives 3 and leaves "x" for the next read or for End to
    // refuse.
    template <class T> T Word() {
        T value{};
        if (!(words >> value)) Fail();
        return value;
    }
    // The line's next word, if it has one more.
    std::optional<std::string> MaybeWord() {
        // Running out of words is a normal result here, unlike in Word, so lists of open length
        // can be read to the line's end.
        std::string word;
        if (words >> word) return word;
        return std::nullopt;
    }
    void End() {
        if (MaybeWord()) Fail();
    }
    template <class E> E Enum() {
        const std::optional<E> value = common::EnumFromName<E>(Word<std::string>());
        if (!value) Fail();
        return *value;
    }
    // Cells of the model's table, "x y" each, up to the word `until` (the line's end when empty).
    std::vector<Cell> CellsUntil(std::string_view until, const TableModel& model) {
        std::vector<Cell> cells;
        for (;;) {
            // Read as text because the word may be the closing one instead of a number. That
            // closing word is consumed, so the next list starts right behind it.
            const std::optional<std::string> x = MaybeWord();
            if (!x && until.empty()) return cells;
            // The line ended before the closing word came, so it was cut short or has its parts in
            // the wrong order.
            if (!x) Fail();
            if (*x == until) return cells;
            Cell c;
            std::istringstream in(*x);
            // The peek refuses a word such as "12a", which would otherwise pass as 12.
            if (!(in >> c.x) || in.peek() != EOF) Fail();
            c.y = Word<int>();
            if (!model.IsWithinTable(c)) Fail();
            cells.push_back(c);
        }
    }
    // The next line, "name value" and nothing more.
    template <class T> T Named(std::string_view name) {
        Expect();
        // The name is checked before the value is read, so lines in another order fail instead of
        // filling the wrong field.
        if (Word<std::string>() != name) Fail();
        const T value = Word<T>();
        End();
        return value;
    }
    const std::string& Text() const { return line; }
    // Hands over the rest of the current line, with the words read so far already gone.
    // ReadPieceLine continues from there.
    std::istream& Words() { return words; }
    [[noreturn]] void Fail() const {
        throw std::runtime_error("ERROR-6403 line " + std::to_string(number) + ": " + line);
    }

private:
    std::istringstream stream, words;
    std::string line;
    int number = 0;
};
} // namespace

// The order of the lines is part of the format: FromText reads them in this sequence, and just a
// few may be absent. A line added or moved here needs the same change there.
std::string TableModel::ToText() const {
    std::string out(HEADER);
    out += "\nsize " + std::to_string(width) + ' ' + std::to_string(height) + '\n';
    // The place shown, then the place the coins will reveal.
    for (const auto& [name, p] :
         {std::pair{"picture ", &revealedPictureLocation}, std::pair{"planned ", &plannedPictureLocation}})
        if (*p)
            out += name + std::to_string((*p)->position.x) + ' ' + std::to_string((*p)->position.y) + ' ' +
                   std::to_string((*p)->size.x) + ' ' + std::to_string((*p)->size.y) + '\n';
    out += "floorScore " + std::to_string(nextFloorScore) + '\n';
    out += completed ? "completed 1\n" : "completed 0\n";
    out += "lives " + std::to_string(lives) + "\nscore " + std::to_string(score) + "\nputCounter " +
           std::to_string(putCounter) + "\nplayTime " + FloatText(playTimeSec) + '\n';
    out += "timeLeft " + FloatText(timeLeftSec) + ' ' + FloatText(maxTimeLeftSec) +
           (isTimeChargingUp ? " 1\n" : " 0\n");
    out += "coinRow " + std::to_string(coinScoreMultiplier) + '\n';
    // Written only when something is waiting; without the line the reader keeps what Reset left.
    // The coins stand in the order of their waits, which Step relies on when it takes the due ones
    // from the front.
    if (coinWaitSec > 0 || !pendingCoins.empty()) {
        out += "coinWait " + FloatText(coinWaitSec);
        for (const PendingCoin& coin : pendingCoins)
            out += " coin " + CellText(coin.cell) + ' ' + FloatText(coin.waitSec);
        out += '\n';
    }
    // Both halves of the generator's state are saved, so a restored model goes on with the same
    // draws.
    out += "nextFlow " + std::to_string(nextFlowId) + "\nrandom " + std::to_string(random.State()) + ' ' +
           std::to_string(random.Increment()) + '\n';
    for (const CellBonusMeta& m : cellBonusQueue)
        out += "bonusWaiting " + std::string(GetName(m.Type)) + ' ' + std::to_string(m.BonusCellCount) + ' ' +
               std::to_string(m.PutCountBeforeBirth) + ' ' + std::to_string(m.PutCountMaxAge) + '\n';
    if (const std::optional<CellBonus>& b = cellBonus)
        out += "bonus " + std::string(GetName(b->Type)) + ' ' + std::to_string(b->PutCountBeforeDestroy) +
               " marks" + CellsText(b->Cells) + " covered" + CellsText(b->CoveredCells) + " missed" +
               CellsText(b->MissedCells) + '\n';
    out += "cells\n";
    // The top row comes first, so the text looks like a table whose y grows upwards. FromText
    // counts y down in the same way.
    for (int y = height - 1; y >= 0; --y) {
        // The floor adds 1 and the picture 2 to the letter's index: a tile over a piece is 3,
        // which is "@".
        for (int x = 0; x < width; ++x)
            out += CELL_LETTERS[(floors.At(x, y) ? 1u : 0u) + (pictures.At(x, y) ? 2u : 0u)];
        out += '\n';
    }
    // Pipes have to come before flows, since the reader takes no pipe line once it has read a
    // flow.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (HasPipe({x, y}))
                out += "pipe " + CellText({x, y}) + ' ' + pieces::PipeTypeText(pipes.At(x, y)) + ' ' +
                       FloatText(water.At(x, y)) + '\n';
    for (const Flow& f : flows) {
        out += "flow " + std::to_string(f.Id) + (f.IsLoop ? " loop " : " open ") +
               std::to_string(f.PlayerIndex) + ' ' + std::to_string(f.HeadIndex) + ' ' +
               std::to_string(f.TailIndex) + ' ' + std::to_string(f.WaterLeftInt) + ' ' +
               FloatText(f.UsedWater) + ' ' + std::to_string(f.ScoreMultiplier) + ' ' +
               EndText(f.CellBeforePath) + ' ' + EndText(f.CellAfterPath) + " path";
        for (const Cell c : f.Path)
            out += ' ' + CellText(c);
        out += '\n';
    }
    WritePieces(out);
    return out;
}

// Builds the model line by line and throws at the first line that does not fit, so a caller gets a
// fully read model or none.
TableModel TableModel::FromText(std::string_view text) {
    TableModel model;
    Lines lines(text);
    lines.Expect();
    if (lines.Text() != HEADER) lines.Fail();

    lines.Expect();
    if (lines.Word<std::string>() != "size") lines.Fail();
    const int w = lines.Word<int>(), h = lines.Word<int>();
    lines.End();
    // The rows of cells follow, a letter a cell: a size the text cannot hold is no table of ours
    // (and must not make the reader allocate for it).
    if (w <= 0 || h <= 0 || (static_cast<size_t>(w) + 1) * static_cast<size_t>(h) > text.size()) lines.Fail();
    // Has to come before the cells are read, since the range checks and the cell arrays depend on
    // the table's size.
    model.Reset(w, h, true);

    lines.Expect();
    // From here the first word of the next line is read ahead, so that a line that may be absent
    // can be told from the one after it.
    std::string word = lines.Word<std::string>();
    for (const auto& [name, place] : {std::pair{"picture", &model.revealedPictureLocation},
                                      std::pair{"planned", &model.plannedPictureLocation}}) {
        // The two places may each be missing, but not swapped: after "planned" the loop is over,
        // and a "picture" line then fails as not being "floorScore".
        if (word != name) continue;
        CellRect p;
        p.position.x = lines.Word<int>();
        p.position.y = lines.Word<int>();
        p.size.x = lines.Word<int>();
        p.size.y = lines.Word<int>();
        lines.End();
        // The last cell is position plus size less one: a place at x 2 with size 3 ends at x 4, so
        // the table must be at least 5 wide.
        if (p.size.x <= 0 || p.size.y <= 0 || !model.IsWithinTable(p.position) ||
            !model.IsWithinTable(p.position + p.size - Cell{1, 1}))
            lines.Fail();
        *place = p;
        lines.Expect();
        word = lines.Word<std::string>();
    }
    if (word != "floorScore") lines.Fail();
    model.nextFloorScore = lines.Word<int32_t>();
    lines.End();
    const int isCompleted = lines.Named<int>("completed");
    if (isCompleted != 0 && isCompleted != 1) lines.Fail();
    model.completed = isCompleted == 1;
    model.lives = lines.Named<int32_t>("lives");
    model.score = lines.Named<int32_t>("score");
    model.putCounter = lines.Named<int32_t>("putCounter");
    model.playTimeSec = lines.Named<float>("playTime");
    lines.Expect();
    if (lines.Word<std::string>() != "timeLeft") lines.Fail();
    model.timeLeftSec = lines.Word<float>();
    model.maxTimeLeftSec = lines.Word<float>();
    const int isCharging = lines.Word<int>();
    lines.End();
    if (isCharging != 0 && isCharging != 1) lines.Fail();
    model.isTimeChargingUp = isCharging == 1;
    model.coinScoreMultiplier = lines.Named<int32_t>("coinRow");
    lines.Expect();
    word = lines.Word<std::string>();
    if (word == "coinWait") {
        model.coinWaitSec = lines.Word<float>();
        for (std::optional<std::string> coin = lines.MaybeWord(); coin; coin = lines.MaybeWord()) {
            PendingCoin pending;
            pending.cell.x = lines.Word<int>();
            pending.cell.y = lines.Word<int>();
            pending.waitSec = lines.Word<float>();
            // The word "coin" is checked after its numbers have been read; a wrong word still
            // fails the line before the coin is kept.
            if (*coin != "coin" || !model.IsWithinTable(pending.cell)) lines.Fail();
            model.pendingCoins.push_back(pending);
        }
        lines.Expect();
        word = lines.Word<std::string>();
    }
    if (word != "nextFlow") lines.Fail();
    model.nextFlowId = lines.Word<int32_t>();
    lines.End();
    lines.Expect();
    if (lines.Word<std::string>() != "random") lines.Fail();
    const auto state = lines.Word<std::uint64_t>();
    const auto increment = lines.Word<std::uint64_t>();
    lines.End();
    // A PCG generator needs an odd increment, so an even one cannot come from a valid state.
    if (increment % 2 == 0) lines.Fail();
    model.random = common::Pcg32::FromState(state, increment);

    lines.Expect();
    // Each pass ends with the next line fetched and its first word read, so the loop leaves behind
    // the first word that is not "bonusWaiting".
    for (word = lines.Word<std::string>(); word == "bonusWaiting"; word = lines.Word<std::string>()) {
        CellBonusMeta m;
        m.Type = lines.Enum<CellBonusTypes>();
        m.BonusCellCount = lines.Word<int32_t>();
        m.PutCountBeforeBirth = lines.Word<int32_t>();
        m.PutCountMaxAge = lines.Word<int32_t>();
        lines.End();
        model.cellBonusQueue.push_back(m);
        lines.Expect();
    }
    if (word == "bonus") {
        CellBonus b;
        b.Type = lines.Enum<CellBonusTypes>();
        b.PutCountBeforeDestroy = lines.Word<int32_t>();
        if (lines.Word<std::string>() != "marks") lines.Fail();
        // Each call consumes the word that closes its list, so the three lists follow one another
        // without further checks. A list may be empty.
        b.Cells = lines.CellsUntil("covered", model);
        b.CoveredCells = lines.CellsUntil("missed", model);
        b.MissedCells = lines.CellsUntil("", model);
        model.cellBonus = std::move(b);
        lines.Expect();
        word = lines.Word<std::string>();
    }
    if (word != "cells") lines.Fail();
    lines.End();
    for (int y = h - 1; y >= 0; --y) {
        lines.Expect();
        // The length is checked first because the loop below indexes the line by x.
        if (static_cast<int>(lines.Text().size()) != w) lines.Fail();
        for (int x = 0; x < w; ++x) {
            // The letter's place gives both flags back: "o" is 2, so a picture piece without a
            // tile, and "@" is 3, so both.
            const size_t letter = CELL_LETTERS.find(lines.Text()[static_cast<size_t>(x)]);
            if (letter == std::string_view::npos) lines.Fail();
            model.floors.At(x, y) = (letter & 1u) != 0;
            model.pictures.At(x, y) = (letter & 2u) != 0;
        }
    }

    while (lines.Next()) {
        word = lines.Word<std::string>();
        // After the first flow a pipe line falls through to ReadPieceLine, which does not know the
        // word, and the line fails.
        if (word == "pipe" && model.flows.empty()) {
            Cell cell;
            cell.x = lines.Word<int>();
            cell.y = lines.Word<int>();
            const std::optional<PipeTypes> kind = common::EnumFromName<PipeTypes>(lines.Word<std::string>());
            const float amount = lines.Word<float>();
            lines.End();
            // HasPipe refuses a second pipe on the same cell. The amount's range is tested in the
            // negated form so that a NaN, which fails both comparisons, is refused too.
            if (!model.IsWithinTable(cell) || !kind || *kind == PipeTypes::None || model.HasPipe(cell) ||
                !(amount >= 0 && amount <= 1))
                lines.Fail();
            model.SetPipe(cell, *kind);
            // Set after SetPipe, so that the saved amount has the last word.
            model.water[cell] = amount;
            continue;
        }
        if (word != "flow") {
            if (!model.ReadPieceLine(word, lines.Words())) lines.Fail();
            continue;
        }
        Flow f;
        f.Id = lines.Word<int32_t>();
        const std::string kind = lines.Word<std::string>();
        if (kind != "loop" && kind != "open") lines.Fail();
        f.IsLoop = kind == "loop";
        f.PlayerIndex = lines.Word<int32_t>();
        f.HeadIndex = lines.Word<int32_t>();
        f.TailIndex = lines.Word<int32_t>();
        f.WaterLeftInt = lines.Word<int32_t>();
        f.UsedWater = lines.Word<float>();
        f.ScoreMultiplier = lines.Word<int32_t>();
        bool ok = true;
        f.CellBeforePath = EndFromText(lines.Word<std::string>(), ok);
        f.CellAfterPath = EndFromText(lines.Word<std::string>(), ok);
        if (!ok || lines.Word<std::string>() != "path") lines.Fail();
        while (const std::optional<std::string> x = lines.MaybeWord()) {
            Cell c;
            std::istringstream in(*x);
            if (!(in >> c.x)) lines.Fail();
            c.y = lines.Word<int>();
            // The locks mark the cells of running flows, so this refuses a cell that stands twice
            // in one path or belongs to two flows.
            if (!model.IsWithinTable(c) || model.locks[c]) lines.Fail();
            model.locks[c] = true;
            f.Path.push_back(c);
        }
        const int length = static_cast<int>(f.Path.size());
        // Both indexes may stand one step outside the path at either end: for 4 cells, -1 to 4 is
        // accepted.
        if (length == 0 || f.HeadIndex < -1 || f.HeadIndex > length || f.TailIndex < -1 ||
            f.TailIndex > length)
            lines.Fail();
        model.flows.push_back(std::move(f));
    }
    return model;
}

} // namespace table
