// The player's records: which figures a game betters, the file's bytes and its way back, and files
// that cannot be read, which cost the records and never the run.

#include "persistence/Records.h"

#include "support/LogCapture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using persistence::GameResult;
using persistence::RecordNews;
using persistence::Records;
using persistence::StationRecord;
using testing_support::ReadBytes;
using testing_support::TempPath;
using testing_support::WriteBytes;

namespace {

// The file starts with the three bytes of the UTF-8 byte order mark, and its lines end in "\r\n".
const std::string HEAD = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

// A finished game; the leading true is what separates it from a lost one.
GameResult Completed(int score, int puts, int timeMs, int stars) {
    return {true, score, puts, timeMs, stars};
}

// A StationRecord lists games played, games completed, best score, fewest puts, shortest time in
// milliseconds and stars, in that order. RecordNews has one flag for each of the last four.
TEST(Records, EachFigureKeepsTheBetterOfTwoCompletionsAndSaysWhichFell) {
    Records records;
    EXPECT_EQ(records.Of(4), StationRecord{});
    EXPECT_FALSE(records.Add(4, {false, 900, 30, 50000, 0}).Any()) << "a lost game breaks no record";
    EXPECT_EQ(records.Of(4), (StationRecord{1, 0, 0, 0, 0, 0})) << "but it is played";
    // The figures are still 0 here because no game was completed. 0 puts and 0 ms therefore mean
    // "none yet" and not a best that nothing could beat.
    EXPECT_FALSE(records.Add(4, Completed(5000, 40, 80000, 2)).Any())
        << "the first completion has none to break";
    EXPECT_EQ(records.Of(4), (StationRecord{2, 1, 5000, 40, 80000, 2}));

    struct Case {
        GameResult game;
        RecordNews news;
        StationRecord after;
    };
    // The rows build on one another: each game is added to the record the row before it left, so a
    // row can't be moved or removed without new figures in those after it. In the third, 39 puts
    // beat 40 and only the second flag is set, while the score of 100 leaves 6000 standing.
    const Case cases[] = {
        // Worse in every way: nothing falls, only the counts go up.
        {Completed(4000, 45, 90000, 1), {}, {3, 2, 5000, 40, 80000, 2}},
        // Each figure on its own: a higher score, fewer puts, a shorter time, more stars.
        {Completed(6000, 45, 90000, 2), {true, false, false, false}, {4, 3, 6000, 40, 80000, 2}},
        {Completed(100, 39, 90000, 1), {false, true, false, false}, {5, 4, 6000, 39, 80000, 2}},
        {Completed(100, 50, 79999, 1), {false, false, true, false}, {6, 5, 6000, 39, 79999, 2}},
        {Completed(100, 50, 90000, 3), {false, false, false, true}, {7, 6, 6000, 39, 79999, 3}},
        // Equal figures are no record.
        {Completed(6000, 39, 79999, 3), {}, {8, 7, 6000, 39, 79999, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(records.Add(4, c.game), c.news) << c.game.Score;
        EXPECT_EQ(records.Of(4), c.after) << c.game.Score;
    }
    EXPECT_EQ(records.Of(5), StationRecord{}) << "the other stations are untouched";
}

// Files stay on disk from one test or run to the next, so both the records file and its set-aside
// copy are removed before each test.
struct RecordsFileTest : ::testing::Test {
    std::string file = TempPath("Records.xml");
    testing_support::LogCapture log;

    void SetUp() override {
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(file + ".unreadable");
    }
};

TEST_F(RecordsFileTest, ASaveHasTheseBytesAndReadsBackWhole) {
    Records saved;
    saved.FullFilename = file;
    // Station 12 is added before station 2, yet the file lists 2 first: stations are written by
    // number, neither in the order they were added nor as text, where "12" would come before "2".
    saved.Add(12, {false, 300, 10, 20000, 0});
    saved.Add(2, Completed(5230, 41, 73500, 2));
    saved.Save();
    EXPECT_EQ(ReadBytes(file),
              HEAD + "<Records>\r\n"
                     "   <Station ID=\"2\" Played=\"1\" Completed=\"1\" BestScore=\"5230\" FewestPuts=\"41\" "
                     "ShortestTimeMs=\"73500\" Stars=\"2\" />\r\n"
                     "   <Station ID=\"12\" Played=\"1\" Completed=\"0\" BestScore=\"0\" FewestPuts=\"0\" "
                     "ShortestTimeMs=\"0\" Stars=\"0\" />\r\n"
                     "</Records>");
    // Needs xmllint on the path; an exit code of 0 means the file is well-formed XML.
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "' 2>/dev/null").c_str()), 0);

