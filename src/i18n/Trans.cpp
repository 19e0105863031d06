/*
 * Keeps the texts in constant tables, one per key enum, and finds the one for the current
 * language. Each Get overload hands its table to Lookup; the Tutorial one first chooses between
 * the touch and the desktop wording. The language and the wording are static state of Trans, and
 * setting them only stores the value: texts already on screen change when
 * RefreshTranslatedTextsUnder is run on their root afterwards. The tables are built during static
 * initialization, so Get must not be called from the initializer of a static object in another
 * source file.
 */
#include "i18n/Trans.h"

#include "engine/core/Node.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace i18n {

namespace {

using Texts = std::vector<std::string>; // index = Languages value

// Tells two failures apart: a key absent from the table throws, while a key whose list is too
// short for the current language gives MISSING. The reference returned points into a constant
// table or at a static string, so it stays valid while the program runs, but it keeps naming the
// old language's text after a switch.
template <class Key> const std::string& Lookup(const std::map<Key, Texts>& table, Key key) {
    const auto it = table.find(key);
    if (it == table.end())
        throw std::logic_error("Trans.Get(" + std::to_string(static_cast<int32_t>(key)) + "): no such key.");
    // A string copy of the constant is needed because the function returns a reference to
    // std::string, and MISSING is a string_view.
    static const std::string missing(Trans::MISSING);
    // English is 1, so {"ma", "today"} gives "today", and a list with a single text would give
    // "<missing>". A negative value would become a huge index and fail the same bound check.
    const auto index = static_cast<size_t>(Trans::CurrentLanguage());
    return index < it->second.size() ? it->second[index] : missing;
}

using Game = Trans::Game;
using Tutorial = Trans::Tutorial;
using InfoPopupTexts = Trans::InfoPopupTexts;
using Misc = Trans::Misc;

// Hungarian first, English second. "\n" is a line break; <style=H2> is the heading style; U+0100
// (Ā) is drawn as the settings icon; an info popup text is "title|description".
const std::map<Game, Texts> GAME_TEXTS{
    {Game::LevelXXFormat, {"{0}. Szint", "Level {0}"}},
};

// The touch wording, and also the fallback for a desktop: a lesson needs its entry here even when
// the desktop table has its own, because touch devices read only this table.
const std::map<Tutorial, Texts> TUTORIAL_TEXTS{
    {Tutorial::T01Welcome,
     {"<style=H2>GYORSTALPALÓ</style> \n 2 perces bemutató",
      "<style=H2>QUICK TUTORIAL</style> \n 2 minutes introduction"}},
    {Tutorial::T02Goal,
     {"<style=H2>A CÉL</style> \n felfedni a rejtett képet \n a szürke csempék alól",
      "<style=H2>THE GOAL</style> \n is to reveal the hidden picture \n under the gray tiles"}},
    {Tutorial::T03Loops,
     {"<style=H2>A JÁTÉK</style> \n Építs hurkot csövekből",
      "<style=H2>THE GAME</style> \n Use pipes to build loops"}},
    {Tutorial::T04LevelComplete,
     {"<style=H2>A SZINT TELJESÍTVE</style> \nha minden szürke csempét eltávolítottál\n úgy, hogy hurkokat "
      "építettél rájuk \n és végül felfedted az egész képet",
      "<style=H2>THE LEVEL WILL BE COMPLETED</style> \n when you remove all gray tiles \n by building loops "
      "on them \n and you can see the whole picture"}},
    {Tutorial::T05RotateCircle,
     {"<style=H2>CSŐ FORGATÁSA</style> \n egy ujjal körözve \n a cső körüli körön",
      "<style=H2>ROTATE PIPES</style> \n by moving your finger \n on the circle around it"}},
    {Tutorial::T06Move,
     {"<style=H2>CSŐ MOZGATÁSA</style> \n egy ujj csúsztatásával \n a képernyőn a kívánt irányban",
      "<style=H2>MOVE PIPES</style> \n by sliding your finger \n on the screen in a direction"}},
    {Tutorial::T07Put,
     {"<style=H2>CSŐ LERAKÁSA</style> \n egy rövig koppintással \n bárhol a képernyőn",
      "<style=H2>PUT DOWN PIPES</style> \n by tapping once \n anywhere on the screen"}},
    {Tutorial::T08RotateTwoFingers,
     {"<style=H2>VEDD KÉZBE AZ IRÁNYÍTÁST</style> \n Ha más forgatási módokat is kipróbálnál, \n a beállítás "
      "menüben ( Ā ) aktiváld \n például a \"2 ujjas forgatást\"",
      "<style=H2>CUSTOMIZE CONTROLS</style> \n If you want to try other rotate modes, \n go in the settings "
      "menu ( Ā ) \n and activate modes like\n \"Rotate with 2 fingers\""}},
    {Tutorial::T09RotateBar,
     {"<style=H2>VEDD KÉZBE AZ IRÁNYÍTÁST</style> \n Ha pedig egy kézzel játszanál, \n aktiválj \"Forgató "
      "oldalsávot\" ( Ā )",
      "<style=H2>CUSTOMIZE CONTROLS</style> \n If you want to play with 1 hand \n enable the \"Rotation "
      "sidebar\" in Ā"}},
    {Tutorial::T10End,
     {"<style=H2>GYORSTALPALÓ VÉGE</style> \n Indulhat a játék?",
      "<style=H2>END OF TUTORIAL</style> \n Let's start!"}},
    {Tutorial::ButtonSettingsTooltipWait,
     {"Várd meg a \n gyorstalpaló végét", "Please watch the \n quick tutorial first"}},
    {Tutorial::ButtonSettingsTooltipNowYouCan, {"Beállítások \n elérhetőek", "Settings \n available"}},
};

// The lessons that name a gesture, as a desktop says them: the mouse does what the finger does
// (a drag with the left button moves and turns, a click puts; the right button turns in the mode
// that turns with two fingers, its name in the settings window).
const std::map<Tutorial, Texts> DESKTOP_TUTORIAL_TEXTS{
    {Tutorial::T05RotateCircle,
     {"<style=H2>CSŐ FORGATÁSA</style> \n az egérrel körözve \n a cső körüli körön",
      "<style=H2>ROTATE PIPES</style> \n by dragging the mouse \n on the circle around it"}},
    {Tutorial::T06Move,
     {"<style=H2>CSŐ MOZGATÁSA</style> \n az egér húzásával \n a képernyőn a kívánt irányban",
      "<style=H2>MOVE PIPES</style> \n by dragging the mouse \n on the screen in a direction"}},
    {Tutorial::T07Put,
     {"<style=H2>CSŐ LERAKÁSA</style> \n egy rövid kattintással \n bárhol a képernyőn",
      "<style=H2>PUT DOWN PIPES</style> \n by clicking once \n anywhere on the screen"}},
    {Tutorial::T08RotateTwoFingers,
     {"<style=H2>VEDD KÉZBE AZ IRÁNYÍTÁST</style> \n Ha más forgatási módokat is kipróbálnál, \n a beállítás "
      "menüben ( Ā ) aktiváld \n például a \"jobb gombos forgatást\"",
      "<style=H2>CUSTOMIZE CONTROLS</style> \n If you want to try other rotate modes, \n go in the settings "
      "menu ( Ā ) \n and activate modes like\n \"Rotate with right button\""}},
};

// Get returns the string unsplit, so each translation carries its own single "|" between title and
// description.
const std::map<InfoPopupTexts, Texts> INFO_POPUP_TEXTS{
    {InfoPopupTexts::Razor,
     {"Magas feszültség|Ha valahol már nagyon nő a feszültség, csapj oda egyet, és jön a segítség",
      "Lightning|When the stress is getting high, lightning can help from the sky"}},
    {InfoPopupTexts::Recycler,
     {"Újrahasznosító|Útban van ugyanaz a kő vagy cső újra meg újra? Most vedd fel a problámásat és "
      "hasznosítsd újra!",
      "Recycler|Stumbling into pipes or bricks? Pick them up and learn new tricks!"}},
    {InfoPopupTexts::Bomb,
     {"Bombajó|Ha a bomba kezedben nem ragad, a környéken kő kövön nem marad.",
      "Bomb|Though Grimbold is famous for his kicks, but he uses bombs to get rid of pipes and bricks"}},
    {InfoPopupTexts::Overwriter,
     {"Hibajavító|A piros cső a jó barát, kijavítja a hibát. Elbánik minden hibás csővel, de nem tud mit "
      "kezdeni a kővel.",
      "Corrector|Red pipes are the good old friends, they can solve some junky trends. Overwrite pipes "
      "really quick, but what stops them is the brick"}},
    {InfoPopupTexts::Brick,
     {"Kő|Átrakhatod ha még kő', vagy robbantsd fel ha nem kő'",
      "Brick|You can put them elsewhere, or blow them up if you don't care."}},
    {InfoPopupTexts::MiniShop,
     {"Sarki bolt|Szorul a hurok, sok a bajod? Pontjaidat itt levásárolhatod.",
      "Mini shop|Your loops still miss some joints? Buy some help for your points."}},
    {InfoPopupTexts::CellBonusCoin,
     {"Aranyérme|Szerezd be mind, ha kéne egy kis pont, s felfedi a kép helyét ez se utolsó szempont",
      "Gold coin|When need some point then collect them all, and they show you the picture tiles overall."}},
    {InfoPopupTexts::CellBonusMultiplier,
     {"Szorzó|Ha hurkod minden szorzón átmegy, meggazdagszol, jobb ez, mint a sorsjegy",
      "Multiplier|Building a loop over all multipliers, makes you rich and it does not take hours"}},
    {InfoPopupTexts::CellBonusLife,
     {"Élet|Amely hurok minden szívet megtalál, új életet és biztonságot kínál",
      "Life|A loop which covers all the hearts, earns new life and safety starts"}},
};

// The placeholders are filled by position, so their meaning must agree between the languages and
// with the caller. The two full share texts differ in it: {1} is the Google Play link for Android
// but the App Store link for iOS, and {2} is the other one. The shorter iOS text keeps {1} as the
// App Store link, so it can take the same arguments as the full one.
const std::map<Misc, Texts> MISC_TEXTS{
    {Misc::AppName, {"Bivarka", "Zarnelo"}},
    {Misc::SharePopupTitle, {"Játék ajánlása...", "Recommend game..."}},
    {Misc::ShareTextFormatAndroid,
     {"{0} letöltése:\n\nGoogle Play Áruházból: {1}\n\nApp Store-ból: {2}",
      "Download {0} from:\n\nGoogle Play Store: {1}\n\nApp Store: {2}"}},
    {Misc::ShareTextFormatIOS,
     {"{0} letöltése:\n\nApp Store-ból: {1}\n\nGoogle Play Áruházból: {2}",
      "Download {0} from:\n\nApp Store: {1}\n\nGoogle Play Store: {2}"}},
    {Misc::ShareTextFormatIOS_review_hack,
     {"{0} letöltése:\n\nApp Store-ból: {1}", "Download {0} from:\n\nApp Store: {1}"}},
    {Misc::BugReportEmailBodyFormat,
     {"--------------------\nFelhasználó = {0}\nApp Verzió = {1}\nKészülék = {2}\nOp.R. = {3}\nKérlek ezeket "
      "ne módosítsd.\n--------------------\n\n\nSzia!\n\nIde írj",
      "--------------------\nUser name = {0}\nApp Version = {1}\nDevice = {2}\nOS = {3}\nPlease don't modify "
      "these\n--------------------\n\n\nHi!\n\nWrite here"}},
    {Misc::Today, {"ma", "today"}},
    {Misc::Yesterday, {"tegnap", "yesterday"}},
    {Misc::DaysAgoFormat, {"{0} napja", "{0} days ago"}},
};

} // namespace

