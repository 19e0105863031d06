/*
 * Holds two kinds of SDL texture behind one map of ids: art, drawn from asset files and cached,
 * and plain textures whose pixels the caller supplies. ArtTexture looks for a variant of the asked
 * size and grayscale, and failing that goes through MakeArt, Rasterise and Add. A lasting failure
 * marks the asset broken, and later requests for it give up at once. EndBuild closes each
 * draw-list build: it advances the counter that variants are aged by and lets old ones go.
 * Whatever adds or erases a variant must keep artCount and artBytes in step.
 */
#include "engine/sdl/SdlTextures.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/BoundedRead.h"
#include "engine/sdl/ArtRaster.h"
#include "engine/sdl/AssetPath.h"
#include "engine/sdl/ImageFile.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <span>
#include <stdexcept>

namespace engine::sdl {

namespace {

size_t Bytes(PixelSize size) {
    // Four bytes a pixel, widened before multiplying: 32768 x 32768 x 4 is more than an int can
    // hold.
    return static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4;
}

std::string LowerExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Taken as unsigned char because std::tolower is undefined for negative values, which plain
    // char can give for non-ASCII names.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

} // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer_, std::filesystem::path assetsRoot_)
    : renderer(renderer_), assetsRoot(std::move(assetsRoot_)), maxTextureSize(16384),
      access(SDL_TEXTUREACCESS_STATIC) {
    SDL_RendererInfo info;
    // Without renderer info the initialisers stand: 16384 a side and static access.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return;
    // A limit of 0 means the renderer states none, and 16384 stays. One number bounds both sides,
    // so the smaller is taken: 8192 x 4096 gives 4096.
    if (info.max_texture_width > 0 && info.max_texture_height > 0)
        maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
    if (info.flags & SDL_RENDERER_SOFTWARE) access = SDL_TEXTUREACCESS_STREAMING;
}

// The renderer must still exist at this point: SDL destroys a renderer's textures along with it,
// which would leave these pointers dangling.
SdlTextures::~SdlTextures() {
    for (auto& [id, slot] : slots)
        SDL_DestroyTexture(slot.texture);
}

TextureId SdlTextures::ArtTexture(const std::string& asset, PixelSize size, bool grayscale) {
    if (size.width <= 0 || size.height <= 0) return NO_TEXTURE; // nothing to see
    // Clamped before the lookup, so that an oversized request finds the variant it made last time:
    // with a limit of 4096, 5000 x 300 is stored and sought as 4096 x 300.
    size = {std::min(size.width, maxTextureSize), std::min(size.height, maxTextureSize)};
    Asset& entry = assets.try_emplace(asset).first->second;
    if (entry.broken) return NO_TEXTURE;
    for (Variant& v : entry.variants)
        if (v.size == size && v.grayscale == grayscale) {
            // The stamp is what keeps a variant alive: one equal to `builds` is spared by
            // LetGoOfArt even when over budget.
            v.lastBuild = builds;
            return v.id;
        }
    return MakeArt(asset, entry, size, grayscale);
}

bool SdlTextures::Rasterise(const std::string& asset, Asset& entry, PixelSize size, ArgbPixels& art) {
    std::string problem;
    std::string_view fileName;
    // Two optionals, one in the other: the outer is empty when the region is malformed, the inner
    // when the name has no region and the whole drawing is meant.
    const auto region = SplitArtRegion(asset, fileName);
    if (!region) {
        Broken(asset, entry, "the part after '#' is not x,y,width,height");
        return false;
    }
    const auto file = AssetFile(assetsRoot, std::string(fileName), problem);
    if (!file) {
        Broken(asset, entry, problem);
        return false;
    }
    const std::string name = file->string();
    const std::string ext = LowerExtension(*file);
    if (ext == ".svg") {
        if (!ParseSvg(*file, entry)) return false;
        if (!entry.svg->Render(size.width, size.height, art, problem, *region)) {
            if (problem.empty()) return false; // still being drawn: the next frame asks again
            Broken(name, entry, problem);
            return false;
        }
    } else if (*region) {
        Broken(name, entry, "only SVG art has regions");
        return false;
    } else if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
        if (!LoadPicture(*file, size.width, size.height, art, problem)) {
            Broken(name, entry, problem);
            return false;
        }
    } else {
        Broken(name, entry, "art is .svg, .png or .jpg");
        return false;
    }
    return true;
}

