/*
 * Builds the label's quads in three cached stages: shaping the text into glyphs, breaking lines,
 * and placing them in the rectangle. Each stage keeps the inputs it last ran with, and redoing one
 * clears the key of the next, so only the stages from the change onwards run again. Setters that
 * affect shape or breaks just raise contentVersion; the work waits for PreferredSize or
 * PopulateMesh.
 */
#include "engine/ui/Label.h"

#include "engine/core/Node.h"
#include "engine/ui/TextureSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Label::SetText(std::string value) {
    if (value == text) return; // counters set their text every frame
    text = std::move(value);
    Changed();
}

void Label::SetFontName(std::string family) {
    settings.font = std::move(family);
    Changed();
}

void Label::SetFontSize(float units) {
    settings.size = units;
    Changed();
}

// No Changed() here: alignment is part of PlaceKey, so the next drawing places the lines again
// without reshaping them.
void Label::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
    horizontal = h;
    vertical = v;
}

void Label::SetLineSpacing(float value) {
    settings.lineSpacing = value;
    Changed();
}

void Label::SetCharacterSpacing(float value) {
    settings.characterSpacing = value;
    Changed();
}

void Label::SetWordWrap(bool value) {
    settings.wordWrap = value;
    Changed();
}

// Must run before Prepare, which picks the raster scale from scaleMoving. Drawn at scales 1, 1.1,
// 1.1, 1.1, 1.1, the label counts as moving from the second drawing and as still again at the
// fifth.
void Label::FollowScale(float pixelsPerUnit) {
    if (drawnScale && *drawnScale != pixelsPerUnit) {
        scaleMoving = true;
        stillDraws = 0;
    } else if (scaleMoving && ++stillDraws >= SETTLE_DRAWS) {
        scaleMoving = false;
    }
    drawnScale = pixelsPerUnit;
}

float Label::RasterScale(float pixelsPerUnit) const {
    return scaleMoving ? TextLayout::RasterStep(pixelsPerUnit) : pixelsPerUnit;
}

void Label::Prepare(FontSource& fonts, float pixelsPerUnit, float width) {
    const ShapeKey key{contentVersion, TextSetupVersion(), &fonts, RasterScale(pixelsPerUnit)};
    if (key != shapedFor) {
        TextSettings scaled = settings;
        scaled.pixelsPerUnit = key.rasterScale;
        layout.Shape(ParseRichText(text, {settings.size, false, std::nullopt, -1, {}}), scaled, fonts);
        shapedFor = key;
        // An empty brokenFor differs from every width, so the new glyphs are sure to be broken and
        // then placed.
        brokenFor.reset();
    }
    if (!settings.wordWrap) width = 0; // any width breaks the same
    if (brokenFor != width) {
        layout.Break(width);
        brokenFor = width;
        placedFor.reset();
    }
}

Vec2 Label::PreferredSize(float width) {
    FontSource* fonts = FontSource::Current();
    if (!fonts) return {};
    const float scale = GetNode().LossyScale().y;
    // Shares the layout with drawing, so measuring for another width makes the next drawing break
    // the lines again.
    Prepare(*fonts, scale > 0 ? scale : 1, width);
    return layout.Size();
}

bool Label::FontsStillCached(FontSource& fonts) const {
    return std::all_of(layout.Fonts().begin(), layout.Fonts().end(), [&](const TextLayout::FontUse& use) {
        return fonts.Font(use.family, use.pixelSize, use.bold) == use.font;
    });
}

void Label::PopulateMesh(Mesh& mesh, const MeshContext& context) {
    FontSource* fonts = FontSource::Current();
    const Vec2 pixelsPerUnit = context.pixelsPerUnit;
    if (!fonts || text.empty() || !(pixelsPerUnit.y > 0)) return; // scaled to nothing shows nothing
    // The default key has content 0 while contentVersion starts at 1, so Prepare is sure to
    // reshape with the fonts the source now returns.
    if (shapedFor.fonts == fonts && !FontsStillCached(*fonts)) shapedFor = {};
    FollowScale(pixelsPerUnit.y);
    const Rect rect = GetNode().LocalRect();
    Prepare(*fonts, pixelsPerUnit.y, rect.width);
    const Vec2 origin = GetNode().LocalToScreen({0, 0});
    // Only the fraction of a pixel counts, so moving by whole pixels keeps the placement. An
    // origin at 12.25 gives 0.25, and floor makes -0.25 give 0.75.
    const Vec2 phase{origin.x - std::floor(origin.x), origin.y - std::floor(origin.y)};
    const PlaceKey key{rect, phase, pixelsPerUnit.y, horizontal, vertical};
    if (placedFor != key) {
        layout.Place(rect, horizontal, vertical, phase, pixelsPerUnit.y);
        placedFor = key;
    }

    const Color base = GetColor();
    for (const PlacedGlyph& glyph : layout.Glyphs()) {
        const std::optional<Color>& tag = layout.Formats()[glyph.format].color;
        // A tag replaces the colour but its alpha is multiplied: 0.5 in a label at 0.5 draws at
        // 0.25.
        Color tint = tag ? tag->WithAlpha(tag->a * base.a) : base;
        TextureId texture = glyph.texture;
        if (glyph.sprite >= 0) {
            const SpriteGlyph& sprite = layout.Sprites()[static_cast<size_t>(glyph.sprite)];
            const PixelSize size = context.PixelSizeOf(glyph.rect.Size());
            texture = context.textures.ArtTexture(sprite.asset, size, Grayscale());
            if (texture == NO_TEXTURE) continue; // the texture source said why
            if (!sprite.tinted) tint = Color::White().WithAlpha(tint.a);
        }
        mesh.SetTexture(texture);
        mesh.AddQuad(glyph.rect, glyph.uv, tint);
    }
}

} // namespace engine
