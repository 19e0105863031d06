#pragma once
// The texts of the map and its popups, Hungarian and English (index = Languages value).

#include "content/texts/ShellTexts.h"

namespace content::texts {

extern const Translations RATE_TEXT, RATE_OK, SHARE_TEXT, SHARE_OK, POPUP_LATER;
extern const Translations WON_GAME_TITLE, WON_GAME_TEXT;

} // namespace content::texts
