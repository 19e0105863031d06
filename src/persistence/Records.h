#pragma once
// Records: what the player has done on each station, kept between runs: games played and
// completed, and of the completions the best score, the fewest puts, the shortest time and the
// most stars. They live in Records.xml beside Settings.xml, in the same dialect and with the same
// durable save, so that Settings.xml keeps its bytes. One record lives for the whole run
// (Records::The()).
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <Records>
//      <Station ID="2" Played="3" Completed="2" BestScore="5230" FewestPuts="41" ShortestTimeMs="73500"
//               Stars="2" />
//   </Records>

#include <cstddef>
#include <map>
#include <string>

namespace persistence {

// One station's figures. The best ones are of completed games only: 0 before the first completion.
struct StationRecord {
    int Played = 0;    // games that ended, completed or over
    int Completed = 0; // of them, the completed ones
    int BestScore = 0, FewestPuts = 0, ShortestTimeMs = 0, Stars = 0;

    bool operator==(const StationRecord&) const = default;
};

// How one game ended.
struct GameResult {
    bool Completed = false;
    int Score = 0, Puts = 0, TimeMs = 0;
    int Stars = 0; // 1..3 for a completed game
};

// The figures a game has bettered. A first completion sets the figures but breaks nothing: there
// was no record to break.
struct RecordNews {
    bool BestScore = false, FewestPuts = false, ShortestTime = false, Stars = false;

    bool Any() const { return BestScore || FewestPuts || ShortestTime || Stars; }
    bool operator==(const RecordNews&) const = default;
};

class Records {
public:
    // The record of the run.
    static Records& The();

    static constexpr const char* FILE_NAME = "Records.xml";
    // A station's line is about 120 bytes: anything near this size is no records file.
    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

    std::string FullFilename;

    // The station's figures; all 0 for a station never played.
    StationRecord Of(int stationID) const;
    // Counts the game on the station, keeps the better of its figures and says which it bettered.
    RecordNews Add(int stationID, const GameResult& game);

    // Reads the file into the record and remembers its name for the saves. A missing file (a
    // first run) or one that cannot be read (not this dialect, cut short, a figure that is no
    // number) leaves the records empty with a warning: never a failure. A file that cannot be read
    // is kept beside as "{file}.unreadable" first, so the next save loses nothing of it.
    void LoadFrom(const std::string& fullFilename);
    // Writes the record whole to FullFilename, durably (engine/device/DurableFile.h). Failures are
    // passed on.
    void Save() const;

private:
    std::map<int, StationRecord> stations; // by station ID, in the file's order
};

} // namespace persistence
