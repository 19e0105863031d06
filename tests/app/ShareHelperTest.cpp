// Sharing and rating: the overlay, the picture file, and the time rule that tells a finished
// action from a cancelled one when the player comes back; a desktop's notice; the link openers.

#include "app/ShareHelper.h"
#include "app/LinkButton.h"
#include "app/LinkOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Renderer.h"
#include "i18n/TranslatedText.h"
#include "support/AppWorld.h"
#include "support/FakeFontSource.h"
#include "support/PointerScript.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using app::ShareHelper;
using engine::device::Platform;
using namespace std::chrono_literals;

struct ShareHelperTest : ::testing::Test {
    testing_support::AppWorld world;
    // The helper sits on the canvas itself, which is also the node its overlay is added to.
    ShareHelper* helper = world.canvas->AddComponent<ShareHelper>(world.device);
    // A clock moved by hand, starting at the epoch. The tests add seconds to it instead of
    // waiting.
    ShareHelper::Clock::time_point now{};
    int finished = 0, cancelled = 0;

    ShareHelperTest() {
        // The lambda reads the member at the time of the call, so a change of now after a share
        // has started is what the helper sees on the return.
        helper->UtcNow = [this] { return now; };
    }
    // The action counts in the fixture, which outlives the helper's use of it within a test.
    std::function<void()> Finished() {
        return [this] { ++finished; };
    }
    std::function<void()> Cancelled() {
        return [this] { ++cancelled; };
    }
    void Share(const engine::device::PixelImage* picture = nullptr) {
        helper->Share("text", "Zarnelo", picture, Finished(), Cancelled());
    }
    // Null while no share or rating is waiting for the player to come back.
    engine::Node* Overlay() const { return helper->BackgroundClickBlocker(); }
};

TEST_F(ShareHelperTest, AReturnWithinTheCancelTimeCancelsALaterOneFinishesOnce) {
    struct Case {
        bool share;
        std::chrono::seconds away;
        bool counted;
    };
    // The pairs lie on both sides of the limits. A share is still cancelled after 7 s and finished
    // after 8 s, a rating is cancelled after 4 s and finished after 5 s.
    for (const Case c : {Case{true, 3s, false}, Case{true, 7s, false}, Case{true, 8s, true},
                         Case{true, 20s, true}, Case{false, 4s, false}, Case{false, 5s, true}}) {
        // The counters are reset for each case but the clock is not, since the time away is
        // measured from the start of the action and not from a fixed moment.
        finished = cancelled = 0;
        c.share ? Share() : helper->Rate("https://zarnelo.example/", Finished(), Cancelled());
        now += c.away;
        helper->ReturnStep();
        helper->ReturnStep(); // a second return finds no action left
        EXPECT_EQ(finished, c.counted ? 1 : 0)
            << (c.share ? "share, back after " : "rate, back after ") << c.away.count() << " s";
        EXPECT_EQ(cancelled, c.counted ? 0 : 1);
        EXPECT_FALSE(Overlay());
    }
}

TEST_F(ShareHelperTest, TheOverlayDimsTheWholeCanvasAndATapOnItIsTheWayBack) {
    helper->Rate("https://zarnelo.example/", Finished(), Cancelled());
    engine::Node* overlay = Overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->Name(), "ShareHelper.BackgroundClicker");
    EXPECT_EQ(overlay->Parent(), world.canvas);
    // The last child of the canvas lies on top of its siblings, so the overlay gets the tap before
    // anything beneath it.
    EXPECT_EQ(overlay->SiblingIndex(), world.canvas->ChildCount() - 1);
    // Black at 40 % opacity, which darkens the canvas but lets it show through.
    EXPECT_EQ(overlay->GetComponent<engine::RawImage>()->GetColor(), (engine::Color{0, 0, 0, 0.4f}));
    EXPECT_EQ(overlay->ScreenRect(), world.canvas->ScreenRect());

    // A second action replaces the first one's overlay and actions.
    helper->Rate(
        "https://zarnelo.example/", [] {}, [] {});
    // The old pointer is just compared from here on. Its node has been replaced and must not be
    // read any more.
    EXPECT_NE(Overlay(), overlay);
    // 60 s is far past the limit for finishing, so the first rating's action would be counted now
    // if the helper still held it. The sum of 0 below shows that neither of its actions ran.
    now += 60s;
    testing_support::Pointer finger(world.scene);
    finger.Click({540, 960});
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(finished + cancelled, 0);
}

