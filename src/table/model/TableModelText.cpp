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
constexpr std::string_view HEADER = "table-model 1";
// A cell's floor tile and picture piece, by the letter: neither, a tile, a piece, a tile over a piece.
constexpr std::string_view CELL_LETTERS = ".#o@";

// Nine significant digits: the float reads back as the very same number.
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Reads the lines of the text one by one, knowing which one failed.
class Lines {
public:
    explicit Lines(std::string_view text) : stream(std::string(text)) {}
    bool Next() {
        if (!std::getline(stream, line)) return false;
        ++number;
        words = std::istringstream(line);
        return true;
    }
    // The next line, which must be there.
    void Expect() {
        if (!Next()) Fail();
    }
    template <class T> T Word() {
        T value{};
        if (!(words >> value)) Fail();
        return value;
    }
    // The line's next word, if it has one more.
    std::optional<std::string> MaybeWord() {
        std::string word;
        if (words >> word) return word;
        return std::nullopt;
    }
    void End() {
        if (MaybeWord()) Fail();
    }
    // The next line, "name value" and nothing more.
    template <class T> T Named(std::string_view name) {
        Expect();
        if (Word<std::string>() != name) Fail();
        const T value = Word<T>();
        End();
        return value;
    }
    const std::string& Text() const { return line; }
    [[noreturn]] void Fail() const {
        throw std::invalid_argument("ERROR-6403 line " + std::to_string(number) + ": " + line);
    }

private:
    std::istringstream stream, words;
    std::string line;
    int number = 0;
};
} // namespace

std::string TableModel::ToText() const {
    std::string out(HEADER);
    out += "\nsize " + std::to_string(width) + ' ' + std::to_string(height) + '\n';
    if (const std::optional<CellRect>& p = revealedPictureLocation)
        out += "picture " + std::to_string(p->position.x) + ' ' + std::to_string(p->position.y) + ' ' +
               std::to_string(p->size.x) + ' ' + std::to_string(p->size.y) + '\n';
    out += "floorScore " + std::to_string(nextFloorScore) + '\n';
    out += completed ? "completed 1\n" : "completed 0\n";
    out += "lives " + std::to_string(lives) + "\nscore " + std::to_string(score) + "\nputCounter " +
           std::to_string(putCounter) + "\nplayTime " + FloatText(playTimeSec) + '\n';
    out += "cells\n";
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            out += CELL_LETTERS[(floors.At(x, y) ? 1u : 0u) + (pictures.At(x, y) ? 2u : 0u)];
        out += '\n';
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (HasPipe({x, y})) {
                out += "pipe " + std::to_string(x) + ' ' + std::to_string(y) + ' ' +
                       pieces::PipeTypeText(pipes.At(x, y));
                out += locks.At(x, y) ? " locked\n" : "\n";
            }
    return out;
}

TableModel TableModel::FromText(std::string_view text) {
    TableModel model;
    Lines lines(text);
    lines.Expect();
    if (lines.Text() != HEADER) lines.Fail();

    lines.Expect();
    if (lines.Word<std::string>() != "size") lines.Fail();
    const int w = lines.Word<int>(), h = lines.Word<int>();
    lines.End();
    if (w <= 0 || h <= 0) lines.Fail();
    model.Reset(w, h, true);

    lines.Expect();
    std::string word = lines.Word<std::string>();
    if (word == "picture") {
        CellRect p;
        p.position.x = lines.Word<int>();
        p.position.y = lines.Word<int>();
        p.size.x = lines.Word<int>();
        p.size.y = lines.Word<int>();
        lines.End();
        if (p.size.x <= 0 || p.size.y <= 0 || !model.IsWithinTable(p.position) ||
            !model.IsWithinTable(p.position + p.size - Cell{1, 1}))
            lines.Fail();
        model.revealedPictureLocation = p;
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
    if (lines.Text() != "cells") lines.Fail();
    for (int y = h - 1; y >= 0; --y) {
        lines.Expect();
        if (static_cast<int>(lines.Text().size()) != w) lines.Fail();
        for (int x = 0; x < w; ++x) {
            const size_t letter = CELL_LETTERS.find(lines.Text()[static_cast<size_t>(x)]);
            if (letter == std::string_view::npos) lines.Fail();
            model.floors.At(x, y) = (letter & 1u) != 0;
            model.pictures.At(x, y) = (letter & 2u) != 0;
        }
    }

    while (lines.Next()) {
        if (lines.Word<std::string>() != "pipe") lines.Fail();
        Cell cell;
        cell.x = lines.Word<int>();
        cell.y = lines.Word<int>();
        const std::optional<PipeTypes> kind = common::EnumFromName<PipeTypes>(lines.Word<std::string>());
        if (!model.IsWithinTable(cell) || !kind || *kind == PipeTypes::None || model.HasPipe(cell))
            lines.Fail();
        model.SetPipe(cell, *kind);
        if (const std::optional<std::string> flag = lines.MaybeWord()) {
            if (*flag != "locked") lines.Fail();
            lines.End();
            model.Lock(cell);
        }
    }
    return model;
}

} // namespace table
