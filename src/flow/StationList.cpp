#include "flow/StationList.h"

#include "common/ColorX.h"
#include "engine/core/Format.h"
#include "persistence/SimpleXmlReader.h"

#include <charconv>
#include <stdexcept>

namespace flow {

namespace {
using persistence::SimpleXmlReader;

engine::Color ReadColor(const SimpleXmlReader& r, const char* name, engine::Color fallback) {
    const std::string hex = r.GetAttribute(name);
    if (hex.empty()) return fallback;
    try {
        return common::ColorX(hex).ToColor();
    } catch (const std::exception&) {
        r.ThrowException(engine::Format("Attribute '{0}' is not a hex colour: '{1}'", name, hex));
    }
}

float ReadSeconds(const SimpleXmlReader& r, const char* name, float fallback) {
    const std::string text = r.GetAttribute(name);
    if (text.empty()) return fallback;
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        r.ThrowException(engine::Format("Attribute '{0}' is not a number: '{1}'", name, text));
    return value;
}

StationParameters ReadStation(const SimpleXmlReader& r) {
    StationParameters s;
    s.ID = r.GetAttributeInt("ID");
    s.PipeAssemblyPool = r.GetAttributeEnum<pieces::PipeAssemblyPools>("Pool", s.PipeAssemblyPool);
    s.PictureSize = {r.GetAttributeInt("PictureWidth", 0), r.GetAttributeInt("PictureHeight", 0)};
    s.BrickCount = r.GetAttributeInt("Bricks", s.BrickCount);
    s.MaxTimeLeftSec = ReadSeconds(r, "Time", s.MaxTimeLeftSec);
    s.CoinCount = r.GetAttributeInt("Coins", s.CoinCount);
    s.CellBonusQueue = r.GetAttributeEnum<CellBonusQueues>("CellBonusQueue", s.CellBonusQueue);
    s.IsMiniShopOpen = r.GetAttributeBool("MiniShop", s.IsMiniShopOpen);
    s.Picture = r.GetAttribute("Picture");
    s.ThumbnailSprite = r.GetAttribute("Thumbnail", s.Picture);
    s.FloorSprite = r.GetAttribute("FloorSprite");
    s.RailColor = ReadColor(r, "RailColor", s.RailColor);
    s.BrickColor = ReadColor(r, "BrickColor", s.BrickColor);
    s.PipeColor = ReadColor(r, "PipeColor", s.PipeColor);
    s.WaterColor = ReadColor(r, "WaterColor", s.WaterColor);
    s.FloorColor = ReadColor(r, "FloorColor", s.FloorColor);
    return s;
}
} // namespace

std::vector<StationParameters> LoadStationList(const std::string& filename) {
    // The 45 stations take 12 KB; a list this long would be thousands of stations.
    SimpleXmlReader r(filename, 4 * 1024 * 1024);
    r.FindNode("Stations");
    std::vector<StationParameters> stations;
    while (!r.ReadNextNode().empty()) {
        if (r.NodeName() != "Station") continue;
        StationParameters s = ReadStation(r);
        const int expectedId = static_cast<int>(stations.size()) + 1;
        if (s.ID != expectedId)
            r.ThrowException(engine::Format("Station {0} has the ID {1}: IDs must run 1, 2, 3, ... in order",
                                            expectedId, s.ID));
        if (!(s.MaxTimeLeftSec > 0))
            r.ThrowException(engine::Format("Station {0} has no time: 'Time' must be positive", s.ID));
        stations.push_back(std::move(s));
    }
    r.VerifyAndClose();
    r.Close();
    if (stations.size() < 2)
        throw std::runtime_error(
            engine::Format("The station list '{0}' needs at least two stations.", filename));
    return stations;
}

} // namespace flow
