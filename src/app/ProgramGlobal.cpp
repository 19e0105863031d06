/*
 * Starts the game and then serves application-wide requests through the single instance The. Awake
 * claims The, hides the windows, fits the layout, loads settings, records and saved games, and
 * shows the main menu last. Later screen size changes run the same three layout steps again, and a
 * quit asked for by the device goes through QuitGame. The button handlers pass rating and sharing
 * to ShareHelper and open other addresses through the device. The persistent data lives in the
 * singletons of the persistence namespace; this object chooses when to load and save it.
 */
#include "app/ProgramGlobal.h"

#include "app/AboutWindow.h"
#include "app/FPSController.h"
#include "app/ParentalControlPopupWindow.h"
#include "app/SettingsWindow.h"
#include "app/ShareHelper.h"
#include "audio/SoundManager.h"
#include "common/EscapeURL.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Version.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextureSource.h"
#include "i18n/Skin.h"
#include "persistence/Records.h"
#include "persistence/SavedGames.h"
#include "persistence/Settings.h"
#include "persistence/WindowSettings.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <stdexcept>

namespace app {

namespace {

using engine::device::Platform;
using persistence::Settings;

// The slice must lie inside the text, which BuildMoment ensures by checking the length first.
// from_chars stops at the first character it cannot use, so "1a" ends short of the slice and gives
// nothing instead of 1.
std::optional<int> Digits(std::string_view text, size_t from, size_t count) {
    int value = 0;
    const char* begin = text.data() + from;
    const auto [end, failure] = std::from_chars(begin, begin + count, value);
    if (failure != std::errc() || end != begin + count) return std::nullopt;
    return value;
}

} // namespace

std::optional<std::chrono::system_clock::time_point> BuildMoment(std::string_view versionText) {
    using namespace std::chrono;
    // "yyyyMMdd.HHmm"
    if (versionText.size() != 13 || versionText[8] != '.') return std::nullopt;
    // In the 13 characters the year starts at 0, the month at 4 and the day at 6; the dot is at 8,
    // the hour at 9 and the minute at 11.
    const auto y = Digits(versionText, 0, 4), mo = Digits(versionText, 4, 2), d = Digits(versionText, 6, 2);
    const auto h = Digits(versionText, 9, 2), mi = Digits(versionText, 11, 2);
    if (!y || !mo || !d || !h || !mi || *h > 23 || *mi > 59) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // The calendar check refuses combinations such as month 13 or 30 February, which parse well as
    // numbers.
    if (!date.ok()) return std::nullopt;
    return sys_days{date} + hours{*h} + minutes{*mi};
}

// The device, the texture source and the audio device are held by reference and must outlive this
// object; OnDestroy still uses the audio device.
ProgramGlobal::ProgramGlobal(const engine::device::Services& services, ProgramGlobalScene scene)
    : ProgramGlobalScene(std::move(scene)), device(services.device), textures(services.textures),
      audio(services.audio) {}

// ---- Start-up ----------------------------------------------------------------------------------

void ProgramGlobal::Awake() {
    // MainMenu and ErrorAudio are not in this list; the menu is tested for null where it is shown.
    EnsureNotNull(MapWindow, AboutWindow, SettingsWindow, ParentalControlPopupWindow, GameWindow,
                  FPSController, ButtonAudio, ButtonCloseAudio, ValueChangedAudio, ShareGraphicForIOSReview,
                  ShareGraphicNormal);
    // A second instance fails here, before it takes over The or subscribes to anything, so the
    // first stays in charge.
    if (The) throw std::runtime_error("ERROR-2605");
    The = this;

    // An unreadable picture is only logged and does not stop the start; ShareWithPicture stops
    // waiting for such a picture and shares without it if it has no pixels.
    if (!ShareGraphicNormal.empty() && !textures.ArtReadable(ShareGraphicNormal))
        engine::Log::Error("ShareGraphicAndroid.isReadable == false. You won't be able to share it.");
    if (!ShareGraphicForIOSReview.empty() && !textures.ArtReadable(ShareGraphicForIOSReview))
        engine::Log::Error("ShareGraphicIOS.isReadable == false. You won't be able to share it.");

    CommonComponent::SetInactive(MapWindow.Get(), GameWindow.Get(), AboutWindow.Get(), SettingsWindow.Get(),
                                 ParentalControlPopupWindow.Get());
    // The scaler is configured before its factor is read, otherwise LocalToWorldFactor would
    // belong to the previous layout.
    AdjustAspectRatio();
    RefreshLocalToWorldFactor();
    RefreshPixelDragThreshold();
    screenSubscription = GetScene().ScreenSizeChanged.Add([this](engine::Vec2) { ScreenSizeChanged(); });
    quitSubscription = device.QuitAsked.Add([this] { QuitGame(); });

    i18n::Skin::SetCurrentSkin(0);
    SetIsDebug(false);
    LoadSettings();
    LoadRecords();
    LoadSavedGames();
    // Shown last, so that the menu opens with the layout, language and saved data already in
    // place.
    if (EscHandlerWindow* menu = MainMenu.Get()) menu->Show(nullptr);
}

void ProgramGlobal::OnDestroy() {
    // An instance refused in Awake never became The, and its end must not detach the audio or
    // clear the reference of the running one.
    if (The != this) return;
    Settings::The().DetachAudio(audio);
    The = nullptr;
}

void ProgramGlobal::LoadSettings() {
    Settings& settings = Settings::The();
    settings.AttachAudio(audio);
    // The first start speaks the system's language; a file that names one overrides it.
    i18n::Trans::SetCurrentLanguage(i18n::Trans::LanguageOfSystem(device.SystemLanguage()));
    // If LoadFrom throws, the ChangeLanguage after it is skipped; this listener still applies a
    // language that was announced before the failure.
    languageLoadedSubscription =
        settings.LanguageLoaded.Add([this](i18n::Languages language) { ChangeLanguage(nullptr, language); });
    const std::string file = device.DataFolder() + "/Settings.xml";
    try {
        settings.LoadFrom(file);
        ChangeLanguage(nullptr, settings.Language());
    } catch (const std::exception& failure) {
        // The error_code overload keeps the check itself from throwing inside this handler. A
        // check that fails counts as a missing file.
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored)) {
            engine::Log::Warning(engine::Format("Cannot find {0}. Creating default settings file.", file));
        } else {
            // Whatever could be read is in the record; the file itself is kept beside, for
            // whoever wants to know what it held (a newer version's file, a damaged one).
            engine::Log::Warning(engine::Format("Cannot read {0} whole ({1}). It is kept as {0}.unreadable; "
                                                "the new file keeps what could be read.",
                                                file, failure.what()));
            // A failure to set the old file aside is logged here, so that the start continues with
            // the save below.
            try {
                Settings::SetAsideUnreadable(file);
            } catch (const std::exception& keeping) {
                engine::Log::Error(keeping.what());
            }
        }
        // Reached only after a failed load, so a settings file that loads well is not rewritten at
        // start.
        SaveSettings();
    }
    languageLoadedSubscription.Reset();
    // Applied after the file's language, and so wins over it for this run.
    if (StartLanguage) ChangeLanguage(nullptr, *StartLanguage);
}