TEST_F(ShareHelperTest, AnActionThatStartsAnotherShareKeepsTheNewOverlay) {
    // The finish action calls back into the helper while the return is still being handled. The
    // helper must let go of the old overlay and actions before it runs the action, or it would
    // clear away those of the new share.
    helper->Share(
        "text", "Zarnelo", nullptr, [this] { Share(); }, nullptr);
    now += 10s;
    helper->ReturnStep();
    ASSERT_TRUE(Overlay()) << "the second share's overlay";
    // The second share began at the moment of the first return, so its own 10 s count from there
    // and are enough to finish it.
    now += 10s;
    helper->ReturnStep();
    // The first share's action merely started the second and counted nothing, so the 1 comes from
    // the second alone.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Overlay());
}

TEST_F(ShareHelperTest, RegainingTheFocusReturnsOnceAndTheOverlayIsGoneForTheTap) {
    Share();
    now += 30s;
    // Losing the focus is the player leaving, not coming back, so the overlay must stay.
    world.device.FocusChanged.Invoke(false);
    EXPECT_TRUE(Overlay());
    world.device.FocusChanged.Invoke(true);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Overlay());
    // With the overlay gone the tap starts no second return. Regaining the focus once more finds
    // no waiting action either, so the count stays at 1.
    testing_support::Pointer(world.scene).Click({540, 960});
    world.device.FocusChanged.Invoke(true);
    EXPECT_EQ(finished, 1);
}

TEST_F(ShareHelperTest, ThePictureIsWrittenAsAnOpaqueJpegInTheDataFolderAndAttached) {
    // Copies the four bytes in memory order, red first, so that the word means the same pixel
    // whatever the byte order of the machine.
    const auto pixel = [](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        const uint8_t bytes[4] = {r, g, b, a};
        uint32_t word;
        std::memcpy(&word, bytes, 4);
        return word;
    };
    const engine::device::PixelImage picture{2, 1, {pixel(10, 20, 30, 0), pixel(40, 50, 60, 128)}};
    Share(&picture);
    // The check must stop the test when it fails, because the next line reads element 0.
    ASSERT_EQ(world.device.savedImages.size(), 1u);
    const auto& [file, saved] = world.device.savedImages[0];
    EXPECT_EQ(file, world.device.dataFolder + "/screenshot.jpg");
    // The alpha alone is raised to 255 and the colours are not blended with it: 40, 50, 60 with
    // alpha 128 stays 40, 50, 60.
    EXPECT_EQ(saved.rgba, (std::vector<uint32_t>{pixel(10, 20, 30, 255), pixel(40, 50, 60, 255)}));
    ASSERT_EQ(world.device.shares.size(), 1u);
    // A reference into the device's list of shares. It is read completely before the next share
    // adds an entry, which may move the list's elements.
    const engine::device::ShareRequest& request = world.device.shares[0];
    EXPECT_EQ(request.title, "Zarnelo");
    EXPECT_EQ(request.subject, "Zarnelo");
    EXPECT_EQ(request.text, "text");
    EXPECT_EQ(request.file, file);

    Share(); // without a picture nothing is written or attached
    EXPECT_EQ(world.device.savedImages.size(), 1u);
    EXPECT_FALSE(world.device.shares.back().file);
}

TEST_F(ShareHelperTest, ADesktopSaysWhereTheShareWentUntilThePlayerComesBack) {
    engine::Node* notice = world.canvas->AddChild("Notice");
    auto* label = notice->AddChild("Text")->AddComponent<engine::Label>();
    auto* text = label->GetNode().AddComponent<i18n::TranslatedText>();
    // The entry for English is the second one, and {0} in it is replaced by the path of the saved
    // picture.
    text->TranslationList = {"A kép: {0}", "The picture: {0}"};
    notice->SetActive(false);
    helper->DesktopShareNotice = notice;
    helper->DesktopShareNoticeText = text;
    i18n::Trans::SetCurrentLanguage(i18n::Languages::English);
    const engine::device::PixelImage picture{1, 1, {0}};

    // Two phones come first and two desktops after them. The notice must stay hidden for the
    // phones and appear for the desktops.
    for (const Platform platform : {Platform::Android, Platform::IOS, Platform::Linux, Platform::Windows}) {
        world.device.platform = platform;
        Share(&picture);
        const bool desktop = platform == Platform::Linux || platform == Platform::Windows;
        EXPECT_EQ(notice->ActiveSelf(), desktop) << static_cast<int>(platform);
        if (desktop) {
            EXPECT_EQ(label->Text(), "The picture: " + world.device.dataFolder + "/screenshot.jpg");
            // The notice was added to the canvas long before the overlay, which goes in as the
            // last child. The share therefore has to move the notice behind the overlay in the
            // sibling order, or the dimming would cover it.
            EXPECT_GT(notice->SiblingIndex(), Overlay()->SiblingIndex()) << "over the overlay";
        }
        // The clock has not moved, so this return counts as a cancel. The notice has to go in that
        // case too.
        helper->ReturnStep();
        EXPECT_FALSE(notice->ActiveSelf());
    }
}

