#pragma once
// The game's stations, read from the station list (assets/stations.xml) in the game's XML dialect:
//
//   <Stations>
//      <Station ID="1" Pool="Novice1" PictureWidth="6" PictureHeight="5" Bricks="0" Time="60"
//               Coins="0" CellBonusQueue="None" MiniShop="0" Picture="pictures/Meadow.svg"
//               PipeColor="00D900" WaterColor="FFFF00" ... />
//   </Stations>
//
// ID, PictureWidth, PictureHeight, Time and Picture are required; any other attribute that is
// missing takes the station's default. Every value is checked against what the game can play:
// IDs run 1, 2, 3, ...; each side of the picture is 1..12 cells; the picture, the bricks and the
// coins together fit the table's about 155 cells; Time is 1..3600 seconds; the scores of the second
// and third stars (TwoStarScore, ThreeStarScore, 0 when missing) do not fall as they rise. A broken file or a
// value out of range fails with the reader's position ("... at line: 3, pos: 170, xml-path:
// 'Stations/Station'"), a value's message naming the station ("Station 3: Attribute 'Bricks' ...").

#include "flow/Station.h"

#include <string>
#include <vector>

namespace flow {

std::vector<pieces::StationParameters> LoadStationList(const std::string& filename);

} // namespace flow
