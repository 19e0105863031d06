#pragma once
// DelayedFadeIn: keeps a new piece out of sight while the put before it is shown, then lets it
// fade in. Without it the next piece would appear at once over the cells just put, and a good put
// would look as if nothing had happened. The wait counts game time while the piece is shown (a
// hidden play screen holds it, and it goes on after); the component removes itself once the fade
// has begun.

#include "common/CommonComponent.h"

namespace pieces {
class PipeAssemblyUI;
}

namespace effects {

class DelayedFadeIn : public common::CommonComponent {
public:
    // The piece turns invisible now and starts fading in after `delaySec` of game time.
    static void Start(pieces::PipeAssemblyUI& piece, float delaySec);

protected:
    void Update() override;

private:
    pieces::PipeAssemblyUI* piece = nullptr; // on the same node: it lives as long as the wait
    float leftSec = 0;
};

} // namespace effects
