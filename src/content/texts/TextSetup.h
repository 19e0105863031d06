#pragma once
// The game's text setup: its named styles and the code points drawn as art.

namespace content {

// The heading style H2 of the texts, set in the display face; U+0100 drawn as the settings icon and
// U+01D5 as the sign of a station that cannot be started yet.
void RegisterTextSetup();

} // namespace content