void ProgramGlobal::LoadRecords() {
    persistence::Records::The().LoadFrom(device.DataFolder() + "/" + persistence::Records::FILE_NAME);
}

void ProgramGlobal::LoadSavedGames() {
    persistence::SavedGames::The().LoadFrom(device.DataFolder() + "/" + persistence::SavedGames::FILE_NAME);
}

// ---- Properties --------------------------------------------------------------------------------

const std::string& ProgramGlobal::AppName() {
    return i18n::Trans::Get(i18n::Trans::Misc::AppName);
}

// IsIOS covers macOS too, so a Mac gets AppUrlIOS, while Windows and the remaining platforms get
// AppUrlOther.
const std::string& ProgramGlobal::AppUrlCurrent() const {
    if (IsAndroid()) return AppUrlAndroid;
    if (IsIOS()) return AppUrlIOS;
    return AppUrlOther;
}

bool ProgramGlobal::IsIOS() const {
    const Platform platform = device.GetPlatform();
    return platform == Platform::IOS || platform == Platform::MacOS;
}

bool ProgramGlobal::IsAndroid() const {
    return device.GetPlatform() == Platform::Android;
}

bool ProgramGlobal::IsWindows() const {
    return device.GetPlatform() == Platform::Windows;
}

ClientOSs ProgramGlobal::ClientOS() const {
    // macOS is reported as ClientOSs::IOS, because IsIOS is true for both.
    if (IsIOS()) return ClientOSs::IOS;
    if (IsAndroid()) return ClientOSs::Android;
    if (IsWindows()) return ClientOSs::Windows;
    return ClientOSs::Unknown;
}

