/*
 * Holds at most one unfinished game a station in a map, which LoadFrom fills, Keep and Drop
 * change, and Save writes out or, once it is empty, turns into the removal of the file. LoadFrom
 * has to run first, as it sets the file name. ReadGame and WriteGame are the two halves of the
 * format: the table's text is split into Line nodes on writing and joined again on reading,
 * without its content being looked at.
 */
#include "persistence/SavedGames.h"

#include "engine/core/FloatChars.h"
#include "engine/core/Format.h"
#include "engine/device/DurableFile.h"
#include "persistence/Settings.h"
#include "persistence/SimpleXmlReader.h"
#include "persistence/SimpleXmlWriter.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace persistence {

namespace {

float ReadFloat(const SimpleXmlReader& r, std::string_view name) {
    const std::string text = r.GetAttribute(name);
    float value = 0;
    const auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole attribute: "4.5" passes, "4.5x" stops short of the end and is
    // refused, and so are infinities and NaN, which parse but are no position or angle.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        r.ThrowException(engine::Format("'{0}' is no number", name));
    return value;
}

SavedPiece ReadPiece(const SimpleXmlReader& r, int players) {
    SavedPiece piece{r.GetAttributeInt("Player"), ReadFloat(r, "X"), ReadFloat(r, "Y"),
                     ReadFloat(r, "Angle")};
    // Players count from 0: in a game of two, 0 and 1 pass and 2 is refused.
    if (piece.Player < 0 || piece.Player >= players) r.ThrowException("a piece of no player");
    return piece;
}

// A game's nodes up to its closing tag.
SavedGame ReadGame(SimpleXmlReader& r) {
    SavedGame game;
    // Read before the loop, because each piece is checked against it.
    game.Players = r.GetAttributeInt("Players");
    if (game.Players != 1 && game.Players != 2) r.ThrowException("neither one nor two players");
    // At the end of a file cut short the node name is empty, which matches none of the names below
    // and so ends in the exception rather than an endless loop.
    for (std::string node = r.ReadNextNode(); node != "/Game"; node = r.ReadNextNode()) {
        if (node == "Piece")
            game.Pieces.push_back(ReadPiece(r, game.Players));
        else if (node == "Line")
            game.Table += r.GetAttribute("Text") + '\n';
        else
            r.ThrowException("no node of a saved game");
    }
    return game;
}

void WriteGame(SimpleXmlWriter& w, int station, const SavedGame& game) {
    w.WriteStartNode("Game");
    w.WriteAttribute("Station", station);
    w.WriteAttribute("Players", game.Players);
    for (const SavedPiece& piece : game.Pieces) {
        w.WriteStartNode("Piece");
        w.WriteAttribute("Player", piece.Player);
        w.WriteAttribute("X", piece.X);
        w.WriteAttribute("Y", piece.Y);
        w.WriteAttribute("Angle", piece.Angle);
        w.WriteEndNode();
    }
    // A node a line of the table's text, so that the file reads as the text does.
    for (size_t start = 0, end; start < game.Table.size(); start = end + 1) {
        // "a\n\nb\n" gives the lines "a", "" and "b": start goes 0, 2, 3 and then 5, the text's
        // size, so the closing '\n' makes no extra empty line.
        end = game.Table.find('\n', start);
        // A last line without its '\n' is still written; start then passes the size and the loop
        // ends.
        if (end == std::string::npos) end = game.Table.size();
        w.WriteStartNode("Line");
        w.WriteAttribute("Text", std::string_view(game.Table).substr(start, end - start));
        w.WriteEndNode();
    }
    w.WriteEndNode();
}

} // namespace

SavedGames& SavedGames::The() {
    static SavedGames saved;
    return saved;
}

const SavedGame* SavedGames::Of(int stationID) const {
    // The pointer goes into the map and stays good while other stations are added or dropped. It
    // ends with a Drop of this station or a LoadFrom, and a Keep for this station changes the game
    // behind it.
    const auto found = games.find(stationID);
    return found == games.end() ? nullptr : &found->second;
}

void SavedGames::Keep(int stationID, SavedGame game) {
    games[stationID] = std::move(game);
}

bool SavedGames::Drop(int stationID) {
    return games.erase(stationID) > 0;
}

void SavedGames::LoadFrom(const std::string& fullFilename) {
    games.clear();
    FullFilename = fullFilename;
    std::error_code missing;
    if (!std::filesystem::exists(fullFilename, missing)) return; // no game was left in progress
    try {
        SimpleXmlReader r(fullFilename, MAX_FILE_BYTES);
        r.FindNode("SavedGames");
        // Checked before any game is read, so a file of another format is set aside whole by the
        // handler below.
        if (r.GetAttributeInt("Format") != FORMAT) r.ThrowException("written by another version of the game");
        for (std::string node = r.ReadNextNode(); !node.empty(); node = r.ReadNextNode())
            if (node == "Game") {
                // Taken before ReadGame, which moves the reader on to the game's closing tag,
                // where this attribute is out of reach.
                const int station = r.GetAttributeInt("Station");
                games[station] = ReadGame(r);
            }
        r.VerifyAndClose();
        r.Close();
    } catch (const std::runtime_error& failure) {
        games.clear();
        Settings::WarnAndSetAsideUnreadable(
            fullFilename, engine::Format("Cannot read {0} ({1}): it is kept as {0}.unreadable, and the games "
                                         "saved in it start again.",
                                         fullFilename, failure.what()));
    }
}

void SavedGames::Save() const {
    if (games.empty()) {
        std::error_code gone;
        // A file that was not there gives false with no error, so saving with no games twice in a
        // row is no failure; only a real error is thrown.
        if (!std::filesystem::remove(FullFilename, gone) && gone)
            throw std::runtime_error(engine::Format("Cannot remove {0}: {1}", FullFilename, gone.message()));
        return;
    }
    std::string document;
    SimpleXmlWriter w(document, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
    w.WriteStartDocument();
    w.WriteStartNode("SavedGames");
    w.WriteAttribute("Format", FORMAT);
    for (const auto& [station, game] : games)
        WriteGame(w, station, game);
    w.WriteEndNode();
    w.WriteEndDocument();
    w.Close();
    engine::device::ReplaceFileDurably(FullFilename, document);
}

} // namespace persistence
