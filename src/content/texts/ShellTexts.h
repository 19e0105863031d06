#pragma once
// The texts of the application's windows, each with its Hungarian and its English translation
// (index = Languages value), for the TranslatedTexts the window layouts put on their labels.

#include <string>
#include <vector>

namespace content::texts {

using Translations = std::vector<std::string>;

// Settings window.
extern const Translations SETTINGS_TITLE, SETTINGS_DONE;
extern const Translations SOUND_VOLUME;
extern const Translations PUT_MODE, PUT_SINGLE_CLICK, PUT_DOUBLE_CLICK;
extern const Translations ROTATE_MODE, ROTATE_CIRCLE, ROTATE_SIDE_BAR, ROTATE_TWO_FINGERS;
extern const Translations SIDE_BAR_LOCATION, SIDE_BAR_LEFT, SIDE_BAR_RIGHT;
extern const Translations JUMP_MODE, JUMP_OFF, JUMP_LONG_CLICK;
extern const Translations BATTERY_SAVE_MODE, BATTERY_FINE_ANIMATION, BATTERY_SAVER;
extern const Translations PAUSE_ON_FOCUS_LOSS, PAUSE_ON_FOCUS_LOSS_OFF, PAUSE_ON_FOCUS_LOSS_ON;

// About window.
extern const Translations ABOUT_TITLE, ABOUT_VERSION, ABOUT_DESCRIPTION, ABOUT_NEWS;
extern const Translations ABOUT_SHARE, ABOUT_RATE, ABOUT_EMAIL, ABOUT_WEB, ABOUT_DEVELOPER;

// Dialogs.
extern const Translations PAUSE_TEXT, PAUSE_CONTINUE, PAUSE_LEAVE;
extern const Translations GATE_TITLE, GATE_HINT, GATE_OK;
extern const Translations DESKTOP_SHARE_NOTICE;
// The first-time explanations on the play screen (their titles and texts are Trans's).
extern const Translations INFO_POPUP_CLOSE;

// The tutorial's start button: beside the next button for a returning player, alone at the end.
extern const Translations TUTORIAL_SKIP, TUTORIAL_PLAY;

// The start window.
extern const Translations START_LANGUAGE, START_SETTINGS, START_ABOUT;

// Main menu.
extern const Translations MENU_ONE_PLAYER, MENU_TWO_PLAYERS, MENU_LANGUAGE;
extern const Translations MENU_RATE, MENU_SHARE, MENU_MORE_GAMES; // and START_ABOUT

// The test buttons of debug mode: the play screen's, then the map's.
extern const Translations DEBUG_COMPLETE, DEBUG_LOSE_LIFE, DEBUG_FILL_TIME, DEBUG_POINTS;
extern const Translations DEBUG_RAZOR, DEBUG_RECYCLER, DEBUG_BOMB;
extern const Translations DEBUG_UNLOCK_ALL, DEBUG_RESET_PROGRESS;

// The ribbon of a completed station; {0} is its number.
extern const Translations BANNER_COMPLETED;

// The panel at a game's end: the completed station's title is the ribbon's; the score and the best
// score ({0}); the line of the record that fell ({0}: the puts, the time), or of the points the next
// star asks for ({0}), or a game over's word of comfort; the ways on.
extern const Translations END_GAME_OVER, END_SCORE, END_BEST;
extern const Translations END_NEW_BEST_SCORE, END_MORE_STARS, END_FEWEST_PUTS, END_SHORTEST_TIME;
extern const Translations END_NEXT_STAR, END_TRY_AGAIN;
extern const Translations END_NEXT, END_RETRY, END_MAP;

// The desktop's wording of a text that names a gesture ("Single tap": "Single click"); nothing
// for a text that is the same on every device.
const Translations* DesktopWording(const Translations& text);

} // namespace content::texts
