#pragma once
// CellFlash: a soft square over one cell of the table that lights up and dims a few times, then
// removes its node: the cells that refuse a piece flash in warning, the cells of a put glow once.

#include "common/CommonComponent.h"
#include "engine/ui/Image.h"

#include <string>

namespace effects {

class CellFlash : public common::CommonComponent {
public:
    struct Look {
        engine::Color color; // its alpha is the brightest the flash gets
        int pulses;          // times it lights up and dims again
        float seconds;       // the whole flash
    };
    // The refusal: two bright red-orange pulses in 0.6 s.
    static constexpr Look REFUSED{{1, 0.27f, 0.16f, 0.8f}, 2, 0.6f};
    // An accepted put: one white glow of 0.35 s.
    static constexpr Look PUT{{1, 1, 1, 0.7f}, 1, 0.35f};

    // A flash of `sprite` at `localPosition` of `folder`, `size` in the folder's units.
    static CellFlash* Create(engine::Node& folder, const std::string& sprite, engine::Vec2 localPosition,
                             engine::Vec2 size, const Look& look);

    float Brightness() const { return brightness; } // 0..1 of the look's alpha, as last shown

protected:
    void Update() override;

private:
    void Show(float value);

    Look look{};
    float ageSec = 0;
    float brightness = 0;
    engine::Ref<engine::Image> image;
};

} // namespace effects
