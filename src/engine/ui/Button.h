#pragma once
// Button: a Pressable that reports clicks. A press that moves past the drag threshold, or that
// lets go somewhere else, is no click.

#include "engine/core/Event.h"
#include "engine/ui/Pressable.h"

namespace engine {

class Button : public Pressable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace engine
