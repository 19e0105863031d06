/*
 * Keeps per-station figures in a map that LoadFrom fills, Add updates and Save writes out.
 * LoadFrom comes first, since it sets the file name Save uses. Add changes memory only, so a
 * game's result reaches the disk with the next Save. Reading and writing share one list of
 * figures, which keeps the attribute names the same both ways.
 */
#include "persistence/Records.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/DurableFile.h"
#include "persistence/Settings.h"
#include "persistence/SimpleXmlReader.h"
#include "persistence/SimpleXmlWriter.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace persistence {

namespace {

// The figures in file order, each with its attribute's name.
template <class Record, class Visit> void ForEachFigure(Record& r, Visit visit) {
    // A new figure has to be listed here to be saved and loaded at all. A renamed one reads as 0
    // from files written before, because ReadStation falls back to 0 for a missing attribute.
    visit("Played", r.Played);
    visit("Completed", r.Completed);
    visit("BestScore", r.BestScore);
    visit("FewestPuts", r.FewestPuts);
    visit("ShortestTimeMs", r.ShortestTimeMs);
    visit("Stars", r.Stars);
}

// A station's figures as the game can have made them; anything else is no file of ours.
StationRecord ReadStation(const SimpleXmlReader& r) {
    StationRecord read;
    ForEachFigure(read, [&r](const char* name, int& value) {
        value = r.GetAttributeInt(name, 0);
        if (value < 0) r.ThrowException(engine::Format("'{0}' is below 0", name));
    });
    if (read.Completed > read.Played) r.ThrowException("more games completed than played");
    if (read.Stars > 3) r.ThrowException("more than three stars");
    return read;
}

// The kept figure of a completion bettered by a smaller one, or the first completion's.
int Fewer(int kept, int now, bool first, bool& bettered) {
    // Only a strictly smaller figure counts as bettered: 41 kept and 38 now gives 38 and true, 41
    // again gives 41 and false. On the first completion kept is still 0, and the minimum would
    // hold that 0 for good, so now is taken as it is.
    bettered = !first && now < kept;
    return first ? now : std::min(kept, now);
}

} // namespace

Records& Records::The() {
    static Records records;
    return records;
}

StationRecord Records::Of(int stationID) const {
    // Looked up with find, since operator[] would add an empty station that the next save writes.
    const auto found = stations.find(stationID);
    return found == stations.end() ? StationRecord{} : found->second;
}

RecordNews Records::Add(int stationID, const GameResult& game) {
    StationRecord& kept = stations[stationID];
    ++kept.Played;
    RecordNews news;
    if (!game.Completed) return news;
    // The count from before the increment is compared, so first is true only when it goes from 0
    // to 1.
    const bool first = kept.Completed++ == 0;
    // The news must be worked out before the two max lines below, which overwrite the figures it
    // compares with.
    news.BestScore = !first && game.Score > kept.BestScore;
    news.Stars = !first && game.Stars > kept.Stars;
    kept.BestScore = std::max(kept.BestScore, game.Score);
    kept.Stars = std::max(kept.Stars, game.Stars);
    kept.FewestPuts = Fewer(kept.FewestPuts, game.Puts, first, news.FewestPuts);
    kept.ShortestTimeMs = Fewer(kept.ShortestTimeMs, game.TimeMs, first, news.ShortestTime);
    return news;
}

void Records::LoadFrom(const std::string& fullFilename) {
    stations.clear();
    FullFilename = fullFilename;
    std::error_code missing;
    if (!std::filesystem::exists(fullFilename, missing)) {
        engine::Log::Warning(engine::Format("Cannot find {0}: the records start empty.", fullFilename));
        return;
    }
    try {
        SimpleXmlReader r(fullFilename, MAX_FILE_BYTES);
        r.FindNode("Records");
        // Nodes of other names are passed over; of two stations with the same ID the later one
        // counts.
        while (!r.ReadNextNode().empty())
            if (r.NodeName() == "Station") stations[r.GetAttributeInt("ID")] = ReadStation(r);
        r.VerifyAndClose();
        r.Close();
    } catch (const std::runtime_error& failure) {
        // Stations read before the failure go too, so the record is either the whole file or
        // empty. The reader was local to the try block and has already let go of the file that is
        // renamed next.
        stations.clear();
        Settings::WarnAndSetAsideUnreadable(
            fullFilename,
            engine::Format("Cannot read {0} ({1}): it is kept as {0}.unreadable, and the records "
                           "start empty.",
                           fullFilename, failure.what()));
    }
}

void Records::Save() const {
    std::string document;
    SimpleXmlWriter w(document, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
    w.WriteStartDocument();
    w.WriteStartNode("Records");
    for (const auto& [id, record] : stations) {
        w.WriteStartNode("Station");
        w.WriteAttribute("ID", id);
        ForEachFigure(record, [&w](const char* name, int value) { w.WriteAttribute(name, value); });
        w.WriteEndNode();
    }
    w.WriteEndNode();
    w.WriteEndDocument();
    w.Close();
    engine::device::ReplaceFileDurably(FullFilename, document);
}

} // namespace persistence
