#pragma once
// Label: a graphic that draws rich text (see RichText.h for the tags, TextLayout.h for how lines
// break, align and overflow) in its node's rectangle. Sizes are layout units; the glyphs are
// rasterised at the pixel size the label is drawn at. Labels are drawn every frame, so the layout
// is kept until the text, a setting, the rectangle, the pixel scale or the text setup changes.
// A label whose pixel scale changes from one drawing to the next (a score growing as it rises, a
// window being resized) is rasterised at raster steps instead (TextLayout::RasterStep) and drawn
// scaled, until it has stood still for SETTLE_DRAWS drawings: then it is sharp at its own size again.
// The colour of the graphic is the colour of the text outside <color> tags; its alpha fades all.

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Label : public Graphic {
public:
    static constexpr const char* DEFAULT_FONT = "DejaVu Sans";
    static constexpr int SETTLE_DRAWS = 3;

    const std::string& Text() const { return text; }
    void SetText(std::string value);

    const std::string& FontName() const { return settings.font; }
    void SetFontName(std::string family);
    float FontSize() const { return settings.size; }
    void SetFontSize(float units);

    HorizontalAlignment HorizontalAlign() const { return horizontal; }
    VerticalAlignment VerticalAlign() const { return vertical; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v);

    // Hundredths of the font size: added between lines, and after each letter.
    float LineSpacing() const { return settings.lineSpacing; }
    void SetLineSpacing(float value);
    float CharacterSpacing() const { return settings.characterSpacing; }
    void SetCharacterSpacing(float value);

    bool WordWrap() const { return settings.wordWrap; }
    void SetWordWrap(bool value);

    // The size of the text laid out for `width` (which matters only with word wrap); for layouts
    // that fit nodes around their text. Zero without a font source.
    Vec2 PreferredSize(float width);
    // The <link> under a point of the node's local frame, as last drawn; empty when none.
    std::string LinkAt(Vec2 localPoint) const { return layout.LinkAt(localPoint); }

    void PopulateMesh(Mesh& mesh, const MeshContext& context) override;

private:
    void Changed() { ++contentVersion; }
    // Shapes and breaks for this pixel scale and width unless that is what the layout holds.
    void Prepare(FontSource& fonts, float pixelsPerUnit, float width);
    bool FontsStillCached(FontSource& fonts) const;
    // Tells still text from text whose scale animates, by the scales it was drawn at.
    void FollowScale(float pixelsPerUnit);
    // The scale glyphs are rasterised at for this screen scale.
    float RasterScale(float pixelsPerUnit) const;

    std::string text;
    TextSettings settings{DEFAULT_FONT};
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    uint64_t contentVersion = 1;
    std::optional<float> drawnScale; // screen pixels per unit at the last drawing
    bool scaleMoving = false;
    int stillDraws = 0; // drawings at one scale since it last moved

    // What the layout was made from.
    struct ShapeKey {
        uint64_t content = 0, setup = 0;
        const FontSource* fonts = nullptr;
        float rasterScale = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    struct PlaceKey {
        Rect rect;
        Vec2 pixelPhase;
        float pixelsPerUnit;
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        bool operator==(const PlaceKey&) const = default;
    };
    TextLayout layout;
    ShapeKey shapedFor;
    std::optional<float> brokenFor; // the width
    std::optional<PlaceKey> placedFor;
};

} // namespace engine