    Records loaded;
    loaded.Add(7, Completed(1, 1, 1, 1)); // what was there before the load goes
    loaded.LoadFrom(file);
    EXPECT_EQ(loaded.FullFilename, file);
    EXPECT_EQ(loaded.Of(2), saved.Of(2));
    EXPECT_EQ(loaded.Of(12), saved.Of(12));
    EXPECT_EQ(loaded.Of(7), StationRecord{});
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(RecordsFileTest, NoFileIsAWarningAndEmptyRecordsThatTheFirstSaveWrites) {
    Records loaded;
    // The load remembers the file name even though there is no file, which is why the Save below
    // needs no FullFilename.
    loaded.LoadFrom(file);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].text, "Cannot find " + file + ": the records start empty.");
    EXPECT_FALSE(std::filesystem::exists(file));
    loaded.Add(3, Completed(10, 1, 1000, 1));
    loaded.Save();
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(RecordsFileTest, AFileThatCannotBeReadIsAWarningEmptyRecordsAndIsKeptBeside) {
    // The station element is complete, only the closing tag of Records is gone. What was read
    // before the error must not be kept.
    const std::string station =
        "<Records><Station ID=\"2\" Played=\"3\" Completed=\"1\" BestScore=\"900\" />";
    // The last rows are well-formed XML with figures that can't be accepted: a negative count,
    // more completions than games, four stars.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<Settings />",                                            // another file of the game
        station,                                                   // cut short
        "<Records><Station ID=\"2\" Played=\"many\" /></Records>", // no number
        "<Records><Station Played=\"1\" /></Records>",             // no station
        "<Records><Station ID=\"2\" Played=\"-1\" /></Records>",
        "<Records><Station ID=\"2\" Played=\"1\" Completed=\"2\" /></Records>",
        "<Records><Station ID=\"2\" Played=\"1\" Completed=\"1\" Stars=\"4\" /></Records>",
    };
    for (const std::string& bytes : cases) {
        WriteBytes(file, bytes);
        // The capture goes on collecting through the whole loop, so it is emptied to count the
        // lines of this round alone.
        log.lines.clear();
        Records loaded;
        // Gives station 2 a record beforehand, so finding it empty shows that a failed load also
        // clears what was there.
        loaded.Add(2, Completed(1, 1, 1, 1));
        loaded.LoadFrom(file);
        EXPECT_EQ(loaded.Of(2), StationRecord{}) << bytes;
        ASSERT_EQ(log.lines.size(), 1u) << bytes;
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning) << bytes;
        EXPECT_NE(log.lines[0].text.find("Cannot read " + file), std::string::npos) << log.lines[0].text;
        // Each round finds the copy of the round before, so a new unreadable file has to replace
        // an older one.
        EXPECT_EQ(ReadBytes(file + ".unreadable"), bytes) << "nothing of it is lost";
        EXPECT_FALSE(std::filesystem::exists(file)) << "the next save writes a new one";
    }
}

TEST_F(RecordsFileTest, ASaveThatCannotBeWrittenFails) {
    Records records;
    // The folder doesn't exist, and Save is expected to throw rather than log a warning as a
    // failed load does.
    records.FullFilename = TempPath("no-such-folder") + "/Records.xml";
    records.Add(2, Completed(100, 10, 5000, 1));
    EXPECT_THROW(records.Save(), std::runtime_error);
}

} // namespace
