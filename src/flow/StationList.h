#pragma once
// The game's stations, read from the station list (assets/stations.xml) in the game's XML dialect:
//
//   <Stations>
//      <Station ID="1" Pool="Novice1" PictureWidth="6" PictureHeight="5" Bricks="0" Time="60"
//               Coins="0" CellBonusQueue="None" MiniShop="0" Picture="pictures/Meadow.svg"
//               PipeColor="00D900" WaterColor="FFFF00" ... />
//   </Stations>
//
// An attribute that is missing takes the station's default. A broken file fails with the reader's
// positioned message; a list whose IDs do not run 1, 2, 3, ... or whose time is not positive fails
// with a message naming the station.

#include "flow/Station.h"

#include <string>
#include <vector>

namespace flow {

std::vector<StationParameters> LoadStationList(const std::string& filename);

} // namespace flow
