/*
 * Handles a trip out of the game and back. Share and Rate first go through Begin, which stores the
 * two callbacks and the deadline and lays the overlay, and only then call the device. A tap or
 * regained focus leads to ReturnStep, which compares the clock with the deadline, clears this
 * state and runs one callback. The overlay doubles as the sign that a trip is pending: without it,
 * a focus change does nothing.
 */
#include "app/ShareHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"

#include <cstring>
#include <stdexcept>

namespace app {

namespace {

// The first node of the tree, depth first, that has a canvas scaler: the UI root.
engine::Node* FindCanvas(engine::Node& node) {
    if (node.GetComponent<engine::CanvasScaler>()) return &node;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (engine::Node* found = FindCanvas(*node.Child(i))) return found;
    return nullptr;
}

} // namespace

engine::device::PixelImage RgbCopy(const engine::device::PixelImage& picture) {
    engine::device::PixelImage copy = picture;
    for (uint32_t& pixel : copy.rgba) {
        // Going through bytes makes the fourth one alpha whatever the machine's byte order. Bytes
        // 10, 20, 30, 128 become 10, 20, 30, 255.
        uint8_t bytes[4];
        std::memcpy(bytes, &pixel, 4);
        bytes[3] = 255; // R, G, B, A in memory order
        std::memcpy(&pixel, bytes, 4);
    }
    return copy;
}

ShareHelper::ShareHelper(engine::device::Device& device_) : device(device_) {}

void ShareHelper::Awake() {
    // Checked before The is assigned, so a second instance fails without displacing the first.
    if (The) throw std::runtime_error("ERROR-2679");
    The = this;
    focusSubscription = device.FocusChanged.Add([this](bool gained) {
        if (gained && backgroundClickBlocker) ReturnStep();
    });
}

void ShareHelper::OnDestroy() {
    // Only the registered instance clears The; the end of another one leaves it in place.
    if (The == this) The = nullptr;
}

void ShareHelper::Share(const std::string& shareText, const std::string& appName,
                        const engine::device::PixelImage* picture, std::function<void()> onFinished,
                        std::function<void()> onCanceled) {
    // Comes before the device call, so the deadline and the overlay are in place when the focus
    // changes. ShowDesktopNotice needs the overlay too.
    Begin(SHARE_CANCEL_TIME, std::move(onFinished), std::move(onCanceled));
    engine::device::ShareRequest request{appName, appName, shareText, std::nullopt};
    if (picture && !picture->Empty()) {
        const std::string file = device.DataFolder() + PICTURE_FILE;
        // The file is attached only if saving succeeded; otherwise the text is shared without a
        // picture.
        if (device.SaveImage(RgbCopy(*picture), file)) request.file = file;
    }
    device.Share(request);
    if (device.IsDesktop()) ShowDesktopNotice(request.file.value_or(""));
}

void ShareHelper::Rate(const std::string& appUrl, std::function<void()> onFinished,
                       std::function<void()> onCanceled) {
    Begin(RATE_CANCEL_TIME, std::move(onFinished), std::move(onCanceled));
    device.OpenURL(appUrl);
}

void ShareHelper::Begin(std::chrono::seconds cancelTime, std::function<void()> onFinished,
                        std::function<void()> onCanceled) {
    actionToCallOnFinished = std::move(onFinished);
    actionToCallOnCanceled = std::move(onCanceled);
    // A share begun at 12:00:00 sets 12:00:08. Coming back at 12:00:07 counts as cancelled, at
    // exactly 12:00:08 as finished, because ReturnStep compares with a strict less-than.
    cancelBeforeThisTimeUTC = UtcNow() + cancelTime;
    CreateBackgroundClicker();
}

void ShareHelper::CreateBackgroundClicker() {
    engine::Node* canvas = FindCanvas(GetScene().Root());
    if (!canvas) {
        engine::Log::Error("ShareHelper.CreateBackgroundClicker(): Failed, because cannot find any canvas");
        return;
    }
    // An overlay left from an earlier trip goes first, so that two never dim the screen together.
    if (engine::Node* old = backgroundClickBlocker.Get()) old->Destroy();
    engine::Node* overlay = canvas->AddChild(OVERLAY_NAME);
    overlay->Stretch(); // whatever the canvas's pivot, edge to edge
    overlay->SetLocalScale(1);
    auto* image = overlay->AddComponent<engine::RawImage>();
    image->SetColor(OVERLAY_COLOR);
    // The overlay has to catch the clicks itself, both to trigger the button below and to keep
    // them from the controls it covers.
    image->SetRaycastTarget(true);
    overlay->AddComponent<engine::Button>()->OnClick.Add(this, [this] { ReturnStep(); });
    backgroundClickBlocker = overlay;
}

void ShareHelper::ReturnStep() {
    // The action is taken out and the overlay removed before it runs: it may start another share,
    // with an overlay and actions of its own that must stay.
    std::function<void()> action = UtcNow() < cancelBeforeThisTimeUTC ? std::move(actionToCallOnCanceled)
                                                                      : std::move(actionToCallOnFinished);
    // Both are reset by hand: a moved-from std::function has an unspecified value, and the action
    // not chosen must not linger until a later return.
    actionToCallOnCanceled = nullptr;
    actionToCallOnFinished = nullptr;
    if (engine::Node* notice = DesktopShareNotice.Get()) notice->SetActive(false);
    if (engine::Node* overlay = backgroundClickBlocker.Get()) overlay->Destroy();
    // Emptied before the action runs, so a later focus change finds no trip pending unless the
    // action starts one.
    backgroundClickBlocker = nullptr;
    if (action) action();
}

void ShareHelper::ShowDesktopNotice(const std::string& pictureFile) {
    engine::Node* notice = DesktopShareNotice.Get();
    engine::Node* overlay = backgroundClickBlocker.Get();
    // The notice is hidden again by ReturnStep, which is reached through the overlay, so without
    // one it is not shown.
    if (!notice || !overlay) return;
    // Over the overlay, catching nothing, so that a tap anywhere is the way back.
    if (notice->Parent() == overlay->Parent()) notice->SetAsLastSibling();
    notice->SetActive(true);
    if (i18n::TranslatedText* text = DesktopShareNoticeText.Get())
        text->SetStringFormatParameters({pictureFile});
}

} // namespace app
