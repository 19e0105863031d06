// Every key of the game's text table with both of its texts, checked letter for letter: a typo in a
// text no player would notice in one language is still a wrong text.

#include "i18n/Trans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

using i18n::Languages;
using i18n::Trans;

namespace {

// One expected entry of a text table. Key is the enum of one list, and its type also picks the
// list that Trans::Get reads, so each list needs an array of its own.
template <class Key> struct Row {
    Key key;
    // Written out by hand rather than taken from the key, so that a key moved or inserted in the
    // enum shows up as a changed number.
    int32_t number; // the key's value, which keeps it apart from the keys of the other lists
    // Both are plain strings, so two texts in the wrong order still compile; only the comparison
    // with Trans finds them.
    std::string magyar, english;
};

// Texts exactly as the game shows them: "\n" a line break, <style=H2> the heading style, Ā the
// settings icon, an info popup's text "title|description".
const Row<Trans::Game> GAME[] = {
    {Trans::Game::LevelXXFormat, 1400, "{0}. Szint", "Level {0}"},
};
// The lessons in their touch wording. The spaces around "\n" belong to the texts and differ from
// row to row, so they mustn't be tidied. Where a text runs over two source lines the compiler
// joins the pieces with nothing between them, so the space between the words has to stand inside
// one of the quotes. A lesson that also has a row in DESKTOP_TUTORIAL is matched with it by key,
// not by position.
const Row<Trans::Tutorial> TUTORIAL[] = {
    {Trans::Tutorial::T01Welcome, 1600, "<style=H2>GYORSTALPALÓ</style> \n 2 perces bemutató",
     "<style=H2>QUICK TUTORIAL</style> \n 2 minutes introduction"},
    {Trans::Tutorial::T02Goal, 1601,
     "<style=H2>A CÉL</style> \n felfedni a rejtett képet \n a szürke csempék alól",
     "<style=H2>THE GOAL</style> \n is to reveal the hidden picture \n under the gray tiles"},
    {Trans::Tutorial::T03Loops, 1602, "<style=H2>A JÁTÉK</style> \n Építs hurkot csövekből",
     "<style=H2>THE GAME</style> \n Use pipes to build loops"},
    {Trans::Tutorial::T04LevelComplete, 1603,
     "<style=H2>A SZINT TELJESÍTVE</style> \nha minden szürke csempét eltávolítottál\n úgy, hogy hurkokat "
     "építettél rájuk \n és végül felfedted az egész képet",
     "<style=H2>THE LEVEL WILL BE COMPLETED</style> \n when you remove all gray tiles \n by building loops "
     "on them \n and you can see the whole picture"},
    {Trans::Tutorial::T05RotateCircle, 1604,
     "<style=H2>CSŐ FORGATÁSA</style> \n egy ujjal körözve \n a cső körüli körön",
     "<style=H2>ROTATE PIPES</style> \n by moving your finger \n on the circle around it"},
    {Trans::Tutorial::T06Move, 1605,
     "<style=H2>CSŐ MOZGATÁSA</style> \n egy ujj csúsztatásával \n a képernyőn a kívánt irányban",
     "<style=H2>MOVE PIPES</style> \n by sliding your finger \n on the screen in a direction"},
    {Trans::Tutorial::T07Put, 1606,
     "<style=H2>CSŐ LERAKÁSA</style> \n egy rövig koppintással \n bárhol a képernyőn",
     "<style=H2>PUT DOWN PIPES</style> \n by tapping once \n anywhere on the screen"},
    {Trans::Tutorial::T08RotateTwoFingers, 1607,
     "<style=H2>VEDD KÉZBE AZ IRÁNYÍTÁST</style> \n Ha más forgatási módokat is kipróbálnál, \n a beállítás "
     "menüben ( Ā ) aktiváld \n például a \"2 ujjas forgatást\"",
     "<style=H2>CUSTOMIZE CONTROLS</style> \n If you want to try other rotate modes, \n go in the settings "
     "menu ( Ā ) \n and activate modes like\n \"Rotate with 2 fingers\""},
    {Trans::Tutorial::T09RotateBar, 1608,
     "<style=H2>VEDD KÉZBE AZ IRÁNYÍTÁST</style> \n Ha pedig egy kézzel játszanál, \n aktiválj \"Forgató "
     "oldalsávot\" ( Ā )",
     "<style=H2>CUSTOMIZE CONTROLS</style> \n If you want to play with 1 hand \n enable the \"Rotation "
     "sidebar\" in Ā"},
    {Trans::Tutorial::T10End, 1609, "<style=H2>GYORSTALPALÓ VÉGE</style> \n Indulhat a játék?",
     "<style=H2>END OF TUTORIAL</style> \n Let's start!"},
    {Trans::Tutorial::ButtonSettingsTooltipWait, 1610, "Várd meg a \n gyorstalpaló végét",
     "Please watch the \n quick tutorial first"},
    {Trans::Tutorial::ButtonSettingsTooltipNowYouCan, 1611, "Beállítások \n elérhetőek",
     "Settings \n available"},
};
// Checked under both wordings with these same rows, so a popup text that is given a desktop
// variant needs an expectation of its own in the desktop test.
const Row<Trans::InfoPopupTexts> INFO_POPUP_TEXTS[] = {
    {Trans::InfoPopupTexts::Razor, 1900,
     "Magas feszültség|Ha valahol már nagyon nő a feszültség, csapj oda egyet, és jön a segítség",
     "Lightning|When the stress is getting high, lightning can help from the sky"},
    {Trans::InfoPopupTexts::Recycler, 1901,
     "Újrahasznosító|Útban van ugyanaz a kő vagy cső újra meg újra? Most vedd fel a problámásat és "
     "hasznosítsd újra!",
     "Recycler|Stumbling into pipes or bricks? Pick them up and learn new tricks!"},
    {Trans::InfoPopupTexts::Bomb, 1902,
     "Bombajó|Ha a bomba kezedben nem ragad, a környéken kő kövön nem marad.",
     "Bomb|Though Grimbold is famous for his kicks, but he uses bombs to get rid of pipes and bricks"},
    {Trans::InfoPopupTexts::Overwriter, 1903,
     "Hibajavító|A piros cső a jó barát, kijavítja a hibát. Elbánik minden hibás csővel, de nem tud mit "
     "kezdeni a kővel.",
     "Corrector|Red pipes are the good old friends, they can solve some junky trends. Overwrite pipes really "
     "quick, but what stops them is the brick"},
    {Trans::InfoPopupTexts::Brick, 1904, "Kő|Átrakhatod ha még kő', vagy robbantsd fel ha nem kő'",
     "Brick|You can put them elsewhere, or blow them up if you don't care."},
    {Trans::InfoPopupTexts::MiniShop, 1905,
     "Sarki bolt|Szorul a hurok, sok a bajod? Pontjaidat itt levásárolhatod.",
     "Mini shop|Your loops still miss some joints? Buy some help for your points."},
    {Trans::InfoPopupTexts::CellBonusCoin, 1906,
     "Aranyérme|Szerezd be mind, ha kéne egy kis pont, s felfedi a kép helyét ez se utolsó szempont",
     "Gold coin|When need some point then collect them all, and they show you the picture tiles overall."},
    {Trans::InfoPopupTexts::CellBonusMultiplier, 1907,
     "Szorzó|Ha hurkod minden szorzón átmegy, meggazdagszol, jobb ez, mint a sorsjegy",
     "Multiplier|Building a loop over all multipliers, makes you rich and it does not take hours"},
    {Trans::InfoPopupTexts::CellBonusLife, 1908,
     "Élet|Amely hurok minden szívet megtalál, új életet és biztonságot kínál",
     "Life|A loop which covers all the hearts, earns new life and safety starts"},
};
// The placeholder numbers in the share texts follow the order of the lines, not the store: {1} is
// Google Play in the Android text but the App Store in the two iOS ones. Code that fills them has
// to order its parameters by the format it has picked.
const Row<Trans::Misc> MISC[] = {
    {Trans::Misc::AppName, 2100, "Bivarka", "Zarnelo"},
    {Trans::Misc::SharePopupTitle, 2101, "Játék ajánlása...", "Recommend game..."},
    {Trans::Misc::ShareTextFormatAndroid, 2102,
     "{0} letöltése:\n\nGoogle Play Áruházból: {1}\n\nApp Store-ból: {2}",
     "Download {0} from:\n\nGoogle Play Store: {1}\n\nApp Store: {2}"},
    {Trans::Misc::ShareTextFormatIOS, 2103,
     "{0} letöltése:\n\nApp Store-ból: {1}\n\nGoogle Play Áruházból: {2}",
     "Download {0} from:\n\nApp Store: {1}\n\nGoogle Play Store: {2}"},
    {Trans::Misc::ShareTextFormatIOS_review_hack, 2104, "{0} letöltése:\n\nApp Store-ból: {1}",
     "Download {0} from:\n\nApp Store: {1}"},
    {Trans::Misc::BugReportEmailBodyFormat, 2105,
     "--------------------\nFelhasználó = {0}\nApp Verzió = {1}\nKészülék = {2}\nOp.R. = {3}\nKérlek ezeket "
     "ne módosítsd.\n--------------------\n\n\nSzia!\n\nIde írj",
     "--------------------\nUser name = {0}\nApp Version = {1}\nDevice = {2}\nOS = {3}\nPlease don't modify "
     "these\n--------------------\n\n\nHi!\n\nWrite here"},
    {Trans::Misc::Today, 2106, "ma", "today"},
    {Trans::Misc::Yesterday, 2107, "tegnap", "yesterday"},
    {Trans::Misc::DaysAgoFormat, 2108, "{0} napja", "{0} days ago"},
};

// The lessons that name a gesture, as a desktop says them.
const Row<Trans::Tutorial> DESKTOP_TUTORIAL[] = {
    {Trans::Tutorial::T05RotateCircle, 1604,
     "<style=H2>CSŐ FORGATÁSA</style> \n az egérrel körözve \n a cső körüli körön",
     "<style=H2>ROTATE PIPES</style> \n by dragging the mouse \n on the circle around it"},
    {Trans::Tutorial::T06Move, 1605,
     "<style=H2>CSŐ MOZGATÁSA</style> \n az egér húzásával \n a képernyőn a kívánt irányban",
     "<style=H2>MOVE PIPES</style> \n by dragging the mouse \n on the screen in a direction"},
    {Trans::Tutorial::T07Put, 1606,
     "<style=H2>CSŐ LERAKÁSA</style> \n egy rövid kattintással \n bárhol a képernyőn",
     "<style=H2>PUT DOWN PIPES</style> \n by clicking once \n anywhere on the screen"},
    {Trans::Tutorial::T08RotateTwoFingers, 1607,
     "<style=H2>VEDD KÉZBE AZ IRÁNYÍTÁST</style> \n Ha más forgatási módokat is kipróbálnál, \n a beállítás "
     "menüben ( Ā ) aktiváld \n például a \"jobb gombos forgatást\"",
     "<style=H2>CUSTOMIZE CONTROLS</style> \n If you want to try other rotate modes, \n go in the settings "
     "menu ( Ā ) \n and activate modes like\n \"Rotate with right button\""},
};

// Checks each row's number and then its text in both languages, under whatever wording is current.
// It changes the current language and leaves English set after any row, so the tests that call it
// save the language first and put it back. Callers name the key type explicitly, because it can't
// be deduced when an array or a vector has to be converted to a span.
template <class Key> void ExpectTable(std::span<const Row<Key>> rows) {
    for (const Row<Key>& row : rows) {
        EXPECT_EQ(static_cast<int32_t>(row.key), row.number);
        // Trans::Get takes no language and answers in the current one, so the switch has to come
        // right before each read.
        Trans::SetCurrentLanguage(Languages::Magyar);
        // The number is added to the message because a failed comparison alone shows two texts but
        // not the row they come from.
        EXPECT_EQ(Trans::Get(row.key), row.magyar) << row.number;
        Trans::SetCurrentLanguage(Languages::English);
        EXPECT_EQ(Trans::Get(row.key), row.english) << row.number;
    }
}

// Expects the touch wording to be current: TUTORIAL holds the touch texts of the lessons for which
// a desktop has others, such as T07Put with its tap instead of a click.
TEST(TransTable, EveryKeyHasItsTextInBothLanguages) {
    // The current language is shared by all tests in the process, so it is remembered here and
    // restored at the end.
    const Languages saved = Trans::CurrentLanguage();
    ExpectTable<Trans::Game>(GAME);
    ExpectTable<Trans::Tutorial>(TUTORIAL);
    ExpectTable<Trans::InfoPopupTexts>(INFO_POPUP_TEXTS);
    ExpectTable<Trans::Misc>(MISC);
    // The checks in ExpectTable are EXPECTs, which report and go on, so a wrong text doesn't keep
    // the language from being restored.
    Trans::SetCurrentLanguage(saved);
}

// Splits the lessons in two under the desktop wording: those with a row in DESKTOP_TUTORIAL must
// show that text, and the rest must still show their touch text. The popup texts must not change
// at all.
TEST(TransTable, OnADesktopTheLessonsThatNameAGestureSayItForTheMouseAndTheRestAsOnATouchScreen) {
    const Languages saved = Trans::CurrentLanguage();
    // Set once for the whole test. Wording and language are separate settings, so the language
    // switches inside ExpectTable leave it in place.
    Trans::SetCurrentWording(i18n::Wordings::Desktop);
    ExpectTable<Trans::Tutorial>(DESKTOP_TUTORIAL);
    // Collects copies of the TUTORIAL rows whose key has no desktop row.
    std::vector<Row<Trans::Tutorial>> same;
    for (const auto& row : TUTORIAL)
        if (std::none_of(std::begin(DESKTOP_TUTORIAL), std::end(DESKTOP_TUTORIAL),
                         [&](const auto& desktop) { return desktop.key == row.key; }))
            same.push_back(row);
    // Twelve lessons less four desktop rows leaves eight. The sum also guards the desktop table: a
    // key listed twice there, or one that TUTORIAL lacks, would take away fewer rows than the
    // table has and break the equality.
    EXPECT_EQ(same.size(), std::size(TUTORIAL) - std::size(DESKTOP_TUTORIAL));
    ExpectTable<Trans::Tutorial>(same);
    ExpectTable<Trans::InfoPopupTexts>(INFO_POPUP_TEXTS);
    // Back to the touch wording by name, not to a saved value, since the test above needs exactly
    // this one.
    Trans::SetCurrentWording(i18n::Wordings::Touch);
    Trans::SetCurrentLanguage(saved);
}

} // namespace
