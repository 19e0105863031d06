#pragma once
// Trans: the current language and the table of every text the code puts on screen or into
// messages. Texts placed in the scene carry their own translations (TranslatedText); both follow
// CurrentLanguage, and CurrentWording: a text that names a gesture ("tap", "finger") has a mouse
// wording for desktops beside it.

#include "common/EnumText.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace i18n {

enum class Languages : int32_t { Magyar = 0, English = 1 };

// How texts name the player's gestures: with fingers on a touch screen, with the mouse on a
// desktop. The device says which at start-up.
enum class Wordings : int32_t { Touch = 0, Desktop = 1 };

// Something in the scene that shows a text or a picture per language.
class ITranslateable {
public:
    virtual ~ITranslateable() = default;
    virtual void Refresh() = 0;
};

class Trans {
public:
    enum class Game : int32_t {
        LevelXXFormat = 1400,
    };

    enum class Tutorial : int32_t {
        T01Welcome = 1600,
        T02Goal = 1601,
        T03Loops = 1602,
        T04LevelComplete = 1603,
        T05RotateCircle = 1604,
        T06Move = 1605,
        T07Put = 1606,
        T08RotateTwoFingers = 1607,
        T09RotateBar = 1608,
        T10End = 1609,
        ButtonSettingsTooltipWait = 1610,
        ButtonSettingsTooltipNowYouCan = 1611,
    };

    enum class InfoPopupTexts : int32_t {
        Razor = 1900,
        Recycler = 1901,
        Bomb = 1902,
        Overwriter = 1903,
        Brick = 1904,
        MiniShop = 1905,
        CellBonusCoin = 1906,
        CellBonusMultiplier = 1907,
        CellBonusLife = 1908,
    };

    enum class Misc : int32_t {
        AppName = 2100,
        SharePopupTitle = 2101,
        ShareTextFormatAndroid = 2102,
        ShareTextFormatIOS = 2103,
        ShareTextFormatIOS_review_hack = 2104,
        BugReportEmailBodyFormat = 2105,
        Today = 2106,
        Yesterday = 2107,
        DaysAgoFormat = 2108,
    };

    static constexpr std::string_view MISSING = "<missing>";

    static Languages CurrentLanguage() { return currentLanguage; }
    static void SetCurrentLanguage(Languages language) { currentLanguage = language; }
    // The language of the first start: Magyar on a Hungarian system ("hu", "hu_HU", "hu-HU"),
    // English on every other.
    static Languages LanguageOfSystem(std::string_view systemLanguage);

    static Wordings CurrentWording() { return currentWording; }
    static void SetCurrentWording(Wordings wording) { currentWording = wording; }

    // The key's text in the current language and wording ("<missing>" when it has none in that
    // language).
    static const std::string& Get(Game key);
    static const std::string& Get(Tutorial key);
    static const std::string& Get(InfoPopupTexts key);
    static const std::string& Get(Misc key);

    // Refresh() on every shown, enabled translatable component of the subtree (root included).
    // Hidden ones refresh themselves when they are shown.
    static void RefreshTranslatedTextsUnder(engine::Node* root);

private:
    static inline Languages currentLanguage = Languages::English;
    static inline Wordings currentWording = Wordings::Touch;
};

} // namespace i18n

template <> struct common::EnumInfo<i18n::Languages> {
    static constexpr std::array<EnumMember<i18n::Languages>, 2> members{
        {{i18n::Languages::Magyar, "Magyar"}, {i18n::Languages::English, "English"}}};
};
