#pragma once
// What a harness outside the program reads of the running game (Device::probes): the text
// --dump-state writes while the play screen is shown ("" otherwise), and the topmost window by the
// names --window knows, "game" for the play screen.

namespace engine {
class Node;
}
namespace engine::device {
class Device;
}
namespace flow {
class GameWindow;
}

namespace content {

void OfferProbes(engine::device::Device& device, engine::Node& canvas, flow::GameWindow& game);

} // namespace content
