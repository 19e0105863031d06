// Buttons: clicks, the pressed and disabled tints, and a button inside something that drags.

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "support/PointerScript.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::AddCatcher;
using testing_support::Pointer;

namespace {

// The order of the members matters: each initialiser uses those above it. The subscription comes
// last, so it is destroyed first, while the button and the counter it refers to still exist.
struct ButtonTest : ::testing::Test {
    Scene scene{{200, 100}};
    EventSystem* events = scene.Root().AddComponent<EventSystem>();
    Node* node = AddCatcher(scene.Root(), "Button", {0, 0, 100, 50});
    Image* image = node->GetComponent<Image>();
    Button* button = node->AddComponent<Button>();
    Pointer finger{scene};
    int clicks = 0;
    Subscription counting = button->OnClick.Add([this] { ++clicks; });
};

TEST_F(ButtonTest, ClicksAndShowsThePressWithoutTouchingTheColour) {
    image->SetColor({1, 0, 0, 1});
    finger.Down({10, 10});
    EXPECT_TRUE(button->IsPressed());
    // The press is shown through a tint kept apart from the image's own colour, so releasing only
    // has to set the tint back to white.
    EXPECT_EQ(image->StateTint(), button->Tints().pressed);
    finger.Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->StateTint(), Color::White());
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));
}

TEST_F(ButtonTest, AButtonThatCannotBeUsedShowsItAndIgnoresPresses) {
    button->SetInteractable(false);
    EXPECT_EQ(image->StateTint(), button->Tints().disabled);
    finger.Click({10, 10});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    // The ignored click must not leave the pressed or the normal tint in place of the disabled
    // one.
    EXPECT_EQ(image->StateTint(), button->Tints().disabled);

    node->SetActive(false); // hidden, it leaves no tint behind
    EXPECT_EQ(image->StateTint(), Color::White());
}

TEST_F(ButtonTest, DraggingOnAButtonInAScrollViewScrollsInstead) {
    Node* view = AddCatcher(scene.Root(), "View", {0, 0, 200, 100});
    Node* content = testing_support::AddRect(*view, "Content", {0, 0, 600, 100});
    // Inside the content, the button and the scroll view can both claim the same press.
    node->SetParent(content);
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetContent(content);

    finger.Down({50, 20});
    finger.MoveTo({30, 20});
    EXPECT_FALSE(button->IsPressed()); // the press became the scroll view's drag
    finger.MoveTo({10, 20});
    // The finger went from 50 to 10, and the content follows all 40 pixels, including the first
    // step that turned the press into a drag.
    EXPECT_EQ(content->Position(), (Vec2{-40, 0}));
    finger.Up();
    EXPECT_EQ(clicks, 0);
}

} // namespace