void ProgramGlobal::SetIsDebug(bool value) {
    isDebug = value;
    // Listeners are told on each call, even when the value stays the same; Awake relies on no
    // previous value when it announces false.
    OnIsDebugChanged.Invoke(value);
}

bool ProgramGlobal::IsPortrait() {
    const ProgramGlobal* global = The.Get();
    if (!global) return false;
    const engine::Vec2 screen = global->GetScene().ScreenSize();
    // A square screen counts as not portrait, and so does any screen while there is no instance.
    return screen.x < screen.y;
}

// ---- Interface sounds --------------------------------------------------------------------------

void ProgramGlobal::PlayOncePerFrame(const engine::AudioClip* clip, int64_t& frameLastPlayed) {
    // Two buttons reacting to one touch, or a click and a close in one frame, make one sound.
    const int64_t frame = GetTime().frameCount;
    // The caller passes the frame counter of its own sound, so a button sound and an error sound
    // can both play in one frame. The counters start at -1 to let the first sound through.
    if (frameLastPlayed == frame) return;
    if (audio::SoundManager* sounds = audio::SoundManager::The.Get()) sounds->Play(clip, 1, 0, 1, 0);
    frameLastPlayed = frame;
}

void ProgramGlobal::PlayButtonAudio() {
    PlayOncePerFrame(ButtonAudio, _frameLastPlayedButtonAudio);
}

void ProgramGlobal::PlayErrorAudio() {
    PlayOncePerFrame(ErrorAudio, _frameLastPlayedErrorAudio);
}

// ---- Language, skin, layout --------------------------------------------------------------------

void ProgramGlobal::ChangeLanguage(EscHandlerWindow* callerWindow, i18n::Languages newLanguage) {
    // The language is set before the event, so listeners that look up texts already find the new
    // one. A null window, as during loading, leaves out only the refresh of its texts.
    Settings::The().SetLanguage(newLanguage);
    OnLanguageChanged.Invoke();
    if (callerWindow) i18n::Trans::RefreshTranslatedTextsUnder(&callerWindow->GetNode());
}

void ProgramGlobal::ChangeSkin() {
    PlayButtonAudio();
    i18n::Skin::SetCurrentSkinToNext(&GetNode());
}

void ProgramGlobal::AdjustAspectRatio() {
    auto* scaler = GetNode().GetComponentInParent<engine::CanvasScaler>();
    if (!scaler) return;
    const engine::Vec2 screen = GetScene().ScreenSize();
    // A landscape screen lays out in landscape units: scaled by the height of a portrait one, a
    // desktop window's header, buttons and dialogs would come out half their size.
    const bool landscape = screen.x > screen.y;
    const engine::Vec2 reference = landscape ? LANDSCAPE_REFERENCE : PORTRAIT_REFERENCE;
    // Screens narrower than the reference's shape would lose their sides when scaled by the height.
    const float limit = landscape ? LANDSCAPE_LIMIT : PORTRAIT_LIMIT;
    // A weight of 1 scales by height, 0 by width. A 1080 by 2400 portrait screen has the ratio
    // 0.45, below 0.5625, and gets 0; 1536 by 2048 has 0.75 and gets 1. A height of zero takes 1
    // without dividing.
    const float desired = screen.y <= 0 || screen.x / screen.y >= limit ? 1.0f : 0.0f;
    // The scaler is configured only when the weight or the reference really differs, so repeated
    // calls with the same screen shape leave it alone.
    if (std::abs(scaler->MatchWidthOrHeight() - desired) >= CHANGE_THRESHOLD ||
        scaler->ReferenceResolution() != reference)
        scaler->Configure(reference, desired);
}

