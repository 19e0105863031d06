/*
 * Times writing and reading one small settings document through the project's XML writer and
 * reader. WriteSettings and ReadSettings rely on the same node and attribute names, so a change to
 * one has to be matched in the other. A SettingsFile keeps the document on disk for the length of
 * one benchmark: the write benchmark rewrites it, and one read benchmark opens it anew in each
 * round. The other read benchmark loads the text once and parses it from memory, so the gap
 * between the two reads is what file access costs.
 */
#include "persistence/Settings.h"
#include "persistence/SimpleXmlReader.h"
#include "persistence/SimpleXmlWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using persistence::LineEndings;
using persistence::SimpleXmlReader;
using persistence::SimpleXmlWriter;
using persistence::TextEncodings;

namespace {

constexpr const char* INFO_FLAGS[] = {"Razor",        "Recycler", "Bomb",          "Overwriter",
                                      "Brick",        "MiniShop", "CellBonusCoin", "CellBonusMultiplier",
                                      "CellBonusLife"};

// The settings file as the game saves it: 13 attributes on the root, nine flags on its child.
void WriteSettings(const std::string& path) {
    SimpleXmlWriter w(path, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
    w.WriteStartDocument();
    w.WriteStartNode("Settings");
    w.WriteAttribute("SkinIndex", 0);
    w.WriteAttribute("Language", "English");
    w.WriteAttribute("PutMode", "SingleClick");
    w.WriteAttribute("RotateMode", "Circle");
    w.WriteAttribute("SideBarLocation", "Left");
    w.WriteAttribute("JumpMode", "Off");
    w.WriteAttribute("BatterySaveMode", "FineAnimation");
    w.WriteAttribute("StationID", "k3Vq9");
    w.WriteAttribute("RateAppCount", 2);
    w.WriteAttribute("ShareAppCount", 1);
    w.WriteAttribute("SoundVolume", 80);
    w.WriteAttribute("MusicVolume", 100);
    w.WriteAttribute("IsTutorialWatched", true);
    w.WriteStartNode("InfoPopupSettings");
    for (const char* flag : INFO_FLAGS)
        w.WriteAttribute(flag, true);
    w.WriteEndNode();
    w.WriteEndNode();
    w.Close();
}

// Takes the reader to its end and closes it, so each round needs a reader of its own.
// DoNotOptimize keeps the compiler from dropping lookups whose results nothing uses.
void ReadSettings(SimpleXmlReader& r) {
    r.FindNode("Settings");
    benchmark::DoNotOptimize(r.GetAttributeInt("SkinIndex"));
    for (const char* name :
         {"Language", "PutMode", "RotateMode", "SideBarLocation", "JumpMode", "BatterySaveMode", "StationID"})
        benchmark::DoNotOptimize(r.GetAttribute(name));
    for (const char* name : {"RateAppCount", "ShareAppCount", "SoundVolume", "MusicVolume"})
        benchmark::DoNotOptimize(r.GetAttributeInt(name, 0));
    benchmark::DoNotOptimize(r.GetAttributeBool("IsTutorialWatched", false));
    // An empty name from ReadNextNode ends the walk.
    while (!r.ReadNextNode().empty())
        if (r.NodeName() == "InfoPopupSettings")
            for (const char* flag : INFO_FLAGS)
                benchmark::DoNotOptimize(r.GetAttributeBool(flag, false));
    r.VerifyAndClose();
    r.Close();
}

// A settings file in the temporary folder for the time of one benchmark.
struct SettingsFile {
    // The process id in the name keeps two runs going at the same time from sharing, and removing,
    // one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zarnelo-xml-bench-" + std::to_string(getpid()) + ".xml"))
            .string();
    SettingsFile() { WriteSettings(path); }
    ~SettingsFile() { std::filesystem::remove(path); }
};

void BM_Xml_WriteSettingsFile(benchmark::State& state) {
    // The constructor writes the file before timing starts, so even the first timed round finds
    // one at that path.
    const SettingsFile file;
    for (auto _ : state)
        WriteSettings(file.path);
}
BENCHMARK(BM_Xml_WriteSettingsFile);

void BM_Xml_ReadSettingsFile(benchmark::State& state) {
    const SettingsFile file;
    for (auto _ : state) {
        SimpleXmlReader r(file.path, persistence::Settings::MAX_FILE_BYTES);
        ReadSettings(r);
    }
}
BENCHMARK(BM_Xml_ReadSettingsFile);

// The same without the file system: the reader's own share of the cost.
void BM_Xml_ReadSettingsText(benchmark::State& state) {
    std::string text;
    {
        // The text is copied out within this block, so the file is closed and removed before the
        // timed loop begins.
        const SettingsFile file;
        // Binary mode keeps the CR LF pairs as written, so the text's size matches the bytes on
        // disk.
        std::ifstream in(file.path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (auto _ : state) {
        SimpleXmlReader r = SimpleXmlReader::FromText(text);
        ReadSettings(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Xml_ReadSettingsText);

} // namespace
