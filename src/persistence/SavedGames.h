#pragma once
// SavedGames: the games left in progress, at most one a station, kept between runs so that a game
// closed, killed or sent to the background goes on where it was when its station is opened again.
// They live in SavedGames.xml beside Settings.xml, in the same dialect and with the same durable
// save as the records; the file goes once no game is left in it. One record lives for the whole
// run (SavedGames::The()).
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <SavedGames Format="1">
//      <Game Station="5" Players="2">
//         <Piece Player="0" X="4.5" Y="7" Angle="90" />
//         <Line Text="table-model 1" />
//         <Line Text="size 10 16" />
//         ...
//      </Game>
//   </SavedGames>
//
// The table's own text (a Line each) is the table model's, which says its own version in its
// first line; Format says how the rest is written. A file of another format is read as none.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace persistence {

// Where a player's piece was held when the game was saved.
struct SavedPiece {
    int Player = 0;
    // In cells of the table, (0, 0) the centre of its lower-left cell; doubles, so that a float
    // position divided by the cell's size and multiplied back is the very same float.
    double X = 0, Y = 0;
    float Angle = 0; // degrees counter-clockwise, as drawn (perhaps mid-turn)

    bool operator==(const SavedPiece&) const = default;
};

struct SavedGame {
    int Players = 1;
    std::string Table; // the table model's text, lines ending in '\n'
    std::vector<SavedPiece> Pieces;

    bool operator==(const SavedGame&) const = default;
};

class SavedGames {
public:
    static SavedGames& The();

    static constexpr const char* FILE_NAME = "SavedGames.xml";
    static constexpr int FORMAT = 1;
    // A game's table is a few kilobytes: anything near this size is no file of ours.
    static constexpr size_t MAX_FILE_BYTES = 4 * 1024 * 1024;

    std::string FullFilename;

    // The station's saved game, or null.
    const SavedGame* Of(int stationID) const;
    // The game in place of any the station had.
    void Keep(int stationID, SavedGame game);
    // Forgets the station's game; false when it had none.
    bool Drop(int stationID);

    // Reads the file and remembers its name for the saves. A missing file means no saved game;
    // one that cannot be read (another format, cut short, not this dialect) is a warning and no
    // saved game, and is kept beside as "{file}.unreadable" first.
    void LoadFrom(const std::string& fullFilename);
    // Writes every game to FullFilename durably (engine/device/DurableFile.h), or removes the
    // file when none is left. Failures are passed on.
    void Save() const;

private:
    std::map<int, SavedGame> games; // by station ID
};

} // namespace persistence
