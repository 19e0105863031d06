/*
 * Holds the wording of the settings, about, pause, menu, tutorial, debug and end screens as pairs,
 * Hungarian first and English second, and finds the desktop variant of the few texts that have
 * one. Windows take the constants by reference, and DesktopWording tells them apart by address, so
 * each constant is an identity as well as a text. A {0} marks where a value is put in, and both
 * languages of a pair must keep it.
 */
#include "content/texts/ShellTexts.h"

namespace content::texts {

// {Magyar, English}
const Translations SETTINGS_TITLE{"Beállítások", "Settings"};
const Translations SETTINGS_DONE{"Kész", "Done"};
const Translations SOUND_VOLUME{"Hangerő", "Sound volume"};
const Translations PUT_MODE{"Cső lerakása", "Put down pipes"};
const Translations PUT_SINGLE_CLICK{"Egy koppintás", "Single tap"};
const Translations PUT_DOUBLE_CLICK{"Dupla koppintás", "Double tap"};
const Translations ROTATE_MODE{"Cső forgatása", "Rotate pipes"};
const Translations ROTATE_CIRCLE{"Körön", "On the circle"};
const Translations ROTATE_SIDE_BAR{"Forgató oldalsáv", "Rotation sidebar"};
const Translations ROTATE_TWO_FINGERS{"2 ujjas forgatás", "Rotate with 2 fingers"};
const Translations SIDE_BAR_LOCATION{"Az oldalsáv helye", "Sidebar position"};
const Translations SIDE_BAR_LEFT{"Bal oldalt", "Left"};
const Translations SIDE_BAR_RIGHT{"Jobb oldalt", "Right"};
const Translations JUMP_MODE{"Ugrás", "Jump"};
const Translations JUMP_OFF{"Kikapcsolva", "Off"};
const Translations JUMP_LONG_CLICK{"Hosszú nyomásra", "On long press"};
const Translations BATTERY_SAVE_MODE{"Animáció", "Animation"};
const Translations BATTERY_FINE_ANIMATION{"Finom", "Smooth"};
const Translations BATTERY_SAVER{"Akkukímélő", "Battery saver"};
const Translations PAUSE_ON_FOCUS_LOSS{"Szünet, ha másik ablakra váltasz", "Pause when you switch away"};
// The same words as JUMP_OFF, but a constant of its own, so that either setting can be reworded
// without touching the other.
const Translations PAUSE_ON_FOCUS_LOSS_OFF{"Kikapcsolva", "Off"};
const Translations PAUSE_ON_FOCUS_LOSS_ON{"Bekapcsolva", "On"};

const Translations ABOUT_TITLE{"Névjegy", "About"};
const Translations ABOUT_VERSION{"Version: {0}", "Version: {0}"}; // the same words in both languages
// The compiler joins neighbouring literals without adding anything, so the space before a closing
// quote is part of the sentence; without it "rejtett" and "kép" would run together.
const Translations ABOUT_DESCRIPTION{
    "Építs zárt hurkokat a csövekből: megtelnek vízzel, leesnek a tábláról, és alóluk előbukkan a rejtett "
    "kép.",
    "Build closed loops of pipes: they fill with water, fall off the board and uncover the hidden picture "
    "beneath."};
const Translations ABOUT_NEWS{"Hírek és újdonságok: {0}", "News and updates: {0}"};
const Translations ABOUT_SHARE{"Ajánld ismerőseidnek", "Recommend to friends"};
const Translations ABOUT_RATE{"Értékeld a játékot", "Rate the game"};
const Translations ABOUT_EMAIL{"Írj nekünk", "Write to us"};
const Translations ABOUT_WEB{"Weboldal", "Web page"};
const Translations ABOUT_DEVELOPER{"További játékaink", "More of our games"};

// The number stands before the word in Hungarian and after it in English: level 3 reads "3. Szint"
// and "Level 3". The placeholder therefore belongs inside the text, and code should not join the
// sentence from pieces.
const Translations PAUSE_TEXT{"<style=H2>SZÜNET</style>\n{0}. Szint", "<style=H2>PAUSED</style>\nLevel {0}"};
const Translations PAUSE_CONTINUE{"Folytatás", "Continue"};
const Translations PAUSE_LEAVE{"Kilépés", "Leave"};
const Translations GATE_TITLE{"Szülőknek", "For parents"};
const Translations GATE_HINT{"Oldd meg a feladatot, és a játék elenged a nagyvilágba.",
                             "Solve this, and the game lets you out into the wide world."};
const Translations GATE_OK{"OK", "OK"};
// Already worded for the mouse, so it needs no entry in DesktopWording. The picture's place has a
// line to itself, apart from the sentences around it.
const Translations DESKTOP_SHARE_NOTICE{"Az ajánló szövege a vágólapon van, beillesztheted bárhová.\nA kép "
                                        "helye:\n{0}\n\nKattints a folytatáshoz.",
                                        "The recommendation is on the clipboard, ready to paste "
                                        "anywhere.\nThe picture is in:\n{0}\n\nClick to go on."};
const Translations INFO_POPUP_CLOSE{"Értem", "Got it"};

const Translations TUTORIAL_SKIP{"Átugrom", "Skip"};
const Translations TUTORIAL_PLAY{"Játék!", "Play!"};

// Names the other language, the reverse of MENU_LANGUAGE: the Hungarian entry reads "English" and
// the English one "Magyar". Putting the pair in the usual order would make it name the language
// already in use.
const Translations START_LANGUAGE{"English", "Magyar"};
const Translations START_SETTINGS{"Beállítások", "Settings"};
const Translations START_ABOUT{"Névjegy", "About"};

const Translations MENU_ONE_PLAYER{"1 játékos", "1 player"};
const Translations MENU_TWO_PLAYERS{"2 játékos", "2 players"};
const Translations MENU_LANGUAGE{"Magyar", "English"}; // the language spoken now, beside its flag
const Translations MENU_RATE{"Értékelés", "Rate"};
const Translations MENU_SHARE{"Ajánlás", "Share"};
const Translations MENU_MORE_GAMES{"Játékaink", "Our games"};

const Translations DEBUG_COMPLETE{"Teljesít", "Complete"};
const Translations DEBUG_LOSE_LIFE{"-1 élet", "-1 life"};
const Translations DEBUG_FILL_TIME{"Teli idő", "Full time"};
// The amount is written out in each language's own digit grouping, a space in Hungarian and a
// comma in English, so a change of the amount has to be made in both.
const Translations DEBUG_POINTS{"+10 000 pont", "+10,000 points"};
const Translations DEBUG_RAZOR{"Villám", "Lightning"};
const Translations DEBUG_RECYCLER{"Újrahasznosító", "Recycler"};
const Translations DEBUG_BOMB{"Bomba", "Bomb"};
const Translations DEBUG_UNLOCK_ALL{"Mind nyitva", "Unlock all"};
const Translations DEBUG_RESET_PROGRESS{"Haladás törlése", "Reset progress"};

const Translations BANNER_COMPLETED = {"{0}. szint kész!", "Level {0} complete!"};

const Translations END_GAME_OVER{"Játék vége", "Game over"};
const Translations END_SCORE{"{0} pont", "{0} points"};
const Translations END_BEST{"Legjobb: {0} pont", "Best: {0} points"};
const Translations END_NEW_BEST_SCORE{"Új csúcs!", "A new best score!"};
const Translations END_MORE_STARS{"Még sosem kaptál itt ennyi csillagot!", "More stars than ever here!"};
const Translations END_FEWEST_PUTS{"Eddigi legkevesebb lerakás: {0}", "Your fewest puts yet: {0}"};
const Translations END_SHORTEST_TIME{"Eddigi leggyorsabb: {0}", "Your fastest yet: {0}"};
// The value is the score at which the next star is earned, not the points still missing: 5000
// reads "5000 points earn another star".
const Translations END_NEXT_STAR{"{0} ponttól még egy csillag jár", "{0} points earn another star"};
const Translations END_TRY_AGAIN{"Még egy próba, és meglesz!", "One more try and it's yours!"};
const Translations END_NEXT{"Tovább", "Next"};
const Translations END_RETRY{"Újra", "Retry"};
const Translations END_MAP{"Térkép", "Map"};

namespace {
// The gestures as a desktop names them: the mouse's buttons do what the fingers do.
const Translations PUT_SINGLE_CLICK_DESKTOP{"Egy kattintás", "Single click"};
const Translations PUT_DOUBLE_CLICK_DESKTOP{"Dupla kattintás", "Double click"};
const Translations ROTATE_TWO_FINGERS_DESKTOP{"Jobb gombos forgatás", "Rotate with right button"};
} // namespace

// Compares addresses, not words: a copy of PUT_SINGLE_CLICK gets nullptr although it reads the
// same. The result points to a constant that lasts as long as the program, so the caller does not
// free it. A further desktop variant needs both its constant above and a line here.
const Translations* DesktopWording(const Translations& text) {
    if (&text == &PUT_SINGLE_CLICK) return &PUT_SINGLE_CLICK_DESKTOP;
    if (&text == &PUT_DOUBLE_CLICK) return &PUT_DOUBLE_CLICK_DESKTOP;
    if (&text == &ROTATE_TWO_FINGERS) return &ROTATE_TWO_FINGERS_DESKTOP;
    // No variant of its own: the text is used as it stands on a desktop too.
    return nullptr;
}

} // namespace content::texts
