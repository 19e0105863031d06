#pragma once
// Settings::The(), WindowSettings::The() and Records::The() are records for the whole program: a
// test that lets the game change them gets them back as fresh records would be, with the language
// and the wording it found, when the test ends.

#include "persistence/Records.h"
#include "persistence/Settings.h"
#include "persistence/WindowSettings.h"

namespace testing_support {

class SettingsScope {
public:
    SettingsScope() { Reset(); }
    ~SettingsScope() {
        Reset();
        i18n::Trans::SetCurrentLanguage(language);
        i18n::Trans::SetCurrentWording(wording);
    }
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

    static void Reset() {
        persistence::Settings& s = persistence::Settings::The();
        const persistence::Settings fresh;
        s.FullFilename = fresh.FullFilename;
        s.StationID = fresh.StationID;
        s.RateAppCount = fresh.RateAppCount;
        s.ShareAppCount = fresh.ShareAppCount;
        s.MusicVolume = fresh.MusicVolume;
        s.IsTutorialWatched = fresh.IsTutorialWatched;
        s.InfoPopupSettings = fresh.InfoPopupSettings;
        s.SkinIndex = fresh.SkinIndex;
        s.PlayerCount = fresh.PlayerCount;
        s.PutMode = fresh.PutMode;
        s.RotateMode = fresh.RotateMode;
        s.PlayersRotateMode = fresh.PlayersRotateMode;
        s.JumpMode = fresh.JumpMode;
        s.BatterySaveMode = fresh.BatterySaveMode;
        s.SideBarLocation = fresh.SideBarLocation;
        persistence::WindowSettings::The() = {};
        persistence::Records::The() = {};
    }

private:
    i18n::Languages language = i18n::Trans::CurrentLanguage();
    i18n::Wordings wording = i18n::Trans::CurrentWording();
};

} // namespace testing_support
