/*
 * Holds two program-wide tables, label styles by name and sprite glyphs by code point, and one
 * counter for both. Code that caches a result compares the counter with the value it saw before to
 * learn that a table has changed.
 */
#include "engine/ui/TextSetup.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {
uint64_t version = 1;

// Built on first use, so it is ready even for static initialisers elsewhere. std::less<> lets Find
// search by string_view without making a string.
std::map<std::string, LabelStyle, std::less<>>& Styles() {
    static std::map<std::string, LabelStyle, std::less<>> styles{
        {"H2", {std::nullopt, 1.5f, std::nullopt, true, {}}}};
    return styles;
}

std::unordered_map<char32_t, SpriteGlyph>& Sprites() {
    static std::unordered_map<char32_t, SpriteGlyph> sprites;
    return sprites;
}
} // namespace

uint64_t TextSetupVersion() {
    return version;
}

void LabelStyles::Set(const std::string& name, LabelStyle style) {
    Styles()[name] = style;
    ++version;
}

void LabelStyles::Remove(const std::string& name) {
    // Removing an unknown name leaves the version alone and so causes no new layout.
    if (Styles().erase(name)) ++version;
}

// The pointer leads into the table: Set on the same name changes what it shows, and Remove ends
// its life.
const LabelStyle* LabelStyles::Find(std::string_view name) {
    const auto it = Styles().find(name);
    return it == Styles().end() ? nullptr : &it->second;
}

void SpriteGlyphs::Set(char32_t codePoint, SpriteGlyph glyph) {
    Sprites()[codePoint] = std::move(glyph);
    ++version;
}

void SpriteGlyphs::Remove(char32_t codePoint) {
    if (Sprites().erase(codePoint)) ++version;
}

const SpriteGlyph* SpriteGlyphs::Find(char32_t codePoint) {
    if (Sprites().empty()) return nullptr; // the common case, and it is asked for every letter
    const auto it = Sprites().find(codePoint);
    return it == Sprites().end() ? nullptr : &it->second;
}

} // namespace engine
