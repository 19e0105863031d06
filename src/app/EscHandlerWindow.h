#pragma once
// EscHandlerWindow: the base of every screen and popup. A window is a node shown or hidden as a
// whole. It either replaces its caller (Show) or lies over it (ShowPopup), remembers a parent to
// show again when it closes, and lets the back key (Escape on a desktop) close the topmost window
// only: a window under a popup waits "forever", a window coming back waits three frames, so the
// press that closed a child never closes its parent too.
//
// Show and ShowPopup always go through the virtual forms, so a window that refines ShowPopup is
// refined when shown with Show as well.

#include "app/PauseableCommonComponent.h"

#include <climits>

namespace app {

class EscHandlerWindow : public PauseableCommonComponent {
public:
    static constexpr int WAIT_FOREVER = INT_MAX;
    static constexpr int RESHOW_WAIT_FRAMES = 3;

    // Frames that must pass before the window reacts to the back key; 0 or less: it may react.
    int handleUserInputKeysWaitFrame = 0;
    // Shown again when this window closes; may be empty.
    engine::Ref<EscHandlerWindow> parent;

    // Stores the flag and copies it into every pauseable component beneath.
    void SetIsPlaying(bool value) override;

    virtual void Show(EscHandlerWindow* callerWindow, EscHandlerWindow* newParentWindow);
    virtual void Show(EscHandlerWindow* callerWindow);
    virtual void ShowPopup(EscHandlerWindow* callerWindow, EscHandlerWindow* newParentWindow);
    virtual void ShowPopup(EscHandlerWindow* callerWindow);
    virtual void ReShow(EscHandlerWindow* closedChildWindow);
    virtual void Close();

    // The window and every node above it are shown.
    bool IsShown() const;

protected:
    // The back key: runs only while the window is shown.
    void Update() override;
    // The back key went down while this window is the one that hears it: closes it, unless the
    // window answers the key otherwise.
    virtual void BackKeyPressed() { Close(); }
    // Whether the back key went down in this frame.
    bool BackKeyDown() const;
};

} // namespace app
