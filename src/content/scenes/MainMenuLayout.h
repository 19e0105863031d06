#pragma once
// The main menu as the scene holds it: the title with its long-press detector and the pipe logo
// in one group, the buttons in another; one above the other on a portrait screen, side by side
// on a landscape one.

namespace engine {
class Node;
}
namespace flow {
class MainMenu;
}

namespace content {

flow::MainMenu* BuildMainMenu(engine::Node& canvas);

} // namespace content