void ProgramGlobal::RefreshLocalToWorldFactor() {
    auto* scaler = GetNode().GetComponentInParent<engine::CanvasScaler>();
    if (!scaler) return;
    const float old = LocalToWorldFactor;
    LocalToWorldFactor = scaler->ScaleFactor();
    // The new factor is always stored, but listeners hear only of a change of at least
    // CHANGE_THRESHOLD: from 1 to 1.0005 is silent, from 1 to 1.2 is announced.
    if (std::abs(LocalToWorldFactor - old) >= CHANGE_THRESHOLD)
        OnLocalToWorldFactorChanged.Invoke(LocalToWorldFactor);
}

void ProgramGlobal::RefreshPixelDragThreshold() {
    auto* events = GetNode().GetComponentInParent<engine::EventSystem>();
    if (!events) return;
    // Follows the screen's height, so a drag starts after a similar share of it on any display:
    // 1920 pixels give 38, since the division drops the remainder.
    events->SetPixelDragThreshold(static_cast<int>(GetScene().ScreenSize().y) / DRAG_THRESHOLD_DIVISOR);
}

void ProgramGlobal::ScreenSizeChanged() {
    // The order matters: the factor is read from the scaler that AdjustAspectRatio has just
    // configured.
    AdjustAspectRatio();
    RefreshLocalToWorldFactor();
    RefreshPixelDragThreshold();
}

// ---- The outside -------------------------------------------------------------------------------

std::function<void()> ProgramGlobal::CountAndSave(int Settings::*counter) {
    // The pointer to member lets rating and sharing use one callback. It captures this object,
    // which must still exist when the callback runs, and saves at once so that the new count
    // reaches the file.
    return [this, counter] {
        ++(Settings::The().*counter);
        SaveSettings();
    };
}

void ProgramGlobal::ButtonRateApp_Clicked() {
    PlayButtonAudio();
    // The count goes up in the callback handed to the helper, not on the press itself.
    if (ShareHelper* helper = ShareHelper::The.Get())
        helper->Rate(AppUrlCurrent(), CountAndSave(&Settings::RateAppCount), nullptr);
}

void ProgramGlobal::ButtonShareApp_Clicked() {
    PlayButtonAudio();
    using i18n::Trans;
    // Platforms other than Android and Apple's share this bare address, without a translated
    // sentence around it.
    std::string text = AppUrlOther;
    const std::string* picture = &ShareGraphicNormal;
    if (IsAndroid()) {
        // The address of the player's own platform comes first; the iOS text below passes the two
        // in the opposite order.
        text = engine::Format(Trans::Get(Trans::Misc::ShareTextFormatAndroid), AppName(), AppUrlAndroid,
                              AppUrlIOS);
    } else if (IsIOS() && ShouldWeUseIOSReviewHack()) {
        text = engine::Format(Trans::Get(Trans::Misc::ShareTextFormatIOS_review_hack), AppName(), AppUrlIOS);
        picture = &ShareGraphicForIOSReview;
    } else if (IsIOS()) {
        text =
            engine::Format(Trans::Get(Trans::Misc::ShareTextFormatIOS), AppName(), AppUrlIOS, AppUrlAndroid);
    }
    // A second press while the first still waits for its picture replaces it.
    StopRoutine(shareWaiting);
    // Text and picture name go in by value, so the routine owns them while it waits across frames.
    shareWaiting = StartRoutine(ShareWithPicture(std::move(text), *picture));
}

