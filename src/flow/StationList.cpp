#include "flow/StationList.h"

#include "common/ColorX.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Format.h"
#include "persistence/SimpleXmlReader.h"
#include "table/TableUI.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace flow {

namespace {
using persistence::SimpleXmlReader;

// The table has about this many cells on every screen; what a station lays on it at the start
// (its picture, its bricks, its coins) must fit them.
constexpr int TABLE_CELLS = table::TableUI::TARGET_CELL_COUNT;
// A side of the picture: at most that of the square table of about TABLE_CELLS cells (12 x 13);
// on other shapes the table shrinks it to fit.
constexpr int MAX_PICTURE_SIDE = 12;
// The time bar's full length, seconds.
constexpr float MIN_TIME_SEC = 1;
constexpr float MAX_TIME_SEC = 3600;
// The points a star may ask for: far beyond any game, short of the int's end.
constexpr int MAX_STAR_SCORE = 100'000'000;

// The attributes of one Station node, each read and checked against what the game can play. A
// value that does not do fails with the reader's position and the station's place in the list.
class StationReader {
public:
    StationReader(const SimpleXmlReader& r_, int number_) : r(r_), number(number_) {}

    [[noreturn]] void Refuse(std::string_view problem) const {
        r.ThrowException(engine::Format("Station {0}: {1}", number, problem));
    }

    // The reader's typed getters say what is wrong but not where: it is added here.
    template <class F> auto Typed(F&& get) const {
        try {
            return get(r);
        } catch (const std::runtime_error& e) {
            Refuse(e.what());
        }
    }

    // Fails for an attribute the station cannot do without (typed getters would say so without
    // the position).
    void Require(const char* name) const {
        if (r.GetAttribute(name).empty()) Refuse(engine::Format("Attribute missing: '{0}'", name));
    }

    // A whole number from min to max; without a fallback the attribute must be there.
    int Whole(const char* name, std::optional<int> fallback, int min, int max) const {
        if (!fallback) Require(name);
        const int value =
            Typed([&](const SimpleXmlReader& x) { return x.GetAttributeInt(name, fallback.value_or(0)); });
        if (value < min || value > max)
            Refuse(engine::Format("Attribute '{0}' must be from {1} to {2}, not {3}", name, min, max, value));
        return value;
    }

    float Seconds(const char* name, float min, float max) const {
        Require(name);
        const std::string text = r.GetAttribute(name);
        float value = 0;
        const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), value);
        // from_chars takes "inf" and "nan": neither is a length of time.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < min ||
            value > max)
            Refuse(engine::Format("Attribute '{0}' must be a number of seconds from {1} to {2}, not '{3}'",
                                  name, min, max, text));
        return value;
    }

    engine::Color Color(const char* name, engine::Color fallback) const {
        const std::string hex = r.GetAttribute(name);
        if (hex.empty()) return fallback;
        try {
            return common::ColorX(hex).ToColor();
        } catch (const std::exception&) {
            Refuse(engine::Format("Attribute '{0}' is not a hex colour: '{1}'", name, hex));
        }
    }

    pieces::StationParameters Read() const {
        pieces::StationParameters s;
        Require("ID");
        s.ID = Typed([](const SimpleXmlReader& x) { return x.GetAttributeInt("ID"); });
        if (s.ID != number)
            Refuse(engine::Format("it has the ID {0}: IDs must run 1, 2, 3, ... in order", s.ID));
        s.PipeAssemblyPool = Typed([&](const SimpleXmlReader& x) {
            return x.GetAttributeEnum<pieces::PipeAssemblyPools>("Pool", s.PipeAssemblyPool);
        });
        s.PictureSize.x = Whole("PictureWidth", std::nullopt, 1, MAX_PICTURE_SIDE);
        s.PictureSize.y = Whole("PictureHeight", std::nullopt, 1, MAX_PICTURE_SIDE);
        const int pictureCells = s.PictureSize.x * s.PictureSize.y;
        s.BrickCount = Whole("Bricks", s.BrickCount, 0, TABLE_CELLS - pictureCells);
        s.MaxTimeLeftSec = Seconds("Time", MIN_TIME_SEC, MAX_TIME_SEC);
        s.CoinCount = Whole("Coins", s.CoinCount, 0, TABLE_CELLS - pictureCells - s.BrickCount);
        s.CellBonusQueue = Typed([&](const SimpleXmlReader& x) {
            return x.GetAttributeEnum<pieces::CellBonusQueues>("CellBonusQueue", s.CellBonusQueue);
        });
        s.IsMiniShopOpen =
            Typed([&](const SimpleXmlReader& x) { return x.GetAttributeBool("MiniShop", s.IsMiniShopOpen); });
        Require("Picture");
        s.Picture = r.GetAttribute("Picture");
        s.ThumbnailSprite = r.GetAttribute("Thumbnail", s.Picture);
        s.FloorSprite = r.GetAttribute("FloorSprite");
        s.RailColor = Color("RailColor", s.RailColor);
        s.BrickColor = Color("BrickColor", s.BrickColor);
        s.PipeColor = Color("PipeColor", s.PipeColor);
        s.WaterColor = Color("WaterColor", s.WaterColor);
        s.FloorColor = Color("FloorColor", s.FloorColor);
        s.TwoStarScore = Whole("TwoStarScore", s.TwoStarScore, 0, MAX_STAR_SCORE);
        s.ThreeStarScore = Whole("ThreeStarScore", s.ThreeStarScore, s.TwoStarScore, MAX_STAR_SCORE);
        return s;
    }

private:
    const SimpleXmlReader& r;
    int number; // 1 for the first Station node of the list
};
} // namespace

std::vector<pieces::StationParameters> LoadStationList(const std::string& filename) {
    // The 45 stations take 12 KB; a list this long would be thousands of stations.
    SimpleXmlReader r(filename, 4 * 1024 * 1024);
    r.FindNode("Stations");
    std::vector<pieces::StationParameters> stations;
    while (!r.ReadNextNode().empty()) {
        if (r.NodeName() != "Station") continue;
        stations.push_back(StationReader(r, static_cast<int>(stations.size()) + 1).Read());
    }
    r.VerifyAndClose();
    r.Close();
    if (stations.size() < 2)
        throw std::runtime_error(
            engine::Format("The station list '{0}' needs at least two stations.", filename));
    return stations;
}

} // namespace flow
