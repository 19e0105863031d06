#pragma once
// PictureCompletedAnimation: the celebration of a completed station. A welding sparkle runs once
// round the revealed picture's outline leaving a glowing trail; the picture then flies, enlarged,
// along a curve to its resting place inside the welded frame, which flies with it, and the banner
// with the station number appears.
// Its node's frame is the table's cell frame: cell (x, y) has its centre at (x, y) x cell size.

#include "common/Cell.h"
#include "common/CommonComponent.h"
#include "common/FunctionFloat.h"

#include <vector>

namespace engine {
class AudioClip;
class RawImage;
} // namespace engine
namespace i18n {
class TranslatedText;
}
namespace pieces {
struct StationParameters;
}

namespace effects {

class PolygonLineUI;

class PictureCompletedAnimation : public common::CommonComponent {
public:
    static constexpr float WELDING_SPEED = 420; // local units per second
    static constexpr float FLIGHT_SEC = 1.5f;
    static constexpr float WELDINGTRAIL_FADEOUT_SEC = 3;
    static constexpr float WELDINGTRAIL_FINAL_ALPHA = 0.3f;

    engine::Ref<engine::Node> WeldingSpakle;
    engine::Ref<PolygonLineUI> WeldingTrail;
    const engine::AudioClip* WeldingLoopAudio = nullptr;
    const engine::AudioClip* PictureCompletedAudio = nullptr;
    const engine::AudioClip* BannerAudio = nullptr;
    engine::Ref<engine::Node> BigPictureFolder; // its anchor point is where the picture comes to rest
    engine::Ref<engine::RawImage> BigPicture;
    engine::Ref<engine::Node> BannerFolder;
    engine::Ref<i18n::TranslatedText> BannerTitle; // {0} is the station number
    engine::Ref<engine::Node> FrameSparkleEffect;

    // The edge of the picture's cells in the cell frame: the bottom-left corner, up the left edge,
    // along the top, down the right edge and back to the start corner (five points).
    static std::vector<engine::Vec2> Outline(common::CellRect pictureLocation, engine::Vec2 cellSize);

    // Starts the celebration afresh (a run in progress stops).
    void ReStart(const pieces::StationParameters& station, engine::Node& tablePictureLayer,
                 common::CellRect pictureLocation, engine::Vec2 cellSize);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Celebrate(std::string picture, int stationId, engine::Ref<engine::Node> tablePictureLayer,
                              common::CellRect location, engine::Vec2 cellSize);
    void SetTrailAlpha(float alpha);

    float weldingTrailOriginalAlpha = 1;
    engine::Vec2 weldingTrailHome; // the trail's anchored position as the scene set it
    common::FunctionFloat funcWeldingTrailAlpha{0, 1, WELDINGTRAIL_FADEOUT_SEC, WELDINGTRAIL_FINAL_ALPHA};
};

} // namespace effects