engine::Routine ProgramGlobal::ShareWithPicture(std::string text, std::string picture) {
    engine::device::PixelImage pixels;
    const double giveUpAt = GetTime().time + SHARE_PICTURE_WAIT_SEC;
    // An empty picture name skips the wait. Otherwise the pixels are asked for at least once, then
    // once a frame until they arrive, the two seconds of game time are over or the art proves
    // unreadable.
    while (!picture.empty()) {
        pixels = textures.ArtPixels(picture, SHARE_PICTURE_PIXELS);
        if (!pixels.Empty() || GetTime().time >= giveUpAt || !textures.ArtReadable(picture)) break;
        co_await engine::NextFrame{};
    }
    // The helper is looked up after the wait, since it may have gone in the meantime. Empty pixels
    // are passed as null, which makes it a share of text alone.
    if (ShareHelper* helper = ShareHelper::The.Get())
        helper->Share(text, AppName(), pixels.Empty() ? nullptr : &pixels,
                      CountAndSave(&Settings::ShareAppCount), nullptr);
}

void ProgramGlobal::ButtonEmail_Clicked() {
    PlayButtonAudio();
    // Subject and body are formatted first and escaped as a whole, so that a space or an ampersand
    // in a translation or a device name cannot break the query of the mail address.
    const std::string subject = common::EscapeURL(engine::Format("[{0}]", AppName()));
    const std::string body = engine::Format(i18n::Trans::Get(i18n::Trans::Misc::BugReportEmailBodyFormat),
                                            device.DeviceIdentifier(), engine::device::ApplicationVersion(),
                                            device.DeviceModel(), device.OperatingSystem());
    engine::Log::Info("body = " + body);
    const std::string url =
        engine::Format("mailto:{0}?subject={1}&body={2}", EmailSupport, subject, common::EscapeURL(body));
    engine::Log::Info("url = " + url);
    device.OpenURL(url);
}

void ProgramGlobal::ButtonWeb_Clicked() {
    PlayButtonAudio();
    device.OpenURL(WebUrl);
}

void ProgramGlobal::ButtonDeveloper_Clicked() {
    PlayButtonAudio();
    device.OpenURL(DeveloperUrl);
}

bool ProgramGlobal::ShouldWeUseIOSReviewHack() const {
    // A version text of another form names no build moment: no review period then.
    const auto built = BuildMoment(engine::device::ApplicationVersion());
    // The period is 240 hours and its end is excluded: exactly ten days after the build the answer
    // is already false. A clock set before the build moment still counts as inside.
    return built && UtcNow() < *built + REVIEW_PERIOD;
}

// ---- Settings and quitting ---------------------------------------------------------------------

void ProgramGlobal::SaveSettings() {
    // The exception ends here, so a failed save does not keep a button's callback or QuitGame from
    // going on.
    try {
        Settings::The().Save();
    } catch (const std::exception& failure) {
        engine::Log::Error(engine::Format("Error saving settings. Error: {0}.", failure.what()));
    }
}

void ProgramGlobal::SaveWindowSettings() {
    persistence::WindowSettings& window = persistence::WindowSettings::The();
    if (window.FullFilename.empty()) return;
    // When the device has no place to report, the one already in the record is kept and saved
    // again.
    if (const auto place = device.WindowPlaceToKeep()) window.Place = *place;
    try {
        window.Save();
    } catch (const std::exception& failure) {
        engine::Log::Error(engine::Format("Cannot save the window's settings: {0}", failure.what()));
    }
}

void ProgramGlobal::SaveRecords() {
    try {
        persistence::Records::The().Save();
    } catch (const std::exception& failure) {
        engine::Log::Error(engine::Format("Cannot save the records: {0}", failure.what()));
    }
}

void ProgramGlobal::SaveGames() {
    // A failed save is reported in the log only; the caller gets no result to check.
    try {
        persistence::SavedGames::The().Save();
    } catch (const std::exception& failure) {
        engine::Log::Error(engine::Format("Cannot save the game in progress: {0}", failure.what()));
    }
}

void ProgramGlobal::QuitGame() {
    // Both saves come before Quit and catch their own standard exceptions, so a full disk does not
    // stop the game from closing. Records and saved games are not written here; they have their
    // own save calls.
    SaveSettings();
    SaveWindowSettings();
    device.Quit();
}

} // namespace app
