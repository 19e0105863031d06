/*
 * Runs the celebration as one coroutine, Celebrate, which welds the outline, flies the picture to
 * its rest and then shows the banner while the trail goes on fading. ReStart switches the node off
 * and on before starting it, so OnDisable also silences the welding loop of an interrupted run.
 * Awake records the trail's alpha and position, and each run begins by restoring them, since the
 * previous one left the trail moved and faded.
 */
#include "effects/PictureCompletedAnimation.h"

#include "audio/SoundManager.h"
#include "common/CommonMath.h"
#include "effects/Polygon2D.h"
#include "effects/PolygonLineUI.h"
#include "engine/core/Node.h"
#include "engine/ui/RawImage.h"
#include "i18n/TranslatedText.h"
#include "pieces/StationParameters.h"

#include <cmath>

namespace effects {

using engine::Vec2;

namespace {
void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}
void PlayOnce(const engine::AudioClip* clip) {
    if (audio::SoundManager::The) audio::SoundManager::The->Play(clip);
}
} // namespace

void PictureCompletedAnimation::Awake() {
    EnsureNotNull(WeldingSpakle, WeldingTrail, BigPictureFolder, BigPicture, BannerFolder, BannerTitle,
                  FrameSparkleEffect);
    if (WeldingTrail) {
        weldingTrailOriginalAlpha = WeldingTrail->GetColor().a;
        weldingTrailHome = WeldingTrail->GetNode().AnchoredPosition();
    }
    // Runs from the scene's alpha at 0 to the final alpha at 3; Celebrate supplies the position on
    // that scale.
    funcWeldingTrailAlpha = common::FunctionFloat{0, weldingTrailOriginalAlpha, WELDINGTRAIL_FADEOUT_SEC,
                                                  WELDINGTRAIL_FINAL_ALPHA};
}

// A run stopped during the welding never reaches its own StopDedicated, so the looping sound has
// to be ended here.
void PictureCompletedAnimation::OnDisable() {
    if (audio::SoundManager::The) audio::SoundManager::The->StopDedicated(WeldingLoopAudio);
}

void PictureCompletedAnimation::SetTrailAlpha(float alpha) {
    if (WeldingTrail) WeldingTrail->SetColor(WeldingTrail->GetColor().WithAlpha(alpha));
}

// Cell coordinates name centres, so the edges lie half a cell outside. Position (2, 3), size 4 x 2
// and cells of 10 x 10 give (15, 25), (15, 45), (55, 45), (55, 25) and (15, 25) again.
std::vector<Vec2> PictureCompletedAnimation::Outline(common::CellRect pictureLocation, Vec2 cellSize) {
    const float x0 = static_cast<float>(pictureLocation.position.x) - 0.5f,
                y0 = static_cast<float>(pictureLocation.position.y) - 0.5f;
    const float x1 = x0 + static_cast<float>(pictureLocation.size.x),
                y1 = y0 + static_cast<float>(pictureLocation.size.y);
    return {Vec2{x0, y0}.Scaled(cellSize), Vec2{x0, y1}.Scaled(cellSize), Vec2{x1, y1}.Scaled(cellSize),
            Vec2{x1, y0}.Scaled(cellSize), Vec2{x0, y0}.Scaled(cellSize)};
}

void PictureCompletedAnimation::ReStart(const pieces::StationParameters& station,
                                        engine::Node& tablePictureLayer, common::CellRect pictureLocation,
                                        Vec2 cellSize) {
    GetNode().SetActive(false); // stops a run in progress
    GetNode().SetActive(true);
    StartRoutine(Celebrate(station.Picture, station.ID, &tablePictureLayer, pictureLocation, cellSize));
}

