#pragma once
// The game's text setup: its named styles and the code points drawn as art.

namespace content {

// U+0100 drawn as the settings icon and U+01D5 as the sign of a station that cannot be started
// yet. (The heading style H2 of the texts comes with the labels themselves.)
void RegisterTextSetup();

} // namespace content
