#pragma once
// A FontSource without a backend, with metrics easy to reckon with: at pixel size p every letter
// advances 0.6 p (bold 0.7 p) and its box spans the whole advance from the descent (0.2 p) to the
// ascent (0.8 p); lines are p apart; "AV" kerns by -0.1 p. Each font has one atlas texture whose
// 16 x 16 cells hold the code points modulo 256. It is the current font source while it lives.

#include "engine/ui/FontSource.h"
#include "engine/ui/TextureSource.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

class FakeFontSource : public engine::FontSource {
public:
    struct Face {
        std::string family;
        int pixelSize;
        bool bold;
        engine::TextureId atlas;
    };

    explicit FakeFontSource(engine::TextureSource& textures_) : textures(textures_) {
        previous = SetCurrent(this);
    }
    ~FakeFontSource() override { SetCurrent(previous); }
    FakeFontSource(const FakeFontSource&) = delete;
    FakeFontSource& operator=(const FakeFontSource&) = delete;

    engine::FontId Font(const std::string& family, int pixelSize, bool bold) override {
        if (missingFamilies.count(family)) return engine::NO_FONT;
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i].family == family && fonts[i].pixelSize == pixelSize && fonts[i].bold == bold)
                return firstId + static_cast<engine::FontId>(i);
        fonts.push_back({family, pixelSize, bold, textures.CreateTexture({256, 256})});
        return firstId + static_cast<engine::FontId>(fonts.size() - 1);
    }
    engine::FontMetrics Metrics(engine::FontId id) override {
        const Face* font = Find(id);
        if (!font) return {};
        const auto p = static_cast<float>(font->pixelSize);
        return {0.8f * p, 0.2f * p, p};
    }
    engine::GlyphInfo Glyph(engine::FontId id, char32_t codePoint) override {
        const Face* font = Find(id);
        if (!font) return {};
        ++glyphRequests;
        const auto p = static_cast<float>(font->pixelSize);
        engine::GlyphInfo glyph;
        glyph.advance = (font->bold ? 0.7f : 0.6f) * p;
        if (codePoint == ' ') return glyph;
        glyph.box = {0, -0.2f * p, glyph.advance, p};
        glyph.texture = font->atlas;
        const auto cell = static_cast<float>(codePoint % 256);
        glyph.uv = {std::fmod(cell, 16.0f) / 16, std::floor(cell / 16) / 16, 1.0f / 16, 1.0f / 16};
        return glyph;
    }
    float Kerning(engine::FontId id, char32_t left, char32_t right) override {
        const Face* font = Find(id);
        return font && left == 'A' && right == 'V' ? -0.1f * static_cast<float>(font->pixelSize) : 0;
    }

    // As if the cache had dropped every font: they come back with new ids.
    void DropAll() {
        firstId += static_cast<engine::FontId>(fonts.size());
        fonts.clear();
    }

    std::vector<Face> fonts;
    std::set<std::string> missingFamilies;
    int glyphRequests = 0;

private:
    const Face* Find(engine::FontId id) const {
        return id >= firstId && id - firstId < fonts.size() ? &fonts[id - firstId] : nullptr;
    }

    engine::TextureSource& textures;
    engine::FontSource* previous;
    engine::FontId firstId = 1;
};

} // namespace testing_support
