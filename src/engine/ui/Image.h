#pragma once
// Image: a sprite (an art file of the assets, rasterised at the size it is drawn) or, without one,
// a plain quad in the colour. Drawn whole, or filled: only a part of it shows, a band growing from
// one edge or a sector sweeping about a corner or the centre, as far as the fill amount says.
// Filled shapes are exact polygons and their texture coordinates follow the positions, so the
// part shown is the same part of the art.

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class ImageType { Simple, Filled };

enum class FillMethod {
    Horizontal, // a band from the left or right edge
    Vertical,   // a band from the bottom or top edge
    Radial90,   // a quarter sector about one corner
    Radial360,  // a full turn about the centre, starting at the middle of an edge
};

// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial90: the corner it
// turns about. Radial360: the edge it starts from (Top unless told). An origin that does not belong
// to the method reads as the method's first one (Left, Bottom, BottomLeft, Top).
enum class FillOrigin { Left, Right, Bottom, Top, BottomLeft, TopLeft, TopRight, BottomRight };

class Image : public Graphic {
public:
    // An asset name ("art/Cell.svg"); empty draws a plain quad.
    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string asset) { sprite = std::move(asset); }

    ImageType GetType() const { return type; }
    void SetType(ImageType value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    FillOrigin GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(FillOrigin value) { fillOrigin = value; }
    // Radial fills only: which way the sector sweeps, seen on the screen.
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    // 0..1 (clamped): how much of the image a filled one shows.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);

    // Fits the art's own aspect ratio into the rectangle, placed by the pivot (centred for a
    // centred pivot), instead of stretching it over the rectangle.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    void PopulateMesh(Mesh& mesh, const MeshContext& context) override;

private:
    Rect DrawnRect(TextureSource& textures) const;

    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Top;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
};

} // namespace engine
