#include "persistence/Settings.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/DurableFile.h"
#include "persistence/SimpleXmlReader.h"
#include "persistence/SimpleXmlWriter.h"
#include "persistence/ValueScrambler.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace persistence {

// ---- InfoPopupSettings -------------------------------------------------------------------------

namespace {
// The flags in file order.
template <class Record, class Visit> void ForEachFlag(Record& r, Visit visit) {
    visit("Razor", r.Razor);
    visit("Recycler", r.Recycler);
    visit("Bomb", r.Bomb);
    visit("Overwriter", r.Overwriter);
    visit("Brick", r.Brick);
    visit("MiniShop", r.MiniShop);
    visit("CellBonusCoin", r.CellBonusCoin);
    visit("CellBonusMultiplier", r.CellBonusMultiplier);
    visit("CellBonusLife", r.CellBonusLife);
}
} // namespace

void InfoPopupSettings::Save(SimpleXmlWriter& w) const {
    w.WriteStartNode("InfoPopupSettings");
    ForEachFlag(*this, [&w](const char* name, bool value) { w.WriteAttribute(name, value); });
    w.WriteEndNode();
}

InfoPopupSettings InfoPopupSettings::Load(const SimpleXmlReader& r) {
    if (r.NodeName() != "InfoPopupSettings") throw std::runtime_error("ERROR-9727");
    InfoPopupSettings loaded;
    ForEachFlag(loaded, [&r](const char* name, bool& value) { value = r.GetAttributeBool(name, false); });
    return loaded;
}

// ---- Settings ----------------------------------------------------------------------------------

Settings& Settings::The() {
    static Settings settings;
    return settings;
}

// A whole percent p is kept as the float nearest p / 100, and reading takes back exactly p: a
// plain "times 0.01" and truncation would read 5 back as 4 and lower the saved volume on every
// save. Between whole percents the reading truncates (0.567 reads 56).
int Settings::SoundVolume() const {
    return static_cast<int>(std::floor(static_cast<double>(audio->MasterVolume()) * 100 + 1e-4));
}

void Settings::SetSoundVolume(int percent) {
    audio->SetMasterVolume(static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f);
}

void Settings::LoadFrom(const std::string& fullFilename) {
    FullFilename = fullFilename;
    std::error_code error;
    if (!std::filesystem::exists(fullFilename, error))
        throw std::runtime_error(engine::Format("ERROR-1638: File not found: '{0}'.", fullFilename));

    SimpleXmlReader r(fullFilename, MAX_FILE_BYTES); // closes its file whatever happens, when it goes
    r.FindNode("Settings");
    SkinIndex = r.GetAttributeInt("SkinIndex");
    SetLanguage(r.GetAttributeEnum<i18n::Languages>("Language", Language()));
    LanguageLoaded.Invoke(Language());
    PutMode = r.GetAttributeEnum<PutModes>("PutMode", PutModes::SingleClick);
    RotateMode = r.GetAttributeEnum<RotateModes>("RotateMode", RotateModes::Circle);
    SideBarLocation = r.GetAttributeEnum<SideBarLocations>("SideBarLocation", SideBarLocations::Left);
    JumpMode = r.GetAttributeEnum<JumpModes>("JumpMode", JumpModes::Off);
    BatterySaveMode =
        r.GetAttributeEnum<BatterySaveModes>("BatterySaveMode", BatterySaveModes::FineAnimation);
    const std::string station = r.GetAttribute("StationID");
    if (const auto id = UnscrambleValue(station)) {
        StationID = *id;
    } else {
        StationID = 0;
        engine::Log::Warning(
            engine::Format("The progress in '{0}' cannot be read; it starts from 0.", fullFilename));
    }
    RateAppCount = r.GetAttributeInt("RateAppCount", 0);
    ShareAppCount = r.GetAttributeInt("ShareAppCount", 0);
    SetSoundVolume(r.GetAttributeInt("SoundVolume", 100));
    MusicVolume = r.GetAttributeInt("MusicVolume", 100);
    IsTutorialWatched = r.GetAttributeBool("IsTutorialWatched", false);

    while (!r.ReadNextNode().empty())
        if (r.NodeName() == "InfoPopupSettings") InfoPopupSettings = InfoPopupSettings::Load(r);
    r.VerifyAndClose();
    r.Close();
}

void Settings::Save(const std::string& targetFullFilename) const {
    std::string document;
    SimpleXmlWriter w(document, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
    w.WriteStartDocument();
    w.WriteStartNode("Settings");
    w.WriteAttribute("SkinIndex", SkinIndex);
    w.WriteAttribute("Language", Language());
    w.WriteAttribute("PutMode", PutMode);
    w.WriteAttribute("RotateMode", PlayersRotateMode.value_or(RotateMode));
    w.WriteAttribute("SideBarLocation", SideBarLocation);
    w.WriteAttribute("JumpMode", JumpMode);
    w.WriteAttribute("BatterySaveMode", BatterySaveMode);
    w.WriteAttribute("StationID", ScrambleValue(StationID));
    w.WriteAttribute("RateAppCount", RateAppCount);
    w.WriteAttribute("ShareAppCount", ShareAppCount);
    w.WriteAttribute("SoundVolume", SoundVolume());
    w.WriteAttribute("MusicVolume", MusicVolume);
    w.WriteAttribute("IsTutorialWatched", IsTutorialWatched);
    InfoPopupSettings.Save(w);
    w.WriteEndNode();
    w.WriteEndDocument();
    w.Close();
    engine::device::ReplaceFileDurably(targetFullFilename, document);
}

} // namespace persistence
