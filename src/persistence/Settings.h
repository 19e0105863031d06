#pragma once
// Settings: everything the game remembers between runs (options, station progress, counters,
// the info popups already shown), and its file, Settings.xml in the data folder. One record lives
// for the whole run (Settings::The()); parts of the game change its fields directly and ask the
// application to save it at their save points.

#include "common/EnumText.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Event.h"
#include "i18n/Trans.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace persistence {

class SimpleXmlReader;
class SimpleXmlWriter;

// Which info popups have been shown.
struct InfoPopupSettings {
    bool Razor = false;
    bool Recycler = false;
    bool Bomb = false;
    bool Overwriter = false;
    bool Brick = false;
    bool MiniShop = false;
    bool CellBonusCoin = false;
    bool CellBonusMultiplier = false;
    bool CellBonusLife = false;

    void Reset() { *this = {}; }
    void MarkAllShown() {
        Razor = Recycler = Bomb = Overwriter = Brick = MiniShop = CellBonusCoin = CellBonusMultiplier =
            CellBonusLife = true;
    }
    void Save(SimpleXmlWriter& w) const;
    // Reads the node the reader has just read, which must be an InfoPopupSettings node
    // ("ERROR-9727" otherwise); missing flags read false.
    static InfoPopupSettings Load(const SimpleXmlReader& r);
};

class Settings {
public:
    enum class PutModes : int32_t { SingleClick = 0, DoubleClick = 1 };
    enum class RotateModes : int32_t { Circle = 0, SideBar = 1, TwoFingers = 2 };
    enum class JumpModes : int32_t { Off = 0, LongClick = 1 };
    enum class BatterySaveModes : int32_t { FineAnimation = 0, BatterySaver = 1 };
    enum class SideBarLocations : int32_t { Left = 0, Right = 1 };

    // The record of the run.
    static Settings& The();

    // The file the game writes is under 1 KB: anything near this size is no settings file.
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;

    std::string FullFilename;
    int StationID = 0; // the highest completed station, 0 for none
    int RateAppCount = 0;
    int ShareAppCount = 0;
    int MusicVolume = 100;
    bool IsTutorialWatched = false;
    persistence::InfoPopupSettings InfoPopupSettings;
    int SkinIndex = 0;
    int PlayerCount = 1; // chosen in the main menu; never stored
    PutModes PutMode = PutModes::SingleClick;
    RotateModes RotateMode = RotateModes::Circle;
    // While a lesson shows its own rotate modes in RotateMode, the player's own: what a save writes
    // then, so a save in the middle of the lesson (quitting the app) keeps the player's choice.
    std::optional<RotateModes> PlayersRotateMode;
    JumpModes JumpMode = JumpModes::Off;
    BatterySaveModes BatterySaveMode = BatterySaveModes::FineAnimation;
    SideBarLocations SideBarLocation = SideBarLocations::Left;

    // The audio output's master volume in percent: reads truncated, writes clamped to 0..100.
    int SoundVolume() const;
    void SetSoundVolume(int percent);
    // The output whose master volume SoundVolume is; until one is attached, a silent one.
    void AttachAudio(engine::AudioDevice& device) { audio = &device; }
    // Back to the silent output when `device`, the one attached, is going away.
    void DetachAudio(const engine::AudioDevice& device) {
        if (audio == &device) audio = &silentOutput;
    }

    // The current language of the translations.
    i18n::Languages Language() const { return i18n::Trans::CurrentLanguage(); }
    void SetLanguage(i18n::Languages language) { i18n::Trans::SetCurrentLanguage(language); }
    // Told when a load has set the language, so the application can announce it.
    engine::Event<i18n::Languages> LanguageLoaded;

    // Reads the file into the record, field by field. A value that is there but unusable (a bad
    // number, an enumeration member a newer version may know) reads as the field's default, with
    // a warning: one bad value costs that value only. Fails with "ERROR-1638: File not found:
    // '{0}'." for a missing file and with the reader's error for one that cannot be read as a
    // whole (no regular file, not this dialect, cut short); the fields it could still read, the
    // ones before a cut included, have their new values then.
    void LoadFrom(const std::string& fullFilename);
    // Moves a file that could not be read out of the way of a new one, to "{file}.unreadable"
    // (one copy: it replaces an older one), so that nothing of it is lost. Fails naming both.
    static void SetAsideUnreadable(const std::string& fullFilename);
    void Save() const { Save(FullFilename); }
    // Writes the file whole in memory, then puts it in the target's place durably
    // (engine/device/DurableFile.h), so a failed save (a full disk, a crash, a power cut) leaves the
    // previous file as it was. Failures are passed on.
    void Save(const std::string& targetFullFilename) const;

private:
    // The root node's attributes, from the node the reader has just read.
    void ReadRoot(const SimpleXmlReader& r);

    engine::NullAudioDevice silentOutput;
    engine::AudioDevice* audio = &silentOutput;
};

} // namespace persistence

template <> struct common::EnumInfo<persistence::Settings::PutModes> {
    using E = persistence::Settings::PutModes;
    static constexpr std::array<EnumMember<E>, 2> members{
        {{E::SingleClick, "SingleClick"}, {E::DoubleClick, "DoubleClick"}}};
};
template <> struct common::EnumInfo<persistence::Settings::RotateModes> {
    using E = persistence::Settings::RotateModes;
    static constexpr std::array<EnumMember<E>, 3> members{
        {{E::Circle, "Circle"}, {E::SideBar, "SideBar"}, {E::TwoFingers, "TwoFingers"}}};
};
template <> struct common::EnumInfo<persistence::Settings::JumpModes> {
    using E = persistence::Settings::JumpModes;
    static constexpr std::array<EnumMember<E>, 2> members{{{E::Off, "Off"}, {E::LongClick, "LongClick"}}};
};
template <> struct common::EnumInfo<persistence::Settings::BatterySaveModes> {
    using E = persistence::Settings::BatterySaveModes;
    static constexpr std::array<EnumMember<E>, 2> members{
        {{E::FineAnimation, "FineAnimation"}, {E::BatterySaver, "BatterySaver"}}};
};
template <> struct common::EnumInfo<persistence::Settings::SideBarLocations> {
    using E = persistence::Settings::SideBarLocations;
    static constexpr std::array<EnumMember<E>, 2> members{{{E::Left, "Left"}, {E::Right, "Right"}}};
};