// Looks only at the start of the name, without regard to case. After the two letters the name must
// end or go on with '_' or '-': "HU-hu" is Hungarian, but "hup" is not, since its third character
// makes it another code. An empty name gives English.
Languages Trans::LanguageOfSystem(std::string_view systemLanguage) {
    // The size test comes first because the characters after it may be read only when they exist;
    // likewise the third one is read only when the size is not 2.
    const bool hungarian =
        systemLanguage.size() >= 2 && (systemLanguage[0] == 'h' || systemLanguage[0] == 'H') &&
        (systemLanguage[1] == 'u' || systemLanguage[1] == 'U') &&
        (systemLanguage.size() == 2 || systemLanguage[2] == '_' || systemLanguage[2] == '-');
    return hungarian ? Languages::Magyar : Languages::English;
}

// A format such as "Level {0}" comes back as stored; filling the placeholder is left to the
// caller.
const std::string& Trans::Get(Game key) {
    return Lookup(GAME_TEXTS, key);
}
const std::string& Trans::Get(Tutorial key) {
    // The key is looked for before Lookup is called, because Lookup throws on an absent key. On a
    // desktop T05RotateCircle is found here, while T01Welcome, which names no gesture, falls
    // through to the common table.
    if (currentWording == Wordings::Desktop && DESKTOP_TUTORIAL_TEXTS.contains(key))
        return Lookup(DESKTOP_TUTORIAL_TEXTS, key);
    return Lookup(TUTORIAL_TEXTS, key);
}
const std::string& Trans::Get(InfoPopupTexts key) {
    return Lookup(INFO_POPUP_TEXTS, key);
}
const std::string& Trans::Get(Misc key) {
    return Lookup(MISC_TEXTS, key);
}

// Walks the tree depth first, a node's own components before its children. A null root is accepted
// and does nothing.
void Trans::RefreshTranslatedTextsUnder(engine::Node* root) {
    // An inactive node ends the walk for its whole branch, children included.
    if (!root || !root->ActiveInHierarchy()) return;
    // The count is read anew on each pass and no iterator is held, so a component added by a
    // Refresh does not invalidate the loop.
    for (size_t i = 0; i < root->ComponentCount(); ++i) {
        engine::Component* component = root->ComponentAt(i);
        // ITranslateable is not derived from Component; a class such as TranslatedText inherits
        // both, and the dynamic_cast crosses from one base to the other. The enabled state is
        // asked of the component, since the interface does not offer it.
        if (auto* translateable = dynamic_cast<ITranslateable*>(component);
            translateable && component->IsEnabled())
            translateable->Refresh();
    }
    for (size_t i = 0; i < root->ChildCount(); ++i)
        RefreshTranslatedTextsUnder(root->Child(i));
}

} // namespace i18n
