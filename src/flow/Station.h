#pragma once
// Station: one level of the game on the map, its button holding the record of its parameters
// (pieces/StationParameters.h, which the table and the effects read). It includes no window.

#include "common/CommonComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "pieces/StationParameters.h"

#include <array>
#include <span>

namespace engine {
class Image;
class Label;
} // namespace engine

namespace flow {

class Station : public common::CommonComponent,
                public pieces::StationParameters,
                public engine::IPointerDownHandler,
                public engine::IPointerClickHandler {
public:
    int CalculatedDifficulty = 0; // derived; names the node, nothing else reads it

    // ---- Map-button parts (set when the map is built) ------------------------------------------
    engine::Ref<engine::Image> Glow;
    engine::Ref<engine::Image> FrontImage;
    engine::Ref<engine::Label> Text;
    engine::Ref<engine::Image> Frame;
    // The stars of the station's best completion, under the button; shown once it is completed.
    // May be absent.
    engine::Ref<engine::Node> StarsRow;
    std::array<engine::Ref<engine::Image>, 3> Stars;

    engine::Event<Station&> OnClicked;

    bool IsCompleted() const { return isCompleted; }
    void SetIsCompleted(bool value);

    // Brings the button's look up to date with IsCompleted and the player's progress (the
    // settings' StationID), rates the difficulty and renames the node.
    void Refresh();

    // The difficulty rating in single precision, truncated; the largest int when the time is 0.
    int ComputeDifficulty() const;

    // The station after this one in its list (its next sibling, as on the map); none after the last.
    Station* Next() const;

    // A row of stars with the first `earned` golden and the rest dim (the map's, the end panel's).
    static constexpr engine::Color STAR_EARNED{1, 0.8f, 0.2f, 1}, STAR_MISSED{0.62f, 0.6f, 0.64f, 0.9f};
    static void ShowStars(std::span<const engine::Ref<engine::Image>> stars, int earned);

    // The next station's gray picture is darkened to this under its number, which is drawn opaque in
    // the station's water colour: every water colour of the list (a pale yellow on the first, a
    // pink the darkest) then stands out 4.5 : 1 from even the whitest part of the picture, not
    // only by its thin dark edge. A locked station's sign keeps its pale look on a plain picture.
    static constexpr engine::Color PICTURE_UNDER_NUMBER{0.26f, 0.26f, 0.26f, 1};

    // The next station's glow breathes between these opacities once a period; it changes only a few
    // times a second, so the map, otherwise still, wakes that often and redraws just the glow.
    static constexpr float GLOW_PULSE_SEC = 2.4f, GLOW_PULSE_STEPS_PER_SEC = 5;
    static constexpr float GLOW_PULSE_LOW = 0.45f, GLOW_PULSE_HIGH = 1;
    // The glow's opacity `seconds` into the map's time, at the start of its pulse step.
    static float GlowPulseAlpha(double seconds);

    // The sign shown on stations that cannot be started yet (drawn by a sprite glyph).
    static constexpr const char* LOCKED_SIGN = "\xC7\x95"; // U+01D5

    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnPointerClick(const engine::PointerEvent&) override { OnClicked.Invoke(*this); }

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsNextToPlay() const;
    void RefreshText();

    bool isCompleted = false;
};

} // namespace flow