TEST_F(ShareHelperTest, ASecondDesktopShareReplacesTheFirstOverlayAndOneClickLeavesNone) {
    world.device.platform = Platform::Linux;
    // Counts by node name, with each match adding 1, so an overlay that the helper has lost track
    // of would still be found.
    const auto overlays = [this] {
        int count = 0;
        for (size_t i = 0; i < world.canvas->ChildCount(); ++i)
            count += world.canvas->Child(i)->Name() == ShareHelper::OVERLAY_NAME;
        return count;
    };
    Share();
    Share();
    EXPECT_EQ(overlays(), 1);
    now += 30s;
    testing_support::Pointer(world.scene).Click({540, 960});
    EXPECT_EQ(overlays(), 0);
    // Two shares were started but one finish is counted, because the second share dropped the
    // actions of the first.
    EXPECT_EQ(finished, 1);
}

TEST(ShareHelperWithoutCanvas, OpensTheStoreButMakesNoOverlayAndRunsNoAction) {
    testing_support::LogCapture log;
    testing_support::FakeDevice device;
    // A bare scene whose one added node is the helper's, so the search for a canvas finds nothing.
    engine::Scene scene;
    auto* lone = scene.Root().AddChild("Helper")->AddComponent<ShareHelper>(device);
    int actions = 0;
    // Both actions raise the same counter, so a 0 at the end rules out finishing as well as
    // cancelling.
    lone->Rate(
        "https://zarnelo.example/", [&] { ++actions; }, [&] { ++actions; });
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>{"https://zarnelo.example/"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "ShareHelper.CreateBackgroundClicker(): Failed, because cannot find any canvas"));
    EXPECT_FALSE(lone->BackgroundClickBlocker());
    device.FocusChanged.Invoke(true);
    EXPECT_EQ(actions, 0);
}

TEST_F(ShareHelperTest, ThereIsOneShareHelper) {
    world.canvas->AddChild("Again")->AddComponent<ShareHelper>(world.device);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "ERROR-2679"));
    // The second helper is reported in the log and the first one stays the one that
    // ShareHelper::The gives.
    EXPECT_EQ(ShareHelper::The.Get(), helper);
}

TEST(LinkOpeners, AButtonOpensItsAddressAfterItsClickAndALabelTheLinkUnderThePointer) {
    testing_support::AppWorld world;
    testing_support::FakeFontSource fonts(world.textures);
    engine::Node* buttonNode = testing_support::AddCatcher(*world.canvas, "Button", {100, 100, 200, 100});
    auto* button = buttonNode->AddComponent<app::LinkButton>(world.device, "https://zarnelo.example/a");
    std::vector<std::string> order;
    const engine::Subscription clicks = button->OnClick.Add([&] { order.push_back("click"); });
    world.device.openedUrls.clear();
    testing_support::Pointer finger(world.scene);
    // The middle of the button: 100 + 200 / 2 = 200 across and 100 + 100 / 2 = 150 up.
    finger.Click({200, 150});
    order.push_back(world.device.openedUrls.empty() ? "" : world.device.openedUrls.back());
    EXPECT_EQ(order, (std::vector<std::string>{"click", "https://zarnelo.example/a"}));

    engine::Node* labelNode = testing_support::AddRect(*world.canvas, "Label", {0, 600, 1000, 100});
    auto* label = labelNode->AddComponent<engine::Label>();
    label->SetFontSize(50);
    label->SetText("News: <link=https://zarnelo.example/b>here</link>");
    std::vector<std::string> opened;
    auto* opener = labelNode->AddComponent<app::LinkOpener>(world.device);
    // Replaces the opening of a link with a list, so the label's links can be told apart from what
    // the button sent to the device.
    opener->Open = [&](const std::string& url) { opened.push_back(url); };
    EXPECT_TRUE(label->RaycastTarget());
    // Drawn once, so the link has its place: "News: " is six letters of 30 units on the top line.
    engine::Renderer renderer(world.textures);
    engine::DrawList list;
    renderer.Build(world.scene.Root(), list);
    // At 30 units a letter, "News: " covers 0 to 180 and "here" 180 to 300. The click at 20 hits
    // plain text and opens nothing, the one at 220 hits the link.
    finger.Click({20, 680});
    finger.Click({220, 680});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://zarnelo.example/b"}));
}

} // namespace
