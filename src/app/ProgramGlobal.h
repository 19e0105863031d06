#pragma once
// ProgramGlobal: the application object. One lives on the canvas for the whole run; when it is
// made it starts the game (hides the windows, sets up the layout, loads the settings, shows the
// main menu). Afterwards it is where every part of the game goes for application-wide things:
//
//   sounds      PlayButtonAudio (at most once a frame), PlayErrorAudio
//   language    ChangeLanguage, OnLanguageChanged; skin ChangeSkin
//   layout      LocalToWorldFactor and its change event, IsPortrait, the drag threshold
//   settings    SaveSettings, SaveWindowSettings, SaveRecords, SaveGames, QuitGame
//   outside     rate, share, support mail, web page, the maker's page of games

#include "app/EscHandlerWindow.h"
#include "engine/core/Event.h"
#include "engine/device/Device.h"
#include "engine/device/Services.h"
#include "engine/ui/TextureSource.h"
#include "i18n/Trans.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
class AudioDevice;
class TextureSource;
} // namespace engine

namespace persistence {
class Settings;
}

namespace app {

class AboutWindow;
class FPSController;
class ParentalControlPopupWindow;
class SettingsWindow;

enum class ClientOSs : int32_t { Unknown = 0, Windows = 1, Android = 2, IOS = 3 };

// What the scene sets up for the application object.
struct ProgramGlobalScene {
    engine::Ref<EscHandlerWindow> MainMenu, MapWindow, GameWindow;
    engine::Ref<app::AboutWindow> AboutWindow;
    engine::Ref<app::SettingsWindow> SettingsWindow;
    engine::Ref<app::ParentalControlPopupWindow> ParentalControlPopupWindow;
    engine::Ref<app::FPSController> FPSController;

    const engine::AudioClip* ButtonAudio = nullptr;
    const engine::AudioClip* ButtonCloseAudio = nullptr;  // required, but the button sound plays
    const engine::AudioClip* ValueChangedAudio = nullptr; // required, but the button sound plays
    const engine::AudioClip* ErrorAudio = nullptr;

    // The links to the outside: configuration of the build (content/texts/Links.h).
    std::string EmailSupport, WebUrl, AppUrlIOS, AppUrlAndroid, AppUrlOther, DeveloperUrl;

    // Art assets of the picture attached to a share, normally and during the store's review.
    std::string ShareGraphicNormal, ShareGraphicForIOSReview;

    // The language this run starts in whatever the settings file says (--lang); none: the file's.
    std::optional<i18n::Languages> StartLanguage;
};

class ProgramGlobal : public common::CommonComponent, public ProgramGlobalScene {
public:
    inline static engine::Ref<ProgramGlobal> The;

    static constexpr float CHANGE_THRESHOLD = 0.0012f;     // of the scaler's weight and the factor
    static constexpr float PORTRAIT_LIMIT = 9.0f / 16.0f;  // width / height from which height rules
    static constexpr float LANDSCAPE_LIMIT = 16.0f / 9.0f; // the same on a landscape screen
    static constexpr engine::Vec2 PORTRAIT_REFERENCE{1080, 1920}, LANDSCAPE_REFERENCE{1920, 1080};
    static constexpr int DRAG_THRESHOLD_DIVISOR = 50; // screen height / this = drag pixels
    static constexpr engine::PixelSize SHARE_PICTURE_PIXELS{1024, 1024};
    // Art drawn in the background (a browser's) comes a few frames after it is first asked for: a
    // share waits for its picture this long at most (game seconds), then goes without it.
    static constexpr double SHARE_PICTURE_WAIT_SEC = 2.0;
    static constexpr std::chrono::hours REVIEW_PERIOD{24 * 10};

    ProgramGlobal(const engine::device::Services& services, ProgramGlobalScene scene);

    // Screen pixels per layout unit: the canvas's scale factor.
    float LocalToWorldFactor = 1;
    engine::Event<float> OnLocalToWorldFactorChanged;
    engine::Event<> OnLanguageChanged;
    engine::Event<bool> OnIsDebugChanged;

    // The wall clock of the review rule; tests set their own.
    std::function<std::chrono::system_clock::time_point()> UtcNow = [] {
        return std::chrono::system_clock::now();
    };

    // ---- Properties ----------------------------------------------------------------------------
    static const std::string& AppName();
    const std::string& AppUrlCurrent() const;
    bool IsIOS() const; // iOS and macOS
    bool IsAndroid() const;
    bool IsWindows() const;
    ClientOSs ClientOS() const;
    bool IsDebug() const { return isDebug; }
    void SetIsDebug(bool value);
    // The screen is narrower than it is high.
    static bool IsPortrait();

    // ---- Interface sounds ----------------------------------------------------------------------
    void PlayButtonAudio();
    void PlayButtonCloseAudio() { PlayButtonAudio(); }
    void PlayValueChangedAudio() { PlayButtonAudio(); }
    void PlayErrorAudio();

    // ---- Language, skin, layout ----------------------------------------------------------------
    // Sets the language, tells the listeners and re-translates the texts under the window.
    void ChangeLanguage(EscHandlerWindow* callerWindow, i18n::Languages newLanguage);
    void ChangeSkin();
    void AdjustAspectRatio();
    void RefreshLocalToWorldFactor();
    void RefreshPixelDragThreshold();

    // ---- The outside ---------------------------------------------------------------------------
    void ButtonRateApp_Clicked();
    void ButtonShareApp_Clicked();
    void ButtonEmail_Clicked();
    void ButtonWeb_Clicked();
    void ButtonDeveloper_Clicked();
    // The store's review period: until ten days after the build moment of the version text.
    bool ShouldWeUseIOSReviewHack() const;

    // ---- Settings and quitting -----------------------------------------------------------------
    void SaveSettings();
    // Window.xml, with the window's place as the device has it now; nothing in a run that keeps no
    // window file (headless).
    void SaveWindowSettings();
    // Records.xml; a save that fails is logged as an error, and the records stay in memory.
    void SaveRecords();
    // SavedGames.xml; a save that fails is logged as an error, and the games stay in memory.
    void SaveGames();
    void QuitGame();

    engine::device::Device& GetDevice() const { return device; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadSettings();
    void LoadRecords();
    void LoadSavedGames();
    void ScreenSizeChanged();
    void PlayOncePerFrame(const engine::AudioClip* clip, int64_t& frameLastPlayed);
    // What a rate or share that finished does: one more on its counter, then a save.
    std::function<void()> CountAndSave(int persistence::Settings::*counter);
    // Shares once the picture's pixels are there (at once where art is drawn on the spot).
    engine::Routine ShareWithPicture(std::string text, std::string picture);

    engine::device::Device& device;
    engine::TextureSource& textures;
    engine::AudioDevice& audio;
    bool isDebug = false;
    int64_t _frameLastPlayedButtonAudio = -1;
    int64_t _frameLastPlayedErrorAudio = -1;
    engine::RoutineId shareWaiting = 0; // the share still waiting for its picture, if any
    engine::Subscription screenSubscription, quitSubscription, languageLoadedSubscription;
};

// The moment a version text "yyyyMMdd.HHmm" names, read as UTC as the build stamps it; nothing
// for a text of another form.
std::optional<std::chrono::system_clock::time_point> BuildMoment(std::string_view versionText);

} // namespace app
