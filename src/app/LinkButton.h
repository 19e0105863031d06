#pragma once
// LinkButton: a button that opens an address when clicked (after its ordinary click).

#include "engine/device/Device.h"
#include "engine/ui/Button.h"

#include <string>

namespace app {

class LinkButton : public engine::Button {
public:
    LinkButton(engine::device::Device& device_, std::string url) : Url(std::move(url)), device(device_) {}

    std::string Url;

    void OnPointerClick(const engine::PointerEvent& event) override;

private:
    engine::device::Device& device;
};

} // namespace app
