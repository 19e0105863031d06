// Writes a settings file for a player who has come some way: the stations up to the one given
// completed, the tutorial watched and every info popup seen, everything else as a new player has
// it. The review gallery starts the map and the later stations' play screens from it.
//
//   settings-file DATA_DIR COMPLETED_STATION
#include "persistence/Settings.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR COMPLETED_STATION\n", argv[0]);
        return 2;
    }
    try {
        persistence::Settings& settings = persistence::Settings::The();
        settings.StationID = std::stoi(argv[2]);
        settings.IsTutorialWatched = true;
        for (bool* seen :
             {&settings.InfoPopupSettings.Razor, &settings.InfoPopupSettings.Recycler,
              &settings.InfoPopupSettings.Bomb, &settings.InfoPopupSettings.Overwriter,
              &settings.InfoPopupSettings.Brick, &settings.InfoPopupSettings.MiniShop,
              &settings.InfoPopupSettings.CellBonusCoin, &settings.InfoPopupSettings.CellBonusMultiplier,
              &settings.InfoPopupSettings.CellBonusLife})
            *seen = true;
        settings.Save(std::string(argv[1]) + "/Settings.xml");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
