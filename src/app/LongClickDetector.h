#pragma once
// LongClickDetector: tells once when a press on its node has been held for LongClickTime seconds,
// while the finger is still down. Letting go earlier, the press turning into a drag or the node
// being hidden start over; the next press counts afresh.

#include "common/CommonComponent.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

#include <optional>

namespace app {

class LongClickDetector : public common::CommonComponent,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    float LongClickTime = 1; // seconds of game time
    engine::Event<> OnLongClicked;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void Update() override;
    void OnDisable() override { pressedAt.reset(); }

private:
    int pointerId = 0;               // the press being timed
    std::optional<double> pressedAt; // its game time; empty once told or let go
};

} // namespace app
