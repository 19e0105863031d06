#pragma once
// DrawDamage: the parts of the screen a frame's draw list changes, so that a backend keeping a
// picture of the screen redraws only those.
//
// The screen is cut into TILE x TILE pixel tiles. Each tile keeps one hash over every pair of
// triangles that may touch it, in draw order: their vertices, how their indices join them, their
// texture and its content version, and their clip. A tile whose hash is the one of the last frame
// is touched by the same triangles, drawn the same way in the same order, so it shows the same
// pixels. A changed tile is redrawn whole: cleared, then every pair of triangles that may touch
// it, in order, clipped to it, which gives the pixels a redraw of the whole screen would.
//
// A still screen's list is mostly the last frame's: a command whose texture, clip, vertices and
// indices are those of the command at its place in the last list keeps the pairs' pixels and
// hashes found then, and only folds them into its tiles again.
//
// Triangles go in pairs because a quad is two of them and a renderer may draw the pair as one
// rectangle: both halves are always drawn, or left, together. Rectangles are whole pixels with
// y down and (0, 0) at the top-left, as backends take them; the draw list's are y up.

#include "engine/ui/DrawList.h"
#include "engine/ui/TextureSource.h"

#include <cstdint>
#include <vector>

namespace engine {

// Whole pixels, y down.
struct DamageRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const DamageRect&) const = default;
};

class DrawDamage {
public:
    static constexpr int TILE = 64; // pixels: fine enough for a piece or a cell, few enough to fold fast
    // Each rectangle costs the backend a pass over the commands that touch it; damage spread
    // over more than this many is merged into fewer, larger ones.
    static constexpr size_t MAX_RECTS = 12;

    // Compares `list` with the list of the last call and returns the rectangles to redraw; none
    // when the screen already shows this list. `textures` gives the content versions.
    const std::vector<DamageRect>& Update(const DrawList& list, PixelSize screen,
                                          const TextureSource& textures);
    // The next Update damages the whole screen: the picture was lost or never made.
    void Invalidate() { invalid = true; }
    // The last Update's rectangles: the share of the screen's pixels they cover, 0..1.
    float DamagedShare() const { return damagedShare; }

    // Appends the indices of command `command` of the list last given to Update whose pairs of
    // triangles may touch `rect`, in draw order.
    void IndicesIn(const DrawList& list, size_t command, const DamageRect& rect,
                   std::vector<uint32_t>& out) const;

private:
    // A pair's pixels, x0..x1 and y0..y1 exclusive of the end, y down; empty when it shows nowhere.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    Box PairBox(const DrawList& list, const DrawCommand& command, uint32_t first, uint32_t count) const;
    void MergeIntoRects(const std::vector<bool>& damaged);

    // What the pairs of one frame's list came to, command after command.
    struct Pairs {
        std::vector<Box> boxes;                // one a pair
        std::vector<uint64_t> hashes;          // one a pair; unused for pairs that show nowhere
        std::vector<size_t> firstBoxOfCommand; // into boxes and hashes
        std::vector<uint64_t> commandHashes;   // one a command: its texture, version and clip
        void Clear();
    };

    // Whether command `command` of `list` is drawn exactly as the one at its place in `lastList`, so
    // its pairs are what they were; needs this Update's hash of it.
    bool SameAsLast(const DrawList& list, size_t command) const;

    PixelSize size;
    int columns = 0, rows = 0;
    bool invalid = true;
    std::vector<uint64_t> tiles, lastTiles;
    DrawList lastList; // a copy of the list of the last Update
    Pairs lastPairs;   // of lastList, which IndicesIn reads
    Pairs pairs;       // being found during an Update, then swapped into lastPairs
    std::vector<DamageRect> rects;
    float damagedShare = 0;
};

} // namespace engine
