#pragma once
// The settings window's card of keys, on a device that is played with a keyboard: what each key
// and each game-controller button does, the first player's keys, the second's and the
// controller's a column each. It stands below the options' panel on a portrait screen and beside
// it on a landscape one; both shrink together to fit the window.

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace content {

// The window's frame with the options' framed panel (returned, of `optionsSize`, for the options
// to be placed on) and the keys' card.
engine::Node* AddOptionsPanelWithKeys(engine::Node& window, engine::Vec2 optionsSize);

} // namespace content
