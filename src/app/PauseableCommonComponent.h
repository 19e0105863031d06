#pragma once
// PauseableCommonComponent: the base of windows and of small effects that stand still while the
// window they belong to is paused. A window passes its playing flag down to every pauseable
// component beneath it.

#include "common/CommonComponent.h"

namespace app {

class PauseableCommonComponent : public common::CommonComponent {
public:
    virtual bool IsPlaying() const { return isPlaying; }
    virtual void SetIsPlaying(bool value) { isPlaying = value; }

protected:
    // Writes the flag straight into every pauseable component on `root` and beneath it,
    // hidden ones too, without calling their own setters.
    static void CopyIsPlayingUnder(engine::Node& root, bool value);

    bool isPlaying = true;
};

} // namespace app
