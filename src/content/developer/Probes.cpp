#include "content/developer/Probes.h"

#include "app/EscHandlerWindow.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "flow/GameWindow.h"
#include "table/TableStateDump.h"
#include "table/TableUI.h"

#include <array>
#include <string_view>
#include <utility>

namespace content {

namespace {

// The windows' nodes by the names a harness knows them by; any other window answers with its
// node's name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> WINDOW_NAMES{{
    {"MainMenu", "menu"},
    {"MapWindow", "map"},
    {"GameWindow", "game"},
    {"SettingsWindow", "settings"},
    {"AboutWindow", "about"},
    {"PausePopupWindow", "pause"},
    {"ParentalControlPopupWindow", "gate"},
    {"InfoPopupWindow", "info"},
    {"RateAppPopupWindow", "rate"},
    {"ShareAppPopupWindow", "share"},
    {"StationEndWindow", "end"},
}};

// The windows lie on the canvas in the order they stack: the last one shown is on top.
std::string TopWindowName(const engine::Node& canvas) {
    for (size_t i = canvas.ChildCount(); i-- > 0;) {
        const engine::Node& node = *canvas.Child(i);
        const auto* window = node.GetComponent<app::EscHandlerWindow>();
        if (!window || !window->IsShown()) continue;
        for (const auto& [nodeName, name] : WINDOW_NAMES)
            if (node.Name() == nodeName) return std::string(name);
        return node.Name();
    }
    return {};
}

} // namespace

void OfferProbes(engine::device::Device& device, engine::Node& canvas, flow::GameWindow& game) {
    engine::Ref<flow::GameWindow> gameRef(&game);
    device.probes.state = [gameRef] {
        if (!gameRef || !gameRef->IsShown() || !gameRef->TableUI) return std::string();
        return table::DumpState(*gameRef->TableUI);
    };
    engine::Ref<engine::Node> canvasRef(&canvas);
    device.probes.window = [canvasRef] { return canvasRef ? TopWindowName(*canvasRef) : std::string(); };
}

} // namespace content
