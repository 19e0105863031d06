/*
 * Reads and writes the settings file for the one record of the run. LoadFrom finds the root node,
 * ReadRoot turns its attributes into fields, and the popup flags follow from their own node inside
 * the root. Save writes the same names back. Sound volume and language are not fields here: they
 * live in the attached audio device and in the translations, so loading changes those directly.
 * The set-aside functions at the end also serve the records and the saved games.
 */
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
#include <string_view>
#include <type_traits>

namespace persistence {

// ---- InfoPopupSettings -------------------------------------------------------------------------

namespace {

// One setting's value from the node the reader stands on; the fallback when it is missing, and
// with a warning when it does not convert.
template <class T> T Setting(const SimpleXmlReader& r, std::string_view name, T fallback) {
    // The type of the fallback picks the getter: a bool, an enumeration, or else an int. A missing
    // value gives the fallback silently, an unusable one gives it with a warning, and the
    // exception stops here so that the remaining settings are still read.
    try {
        if constexpr (std::is_same_v<T, bool>) {
            return r.GetAttributeBool(name, fallback);
        } else if constexpr (std::is_enum_v<T>) {
            return r.GetAttributeEnum<T>(name, fallback);
        } else {
            return r.GetAttributeInt(name, fallback);
        }
    } catch (const std::runtime_error& failure) {
        engine::Log::Warning(engine::Format("{0}: the setting reads as its default.", failure.what()));
        return fallback;
    }
}

// The flags in file order.
template <class Record, class Visit> void ForEachFlag(Record& r, Visit visit) {
    // Both Save and Load go through this list, so a flag left out of it is neither written nor
    // read. The names are the attributes in the file.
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
    // Starts from a fresh record and falls back to false, so flags set in memory before the load
    // do not survive it.
    ForEachFlag(loaded, [&r](const char* name, bool& value) { value = Setting(r, name, false); });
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
    // 29 is kept as a float just below 0.29, which times 100 is about 28.999999; the added 0.0001
    // lifts it over 29 before the floor. The float's error times 100 stays far below that, so
    // whole percents come back exactly.
    return static_cast<int>(std::floor(static_cast<double>(audio->MasterVolume()) * 100 + 1e-4));
}

void Settings::SetSoundVolume(int percent) {
    audio->SetMasterVolume(static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f);
}

void Settings::LoadFrom(const std::string& fullFilename) {
    // Set before anything can fail, so Save() without a name has its target even after a missing
    // or unreadable file.
    FullFilename = fullFilename;
    std::error_code error;
    if (!std::filesystem::exists(fullFilename, error))
        throw std::runtime_error(engine::Format("ERROR-1638: File not found: '{0}'.", fullFilename));

    SimpleXmlReader r(fullFilename, MAX_FILE_BYTES); // closes its file whatever happens, when it goes
    // Tells the handler whether the root's attributes are already in the fields, so that it does
    // not read them again and announce the language twice.
    bool rootRead = false;
    try {
        r.FindNode("Settings");
        ReadRoot(r);
        rootRead = true;
        while (!r.ReadNextNode().empty())
            if (r.NodeName() == "InfoPopupSettings") InfoPopupSettings = InfoPopupSettings::Load(r);
        r.VerifyAndClose();
    } catch (const std::runtime_error&) {
        // A file cut short inside a node still gives the attributes before the cut.
        if (!rootRead && r.NodeName() == "Settings") ReadRoot(r);
        // Left of the = the name means the field; before :: it means the type, as lookup there
        // passes over anything that is no type or namespace.
        if (r.NodeName() == "InfoPopupSettings") InfoPopupSettings = InfoPopupSettings::Load(r);
        // The caller still learns of the failure, although the fields read so far keep their new
        // values.
        throw;
    }
    r.Close();
}

void Settings::ReadRoot(const SimpleXmlReader& r) {
    SkinIndex = Setting(r, "SkinIndex", 0);
    // The fallback is the language now in use, so a file without one leaves it unchanged.
    SetLanguage(Setting(r, "Language", Language()));
    // Comes after the language is set, so listeners find it in Language() as well. The fields
    // below are not read yet at this point, and a listener must not rely on them.
    LanguageLoaded.Invoke(Language());
    PutMode = Setting(r, "PutMode", PutModes::SingleClick);
    RotateMode = Setting(r, "RotateMode", RotateModes::Circle);
    SideBarLocation = Setting(r, "SideBarLocation", SideBarLocations::Left);
    JumpMode = Setting(r, "JumpMode", JumpModes::Off);
    BatterySaveMode = Setting(r, "BatterySaveMode", BatterySaveModes::FineAnimation);
    const std::string station = r.GetAttribute("StationID");
    // The progress is stored scrambled, not as a plain number, so it cannot go through Setting and
    // has its own fallback and warning.
    if (const auto id = UnscrambleValue(station)) {
        StationID = *id;
    } else {
        StationID = 0;
        engine::Log::Warning(
            engine::Format("The progress in '{0}' cannot be read; it starts from 0.", FullFilename));
    }
    RateAppCount = Setting(r, "RateAppCount", 0);
    ShareAppCount = Setting(r, "ShareAppCount", 0);
    // Goes to the audio device at once, held to 0..100: a stored 150 plays and is saved again as
    // 100.
    SetSoundVolume(Setting(r, "SoundVolume", 100));
    MusicVolume = Setting(r, "MusicVolume", 100);
    IsTutorialWatched = Setting(r, "IsTutorialWatched", false);
}

void Settings::SetAsideUnreadable(const std::string& fullFilename) {
    const std::string aside = fullFilename + ".unreadable";
    std::error_code error;
    std::filesystem::rename(fullFilename, aside, error);
    if (error)
        throw std::runtime_error(
            engine::Format("Cannot keep '{0}' as '{1}': {2}.", fullFilename, aside, error.message()));
}

void Settings::WarnAndSetAsideUnreadable(const std::string& fullFilename, const std::string& warning) {
    engine::Log::Warning(warning);
    // A failed rename is only logged, so a load that calls this carries on with its empty record;
    // the file then keeps its own name.
    try {
        SetAsideUnreadable(fullFilename);
    } catch (const std::runtime_error& keeping) {
        engine::Log::Error(keeping.what());
    }
}

void Settings::Save(const std::string& targetFullFilename) const {
    std::string document;
    SimpleXmlWriter w(document, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
    w.WriteStartDocument();
    w.WriteStartNode("Settings");
    w.WriteAttribute("SkinIndex", SkinIndex);
    w.WriteAttribute("Language", Language());
    w.WriteAttribute("PutMode", PutMode);
    // With SideBar shown by a lesson and Circle in PlayersRotateMode, Circle is written; with no
    // lesson's value set, RotateMode itself is.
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
    // Has to come before the root is closed, since the popup node belongs inside it.
    InfoPopupSettings.Save(w);
    w.WriteEndNode();
    w.WriteEndDocument();
    w.Close();
    // Reached only once the whole document is built, so an exception while writing it leaves the
    // target untouched. The target may differ from FullFilename, which stays as it is.
    engine::device::ReplaceFileDurably(targetFullFilename, document);
}

} // namespace persistence