// The picture's name and the number are taken by value because the coroutine goes on over many
// frames after ReStart has returned.
engine::Routine PictureCompletedAnimation::Celebrate(std::string picture, int stationId,
                                                     engine::Ref<engine::Node> tablePictureLayer,
                                                     common::CellRect location, Vec2 cellSize) {
    Show(BigPictureFolder, false);
    Show(BannerFolder, false);
    Show(FrameSparkleEffect, false);
    if (audio::SoundManager::The) audio::SoundManager::The->PlayDedicated(WeldingLoopAudio, 1, true, 0, 1, 0);

    const Polygon2D outline(Outline(location, cellSize));
    const Vec2 size = common::Cell{location.size}.Scaled(cellSize);
    Show(WeldingSpakle, true);
    if (WeldingTrail) {
        WeldingTrail->GetNode().SetActive(true);
        WeldingTrail->GetNode().SetAnchoredPosition(weldingTrailHome);
        // An earlier run left the trail closed; while it grows, the sparkle must not be joined to
        // the start corner.
        WeldingTrail->IsClosed = false;
    }
    SetTrailAlpha(weldingTrailOriginalAlpha);

    // Welding: the sparkle runs round; the trail holds the corners passed and the sparkle.
    for (double d = 0; d < outline.Length();) {
        const Vec2 at = outline.GetInnerPoint(d);
        if (WeldingSpakle) WeldingSpakle->SetLocalPosition(at);
        if (WeldingTrail) {
            auto& trail = WeldingTrail->Coordinates;
            // The corners are passed at distances h, h + w and 2h + w. For an outline 40 wide and
            // 20 high these are 20, 60 and 80, so at d = 70 the trail holds the first three
            // corners and the sparkle's place on the right edge.
            trail.assign({outline.Points[0]});
            if (d > size.y) trail.push_back(outline.Points[1]);
            if (d > size.y + size.x) trail.push_back(outline.Points[2]);
            if (d > 2 * size.y + size.x) trail.push_back(outline.Points[3]);
            trail.push_back(at);
        }
        co_await engine::NextFrame{};
        d += WELDING_SPEED * GetTime().deltaTime;
    }
    // The last step of the sparkle stops short of the start corner: the frame is closed whole,
    // with a joint at that corner as at the others.
    if (WeldingTrail) {
        // The fifth point repeats the first and is dropped, since IsClosed already draws the
        // segment back to the start.
        WeldingTrail->Coordinates.assign(outline.Points.begin(), outline.Points.end() - 1);
        WeldingTrail->IsClosed = true;
    }
    Show(WeldingSpakle, false);
    if (audio::SoundManager::The) audio::SoundManager::The->StopDedicated(WeldingLoopAudio);
    // No frame passes between hiding the table's picture and showing the big one, so the swap
    // leaves no gap.
    Show(tablePictureLayer, false);
    PlayOnce(PictureCompletedAudio);

    // The flight: from the table to the folder's resting place, swinging away vertically first.
    // The welded frame goes with the picture, so the picture comes to rest in it.
    Show(BigPictureFolder, true);
    Vec2 p0;
    if (BigPictureFolder) {
        BigPictureFolder->SetSizeDelta(size);
        // The midpoint of two opposite corners is the picture's centre. It is set as a local
        // position and read back as an anchored one, because the flight is reckoned from the
        // anchor.
        BigPictureFolder->SetLocalPosition((outline.Points[0] + outline.Points[2]) / 2);
        p0 = BigPictureFolder->AnchoredPosition();
    }
    if (BigPicture) BigPicture->SetArt(picture);
    const Vec2 p2{0, 0};
    // The control point that bends the curve: from p0 = (300, -100) it is (240, -250), and from
    // (50, 80), too close sideways, it is (-100, 230).
    const Vec2 p1{std::abs(p0.x - p2.x) < 200 ? p0.x - 150 : 0.8f * p0.x + 0.2f * p2.x,
                  p0.y < p2.y ? p0.y - 150 : p0.y + 150};
    const auto placePicture = [&](Vec2 at) {
        if (BigPictureFolder) BigPictureFolder->SetAnchoredPosition(at);
        // The trail has its own resting position, so it gets the picture's displacement, not its
        // place.
        if (WeldingTrail) WeldingTrail->GetNode().SetAnchoredPosition(weldingTrailHome + (at - p0));
    };
    float t = 0;
    for (;;) {
        placePicture(common::CommonMath::BezierCurve(p0, p1, p2, t));
        SetTrailAlpha(funcWeldingTrailAlpha.Get(t));
        co_await engine::NextFrame{};
        t += GetTime().deltaTime / FLIGHT_SEC;
        if (t > 1) break;
    }
    // The frame that ends the flight puts the picture exactly at rest (not one step short).
    placePicture(p2);

    Show(BannerFolder, true);
    Show(FrameSparkleEffect, true);
    if (BannerTitle) BannerTitle->SetStringFormatParameters({std::to_string(stationId)});
    PlayOnce(BannerAudio);

    // During the flight t was a share of FLIGHT_SEC; from here it counts seconds. It starts just
    // above 1, so the fade carries on without a jump and takes about 2 s more to reach 3.
    while (t < funcWeldingTrailAlpha.LastX()) {
        SetTrailAlpha(funcWeldingTrailAlpha.Get(t));
        co_await engine::NextFrame{};
        t += GetTime().deltaTime;
    }
    // The loop ends without drawing the last value, so it is set exactly.
    SetTrailAlpha(WELDINGTRAIL_FINAL_ALPHA);
}

} // namespace effects
