#pragma once
// ShareHelper: the two actions that leave the game and come back, sharing and rating. It opens
// the share sheet or the store page, dims the game behind a full-screen overlay, and when the
// player comes back (a tap on the overlay, or the game getting the focus again) it decides from
// the time away whether the action was done or cancelled: a return within 8 seconds of a share or
// 5 seconds of a rating counts as cancelled.
//
// A desktop has no share sheet: the device puts the text on the clipboard, and the overlay tells
// the player so (and where the picture went) until they tap it.

#include "common/CommonComponent.h"
#include "engine/core/Event.h"
#include "engine/device/Device.h"
#include "i18n/TranslatedText.h"

#include <chrono>
#include <functional>
#include <string>

namespace app {

class ShareHelper : public common::CommonComponent {
public:
    using Clock = std::chrono::system_clock;

    inline static engine::Ref<ShareHelper> The;

    static constexpr std::chrono::seconds SHARE_CANCEL_TIME{8}, RATE_CANCEL_TIME{5};
    static constexpr const char* OVERLAY_NAME = "ShareHelper.BackgroundClicker";
    static constexpr const char* PICTURE_FILE = "/screenshot.jpg"; // after the data folder
    static constexpr engine::Color OVERLAY_COLOR{0, 0, 0, 0.4f};

    explicit ShareHelper(engine::device::Device& device);

    // What is shown over the overlay on a desktop after a share, and its text ({0}: the
    // picture's file); set up with the scene, hidden until then. Absent: nothing is said.
    engine::Ref<engine::Node> DesktopShareNotice;
    engine::Ref<i18n::TranslatedText> DesktopShareNoticeText;

    // The wall clock; tests set their own.
    std::function<Clock::time_point()> UtcNow = [] { return Clock::now(); };

    // Shares the text with appName as title and subject, the picture (when there is one) attached
    // as a JPEG file in the data folder.
    void Share(const std::string& shareText, const std::string& appName,
               const engine::device::PixelImage* picture, std::function<void()> onFinished,
               std::function<void()> onCanceled);
    // Opens the store page.
    void Rate(const std::string& appUrl, std::function<void()> onFinished, std::function<void()> onCanceled);

    // The player is back: the finished or the cancelled action runs (once), the overlay goes.
    void ReturnStep();

    engine::Node* BackgroundClickBlocker() const { return backgroundClickBlocker.Get(); }
    Clock::time_point CancelBeforeThisTimeUTC() const { return cancelBeforeThisTimeUTC; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Begin(std::chrono::seconds cancelTime, std::function<void()> onFinished,
               std::function<void()> onCanceled);
    void CreateBackgroundClicker();
    void ShowDesktopNotice(const std::string& pictureFile);

    engine::device::Device& device;
    Clock::time_point cancelBeforeThisTimeUTC{};
    engine::Ref<engine::Node> backgroundClickBlocker;
    std::function<void()> actionToCallOnFinished, actionToCallOnCanceled;
    engine::Subscription focusSubscription;
};

// The same picture without its alpha channel: every pixel made opaque, its colour kept.
engine::device::PixelImage RgbCopy(const engine::device::PixelImage& picture);

} // namespace app
