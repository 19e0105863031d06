/*
 * Holds the wording of the map's popups, Hungarian first and English second. The rating and
 * sharing questions carry their heading inside the text, in an H2 style tag before the line break,
 * while the won game has its title as a separate constant.
 */
#include "content/texts/MapTexts.h"

namespace content::texts {

const Translations RATE_TEXT{
    "<style=H2>Tetszik a játék?</style>\nÉrtékeld, és segíts vele másoknak is rátalálni!",
    "<style=H2>Enjoying the game?</style>\nRate it and help others find it too!"};
const Translations RATE_OK{"Értékelem", "Rate it"};
const Translations SHARE_TEXT{
    "<style=H2>Szép munka!</style>\nMeséld el a barátaidnak is, és játsszatok együtt!",
    "<style=H2>Well done!</style>\nTell your friends and play it together!"};
const Translations SHARE_OK{"Megosztom", "Share"};
const Translations POPUP_LATER{"Most nem", "Not now"};
const Translations WON_GAME_TITLE{"Gratulálunk!", "Congratulations!"};
const Translations WON_GAME_TEXT{"Minden állomást teljesítettél.\nTiéd a csúcs!",
                                 "You have completed every station.\nThe summit is yours!"};

} // namespace content::texts