bool SdlTextures::ParseSvg(const std::filesystem::path& file, Asset& entry) {
    // One parsed document serves every size of the entry. Entries go by the full asset name, so
    // each region of a file has an entry and a document of its own.
    if (entry.svg) return true;
    std::string problem;
    try {
        // A failed read throws and a failed parse returns null; both leave their message in
        // `problem` and meet at the test below.
        const std::string bytes = device::ReadWholeFile(file, MAX_ART_FILE_BYTES);
        entry.svg = SvgArt::Parse({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, problem);
    } catch (const std::runtime_error& failure) {
        problem = failure.what();
    }
    if (!entry.svg) Broken(file.string(), entry, problem);
    return entry.svg != nullptr;
}

PixelSize SdlTextures::ArtSize(const std::string& asset) {
    std::string_view fileName;
    const auto region = SplitArtRegion(asset, fileName);
    if (!region) return {};
    // A region's size comes from the name alone, without opening the file: one of 31.5 x 20 gives
    // 32 x 20.
    if (*region)
        return {static_cast<int>(std::lround((*region)->width)),
                static_cast<int>(std::lround((*region)->height))};
    Asset& entry = assets.try_emplace(asset).first->second;
    std::string problem;
    const auto file = AssetFile(assetsRoot, fileName, problem);
    // A missing file or a picture that is not SVG gives an empty size without being marked broken,
    // so a picture can still be drawn by ArtTexture.
    if (entry.broken || !file || LowerExtension(*file) != ".svg" || !ParseSvg(*file, entry)) return {};
    return entry.svg->Size();
}

TextureId SdlTextures::MakeArt(const std::string& asset, Asset& entry, PixelSize size, bool grayscale) {
    ArgbPixels art;
    if (!Rasterise(asset, entry, size, art)) return NO_TEXTURE;
    if (grayscale) MakeGrayscale(art.pixels);

    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, size.width, size.height);
    if (!texture) {
        // This counts against the asset as a whole: no other size of it is tried afterwards.
        Broken(asset, entry, SDL_GetError());
        return NO_TEXTURE;
    }
    SDL_UpdateTexture(texture, nullptr, art.pixels.data(), size.width * 4);
    const TextureId id = Add(texture, size);
    // The flag keeps UpdateTexture off this texture and tells DestroyTexture that there is a
    // variant to erase as well.
    slots[id].art = true;
    entry.variants.push_back({size, grayscale, id, builds});
    ++artCount;
    artBytes += Bytes(size);
    return id;
}

void SdlTextures::Broken(const std::string& what, Asset& entry, const std::string& problem) {
    Log::Error(Format("Cannot draw the art file {0}: {1}", what, problem));
    entry.broken = true;
    // Variants made earlier stay in the list; ArtTexture no longer hands them out, so they simply
    // age away.
    entry.svg.reset();
}

TextureId SdlTextures::Add(SDL_Texture* texture, PixelSize size) {
    // Smooth edges come from the textures, so they are sampled linearly when drawn scaled.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id = nextId++;
    slots[id] = {texture, size, false};
    return id;
}

// Frees the texture and its slot and nothing more: the variant and the art totals are the caller's
// to put right. An unknown id is ignored.
void SdlTextures::Release(TextureId id) {
    const auto it = slots.find(id);
    if (it == slots.end()) return;
    SDL_DestroyTexture(it->second.texture);
    slots.erase(it);
}

// Makes no texture, so the size is not clamped to the renderer's limit. The image is empty on
// failure, and also while an SVG is still being drawn.
device::PixelImage SdlTextures::ArtPixels(const std::string& asset, PixelSize size) {
    if (size.width <= 0 || size.height <= 0) return {};
    Asset& entry = assets.try_emplace(asset).first->second;
    ArgbPixels art;
    if (entry.broken || !Rasterise(asset, entry, size, art)) return {};
    device::PixelImage image{size.width, size.height, std::vector<uint32_t>(art.pixels.size())};
    for (size_t i = 0; i < art.pixels.size(); ++i) {
        const uint32_t argb = art.pixels[i];
        // Each cast keeps the low eight bits: 0x80102030 becomes the bytes 10, 20, 30, 80.
        const uint8_t bytes[4] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                  static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
        std::memcpy(&image.rgba[i], bytes, 4); // R, G, B, A in memory order, whatever the machine
    }
    return image;
}

bool SdlTextures::ArtReadable(const std::string& asset) {
    // Tries the whole path at one pixel, so asking about unreadable art also logs it and marks it
    // broken.
    Asset& entry = assets.try_emplace(asset).first->second;
    ArgbPixels art;
    // A drawing still on its way leaves the asset unbroken: it can be read, only later.
    return !entry.broken && (Rasterise(asset, entry, {1, 1}, art) || !entry.broken);
}

TextureId SdlTextures::CreateTexture(PixelSize size) {
    // Too large a size is refused here, not clamped as for art, because UpdateTexture addresses
    // pixels within the size asked for.
    if (size.width <= 0 || size.height <= 0 || size.width > maxTextureSize || size.height > maxTextureSize) {
        Log::Error(Format("Cannot make a texture of {0} x {1} pixels (at most {2} a side)", size.width,
                          size.height, maxTextureSize));
        return NO_TEXTURE;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, access, size.width, size.height);
    if (!texture) {
        Log::Error(Format("Cannot make a texture of {0} x {1} pixels: {2}", size.width, size.height,
                          SDL_GetError()));
        return NO_TEXTURE;
    }
    // Not every renderer clears new textures: start transparent.
    const std::vector<uint32_t> clear(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), 0);
    SDL_UpdateTexture(texture, nullptr, clear.data(), size.width * 4);
    return Add(texture, size);
}

