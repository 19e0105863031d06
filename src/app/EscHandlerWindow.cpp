/*
 * Links windows through their parents and gives each a frame counter that decides whether it hears
 * the back key. ShowPopup parks the caller's counter and clears this window's own; Close hides
 * this window and has the parent's ReShow start a short wait. Update counts down and tests the
 * key.
 */
#include "app/EscHandlerWindow.h"

#include "app/ProgramGlobal.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace app {

void EscHandlerWindow::SetIsPlaying(bool value) {
    isPlaying = value;
    CopyIsPlayingUnder(GetNode(), value);
}

void EscHandlerWindow::Show(EscHandlerWindow* callerWindow, EscHandlerWindow* newParentWindow) {
    if (callerWindow) callerWindow->GetNode().SetActive(false);
    ShowPopup(callerWindow, newParentWindow);
}

void EscHandlerWindow::Show(EscHandlerWindow* callerWindow) {
    if (callerWindow) callerWindow->GetNode().SetActive(false);
    ShowPopup(callerWindow);
}

void EscHandlerWindow::ShowPopup(EscHandlerWindow* callerWindow, EscHandlerWindow* newParentWindow) {
    if (callerWindow) callerWindow->handleUserInputKeysWaitFrame = WAIT_FOREVER;
    handleUserInputKeysWaitFrame = 0;
    GetNode().SetActive(true);
    parent = newParentWindow ? newParentWindow : callerWindow;
}

void EscHandlerWindow::ShowPopup(EscHandlerWindow* callerWindow) {
    // The qualified call skips overrides of the two-window form, so a subclass that refines only
    // that form is not reached from here.
    EscHandlerWindow::ShowPopup(callerWindow, nullptr);
}

void EscHandlerWindow::ReShow(EscHandlerWindow*) {
    handleUserInputKeysWaitFrame = RESHOW_WAIT_FRAMES;
    GetNode().SetActive(true);
}

void EscHandlerWindow::Close() {
    if (ProgramGlobal* global = ProgramGlobal::The.Get()) global->PlayButtonCloseAudio();
    handleUserInputKeysWaitFrame = WAIT_FOREVER;
    GetNode().SetActive(false);
    if (EscHandlerWindow* back = parent.Get()) back->ReShow(this);
}

bool EscHandlerWindow::IsShown() const {
    return GetNode().ActiveInHierarchy();
}

bool EscHandlerWindow::BackKeyDown() const {
    return GetScene().Input().backKey;
}

void EscHandlerWindow::Update() {
    const int wait = handleUserInputKeysWaitFrame;
    // The test below uses the value from before the countdown: after ReShow, the updates that read
    // 3, 2 and 1 ignore the key and the one that reads 0 hears it. Stopping at INT_MIN avoids
    // signed overflow.
    if (wait > INT_MIN) handleUserInputKeysWaitFrame = wait - 1;
    if (wait <= 0 && BackKeyDown()) BackKeyPressed();
}

} // namespace app
