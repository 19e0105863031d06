#pragma once
// What the game sets up once for all its labels: named styles, used as <style=Name>...</style>,
// and sprite glyphs, code points drawn as a piece of art instead of a letter. H2, a heading style,
// is there from the start. Every change makes the labels lay themselves out again.

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LabelStyle {
    std::optional<float> size; // layout units; without it the size is scaled by sizeScale
    float sizeScale = 1;
    std::optional<Color> color;
    bool bold = false;
    std::string family; // the font family; empty: the label's own
};

namespace LabelStyles {
void Set(const std::string& name, LabelStyle style);
void Remove(const std::string& name);
// Exact name; nullptr when there is none.
const LabelStyle* Find(std::string_view name);
} // namespace LabelStyles

// Drawn from the descent to the ascent of the font around it, as wide as `aspect` says, advancing
// like a letter.
struct SpriteGlyph {
    std::string asset;
    float aspect = 1;    // width / height
    bool tinted = false; // takes the text colour; otherwise only its alpha
};

namespace SpriteGlyphs {
void Set(char32_t codePoint, SpriteGlyph glyph);
void Remove(char32_t codePoint);
const SpriteGlyph* Find(char32_t codePoint);
} // namespace SpriteGlyphs

// Grows with every change of the styles or the sprite glyphs.
uint64_t TextSetupVersion();

} // namespace engine