void SdlTextures::UpdateTexture(TextureId texture, int x, int y, PixelSize size,
                                std::span<const uint32_t> rgba) {
    const auto it = slots.find(texture);
    // Art is shared by all who ask for the same variant, and its pixels are ARGB, so it cannot be
    // changed here.
    if (it == slots.end() || it->second.art) {
        Log::Error(Format("Cannot change texture {0}: it is not one made with CreateTexture", texture));
        return;
    }
    const PixelSize whole = it->second.size;
    // The block must lie wholly inside: at x 60 of a texture 64 wide, a width of 4 passes and 5 is
    // refused. `rgba` is counted in pixels, its rows following each other without gaps.
    if (x < 0 || y < 0 || size.width <= 0 || size.height <= 0 || x + size.width > whole.width ||
        y + size.height > whole.height || rgba.size() < Bytes(size) / 4) {
        Log::Error(Format("Cannot change texture {0} at {1},{2} by {3} x {4} pixels: it is {5} x {6}",
                          texture, x, y, size.width, size.height, whole.width, whole.height));
        return;
    }
    const SDL_Rect rect{x, y, size.width, size.height};
    SDL_UpdateTexture(it->second.texture, &rect, rgba.data(), size.width * 4);
    // Refused updates return earlier and leave the version as it was.
    ++it->second.version;
}

uint64_t SdlTextures::TextureVersion(TextureId texture) const {
    const auto it = slots.find(texture);
    // The largest value stands for an id that is gone, which keeps it apart from version 0, a
    // texture not yet updated.
    return it == slots.end() ? ~uint64_t{0} : it->second.version;
}

void SdlTextures::DestroyTexture(TextureId texture) {
    const auto it = slots.find(texture);
    if (it == slots.end()) return;
    // The variant has to go with the texture, or ArtTexture would keep handing out a dead id.
    // Afterwards the next request draws the art anew.
    if (it->second.art)
        for (auto& [name, entry] : assets)
            std::erase_if(entry.variants, [&](const Variant& v) {
                if (v.id != texture) return false;
                --artCount;
                artBytes -= Bytes(v.size);
                return true;
            });
    Release(texture);
}

PixelSize SdlTextures::TextureSize(TextureId texture) const {
    const auto it = slots.find(texture);
    return it == slots.end() ? PixelSize{} : it->second.size;
}

SDL_Texture* SdlTextures::Find(TextureId texture) const {
    const auto it = slots.find(texture);
    return it == slots.end() ? nullptr : it->second.texture;
}

void SdlTextures::EndBuild() {
    // Ageing is a walk over every variant: once a second or so at most, or when over budget.
    if (builds % 64 == 0 || artBytes > ART_BUDGET_BYTES) LetGoOfArt();
    // Counted up last, so that variants used in this build still carry the current number while
    // LetGoOfArt runs.
    ++builds;
}

void SdlTextures::LetGoOfArt() {
    // Takes the texture and its share of the totals away, but leaves erasing the variant to the
    // caller.
    const auto letGo = [this](const Variant& v) {
        Release(v.id);
        --artCount;
        artBytes -= Bytes(v.size);
    };
    for (auto& [name, entry] : assets)
        std::erase_if(entry.variants, [&](const Variant& v) {
            // A variant last used in build 100 is kept through build 400. The regular walk comes
            // every 64 builds, so it goes at 448, or sooner when over budget.
            if (builds - v.lastBuild <= KEEP_BUILDS) return false;
            letGo(v);
            return true;
        });
    // Over budget: the least recently used first, but never what the build just drew.
    while (artBytes > ART_BUDGET_BYTES) {
        // Searched afresh each round, because erasing shifts the indexes.
        std::vector<Variant>* oldestList = nullptr;
        size_t oldest = 0;
        for (auto& [name, entry] : assets)
            for (size_t i = 0; i < entry.variants.size(); ++i)
                if (entry.variants[i].lastBuild < builds &&
                    (!oldestList || entry.variants[i].lastBuild < (*oldestList)[oldest].lastBuild)) {
                    oldestList = &entry.variants;
                    oldest = i;
                }
        // All that is left was used in this build, so the art stays over budget for now and the
        // next EndBuild tries again.
        if (!oldestList) break;
        // Must come before the erase, which destroys the variant that letGo reads.
        letGo((*oldestList)[oldest]);
        oldestList->erase(oldestList->begin() + static_cast<ptrdiff_t>(oldest));
    }
}

} // namespace engine::sdl
