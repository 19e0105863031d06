#include "effects/DelayedFadeIn.h"

#include "engine/core/Scene.h"
#include "pieces/PipeAssemblyUI.h"

namespace effects {

void DelayedFadeIn::Start(pieces::PipeAssemblyUI& piece, float delaySec) {
    piece.SetAlpha(0);
    piece.StartFadeTo(0); // ends the fade the piece was made with
    auto* wait = piece.GetNode().AddComponent<DelayedFadeIn>();
    wait->piece = &piece;
    wait->leftSec = delaySec;
}

void DelayedFadeIn::Update() {
    leftSec -= GetTime().deltaTime;
    if (leftSec > 0) {
        // Nothing moves meanwhile: the frame loop sleeps until the fade is due.
        GetScene().RequestFrameAt(GetTime().time + leftSec);
        return;
    }
    piece->StartFadeTo(1);
    Destroy();
}

} // namespace effects
