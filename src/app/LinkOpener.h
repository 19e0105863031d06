#pragma once
// LinkOpener: sits on a rich-text label and opens the address of the <link=...> the player clicks.
// How an address is opened is the scene's to choose (the about window passes its links through
// the parental gate); by default straight through the device.

#include "common/CommonComponent.h"
#include "engine/device/Device.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <string>

namespace engine {
class Label;
}

namespace app {

class LinkOpener : public common::CommonComponent, public engine::IPointerClickHandler {
public:
    explicit LinkOpener(engine::device::Device& device);

    std::function<void(const std::string& url)> Open;

    void OnPointerClick(const engine::PointerEvent& event) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Label> label;
};

} // namespace app
