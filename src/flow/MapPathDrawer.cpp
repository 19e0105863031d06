/*
 * Lays a row of dots between each station and the one before it, as children of this node. Refresh
 * passes a running dot index through DrawPath for each pair, so existing dots are reused in order
 * and the surplus is destroyed at the end. Colours come from the station a dot leads to and can be
 * renewed without a new layout.
 */
#include "flow/MapPathDrawer.h"

#include "common/ExtensionMethods.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "flow/Station.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flow {

using engine::Vec2;

void MapPathDrawer::Colour(MapDot& dot) const {
    const bool completed = dot.NextStation && dot.NextStation->IsCompleted();
    if (dot.Image) dot.Image->SetColor(completed ? DotColorCompleted : DotColorUncompleted);
}

void MapPathDrawer::RefreshAllDotsColors() {
    for (size_t i = 0; i < GetNode().ChildCount(); ++i)
        if (auto* dot = GetNode().Child(i)->GetComponent<MapDot>()) Colour(*dot);
}

void MapPathDrawer::Refresh() {
    if (!canvas) canvas = GetNode().GetComponentInParent<engine::CanvasScaler>();
    int n = 0;
    if (AllStationsFolder)
        for (size_t k = 1; k < AllStationsFolder->ChildCount(); ++k)
            if (auto* next = AllStationsFolder->Child(k)->GetComponent<Station>())
                n = DrawPath(*AllStationsFolder->Child(k - 1), *AllStationsFolder->Child(k), *next, n);
    // The index stays at n because each Destroy is expected to take the child out at once; with no
    // stations n is 0 and all the dots go.
    while (GetNode().ChildCount() > static_cast<size_t>(n))
        GetNode().Child(static_cast<size_t>(n))->Destroy();
}

int MapPathDrawer::DrawPath(const engine::Node& a, const engine::Node& b, Station& next, int n) {
    const engine::Rect ra = a.ScreenRect(), rb = b.ScreenRect();
    const Vec2 pa = ra.Center(), pb = rb.Center();
    const float d = std::max(engine::Distance(pa, pb), MIN_DOT_DISTANCE);
    const float g = common::GetDistanceFromCenterToCenter(ra, rb, true);
    // Moves the start off the button's centre by half of what g leaves of d, and the end likewise:
    // with d 300 and g 200 each moves 50. The minimum in d avoids a division by zero for stations
    // on one spot.
    const Vec2 start = engine::Lerp(pa, pb, (d - g) * 0.5f / d);
    const Vec2 end = pb - (start - pa);
    const Vec2 direction = pb - pa;
    // The sprite counts as pointing up: a path straight up gives 90 - 90 = 0, one to the right
    // gives -90.
    const float degrees = std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float> - 90;

    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The distances are on screen, so DotDistance is scaled to match. At scale 1 a g of 550 gives
    // 5 - 1 = 4 dots, 110 apart, with none on the ends; below 200 there are none.
    int count = static_cast<int>(std::trunc(g / (scale * DotDistance))) - 1;
    if (count < 1) return n;
    count = std::min(count, MAX_DOT_COUNT_BEWEEN_TWO_STATIONS);
    for (int i = 1; i <= count; ++i, ++n) {
        engine::Node* node = static_cast<size_t>(n) < GetNode().ChildCount()
                                 ? GetNode().Child(static_cast<size_t>(n))
                                 : GetNode().AddChild("Dot");
        auto* dot = node->GetComponent<MapDot>();
        if (!dot) {
            auto* image = node->AddComponent<engine::Image>();
            dot = node->AddComponentWith<MapDot>([image](MapDot& m) { m.Image = image; });
        }
        // A reused dot may have belonged to another pair, so everything is set again, and the
        // station before Colour reads it.
        dot->NextStation = &next;
        node->SetActive(true);
        node->SetSizeDelta(DotSize);
        node->SetPosition(engine::Lerp(start, end, static_cast<float>(i) / static_cast<float>(count + 1)));
        node->SetLocalRotationZ(degrees);
        if (dot->Image) {
            dot->Image->SetSprite(MapDot1Sprite);
            dot->Image->SetRaycastTarget(false);
            dot->Image->SetType(engine::ImageType::Simple);
        }
        Colour(*dot);
    }
    return n;
}

} // namespace flow
