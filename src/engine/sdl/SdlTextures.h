#pragma once
// The TextureSource of the SDL renderer. Art is made on first use at the size asked for and kept
// by asset, size and grayscale; art that nobody has asked for during KEEP_BUILDS draw-list builds
// is let go, and the least recently used goes first when the art passes ART_BUDGET_BYTES, so
// resizing the window does not pile up textures of every size it passed through. Graphics ask for
// their art every time they build their mesh, so nothing in use is ever let go. Texture ids are
// never reused: an id kept too long draws nothing rather than the wrong picture.

#include "engine/ui/TextureSource.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class SvgArt;
struct ArgbPixels;

class SdlTextures final : public TextureSource {
public:
    static constexpr int64_t KEEP_BUILDS = 300;
    static constexpr size_t ART_BUDGET_BYTES = size_t{256} << 20;

    SdlTextures(SDL_Renderer* renderer, std::filesystem::path assetsRoot);
    ~SdlTextures() override;
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    TextureId ArtTexture(const std::string& asset, PixelSize size, bool grayscale) override;
    // SVG art only: its document's size (or its region's), rounded.
    PixelSize ArtSize(const std::string& asset) override;
    device::PixelImage ArtPixels(const std::string& asset, PixelSize size) override;
    bool ArtReadable(const std::string& asset) override;
    TextureId CreateTexture(PixelSize size) override;
    void UpdateTexture(TextureId texture, int x, int y, PixelSize size,
                       std::span<const uint32_t> rgba) override;
    void DestroyTexture(TextureId texture) override;
    PixelSize TextureSize(TextureId texture) const override;
    uint64_t TextureVersion(TextureId texture) const override;

    // The SDL texture behind an id; null for NO_TEXTURE and ids that are gone. On the software
    // renderer its texels can be read with SDL_LockTexture.
    SDL_Texture* Find(TextureId texture) const;
    // After every build of a draw list: ages the art and lets go what is too old or too much.
    void EndBuild();
    size_t ArtTextureCount() const { return artCount; }

private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        PixelSize size;
        bool art = false;     // ARGB and owned by the art cache; the others are RGBA and the caller's
        uint64_t version = 0; // UpdateTexture calls so far
    };
    struct Variant {
        PixelSize size;
        bool grayscale = false;
        TextureId id = NO_TEXTURE;
        int64_t lastBuild = 0;
    };
    struct Asset {
        bool broken = false;           // logged once; never tried again
        std::unique_ptr<SvgArt> svg;   // parsed once, for SVG art
        std::vector<Variant> variants; // a handful: one a size in use
    };

    // False, with the asset marked broken and the problem logged, when it cannot be drawn.
    bool Rasterise(const std::string& asset, Asset& entry, PixelSize size, ArgbPixels& art);
    // Parses the SVG into the entry once; false, with it marked broken, when it cannot.
    bool ParseSvg(const std::filesystem::path& file, Asset& entry);
    TextureId MakeArt(const std::string& asset, Asset& entry, PixelSize size, bool grayscale);
    void Broken(const std::string& what, Asset& entry, const std::string& problem);
    TextureId Add(SDL_Texture* texture, PixelSize size);
    void Release(TextureId id);
    void LetGoOfArt();

    SDL_Renderer* renderer;
    std::filesystem::path assetsRoot;
    int maxTextureSize;
    // Streaming on SDL's software renderer, whose drawing of rectangles (Video) reads the texels
    // through SDL_LockTexture; it keeps every texture as a plain surface either way.
    int access;
    std::unordered_map<TextureId, Slot> slots;
    std::unordered_map<std::string, Asset> assets;
    TextureId nextId = 1;
    int64_t builds = 0;
    size_t artCount = 0, artBytes = 0;
};

} // namespace engine::sdl
