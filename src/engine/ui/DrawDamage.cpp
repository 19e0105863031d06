#include "engine/ui/DrawDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr uint64_t K = 0x9E3779B97F4A7C15ull;

// Hashed for every pair of triangles every frame, even while the screen stands still, so this
// has to be cheap; it only has to notice change, nobody attacks it. Four independent lanes of
// multiply and fold over eight-byte words keep the processor busy instead of waiting on one
// long chain.
void Mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const auto word = [bytes](size_t at) {
        uint64_t w;
        std::memcpy(&w, bytes + at, 8);
        return w;
    };
    uint64_t lanes[4] = {hash, hash ^ 1, hash ^ 2, hash ^ 3};
    size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (size_t lane = 0; lane < 4; ++lane) {
            lanes[lane] = (lanes[lane] ^ word(i + 8 * lane)) * K;
            lanes[lane] ^= lanes[lane] >> 32;
        }
    uint64_t h = ((lanes[0] * K ^ lanes[1]) * K ^ lanes[2]) * K ^ lanes[3];
    for (; i < size; ++i)
        h = (h ^ bytes[i]) * K;
    hash = h ^ (h >> 29) ^ size;
}

void Mix(uint64_t& hash, uint64_t value) {
    hash = (hash ^ value) * K;
    hash ^= hash >> 29;
}

// What a command adds to each of its pairs: which texture, in which version, clipped where.
uint64_t CommandHash(const DrawCommand& command, const TextureSource& textures) {
    uint64_t hash = 0xcbf29ce484222325ull;
    Mix(hash, command.texture);
    if (command.texture != NO_TEXTURE) Mix(hash, textures.TextureVersion(command.texture));
    const Rect clip = command.clip.value_or(Rect{-1, -1, -1, -1});
    const float clipFields[] = {clip.x, clip.y, clip.width, clip.height};
    Mix(hash, clipFields, sizeof clipFields);
    return hash;
}

// A pair's vertices and the way its indices join them (a renderer may see two triangles sharing
// an edge as one rectangle). Pairs use a handful of neighbouring vertices; the rest hash theirs
// one by one.
uint64_t PairHash(uint64_t hash, const std::vector<Vertex>& vertices, const uint32_t* indices,
                  uint32_t count) {
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are hashed as their bytes: no padding");
    const auto [low, high] = std::minmax_element(indices, indices + count);
    uint64_t pattern = count;
    if (*high - *low < 16) {
        Mix(hash, &vertices[*low], (*high - *low + 1) * sizeof(Vertex));
        for (uint32_t i = 0; i < count; ++i)
            pattern = pattern << 4 | (indices[i] - *low);
    } else {
        for (uint32_t i = 0; i < count; ++i) {
            Mix(hash, &vertices[indices[i]], sizeof(Vertex));
            pattern =
                pattern << 4 | static_cast<uint64_t>(std::find(indices, indices + i, indices[i]) - indices);
        }
    }
    Mix(hash, pattern);
    return hash;
}

// Whole pixels from `low` to `high`, one more on each side for the rounding of rasterisers,
// held to 0..limit.
void PixelSpan(float low, float high, int limit, int& from, int& to) {
    const auto held = [limit](float v) { return std::clamp(v, 0.0f, static_cast<float>(limit)); };
    from = static_cast<int>(std::floor(held(low - 1)));
    to = static_cast<int>(std::ceil(held(high + 1)));
}

} // namespace

DrawDamage::Box DrawDamage::PairBox(const DrawList& list, const DrawCommand& command, uint32_t first,
                                    uint32_t count) const {
    const std::vector<Vertex>& vertices = list.Vertices();
    const uint32_t* indices = list.Indices().data() + first;
    Vec2 min = vertices[indices[0]].position, max = min;
    for (uint32_t i = 0; i < count; ++i) {
        const Vec2 p = vertices[indices[i]].position;
        // A position that is no number may end up anywhere on the screen.
        if (std::isnan(p.x) || std::isnan(p.y)) return {0, 0, size.width, size.height};
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    if (command.clip) {
        min = {std::max(min.x, command.clip->xMin()), std::max(min.y, command.clip->yMin())};
        max = {std::min(max.x, command.clip->xMax()), std::min(max.y, command.clip->yMax())};
        if (min.x > max.x || min.y > max.y) return {};
    }
    Box box;
    const float height = static_cast<float>(size.height);
    PixelSpan(min.x, max.x, size.width, box.x0, box.x1);
    PixelSpan(height - max.y, height - min.y, size.height, box.y0, box.y1);
    return box;
}

void DrawDamage::Pairs::Clear() {
    boxes.clear();
    hashes.clear();
    firstBoxOfCommand.clear();
    commandHashes.clear();
}

bool DrawDamage::SameAsLast(const DrawList& list, size_t command) const {
    if (command >= lastList.Commands().size()) return false;
    const DrawCommand &now = list.Commands()[command], &then = lastList.Commands()[command];
    // Comparing the bytes costs a fraction of hashing them. Indices count from the list's first
    // vertex, so a command whose vertices moved along the list finds no match, which only costs
    // it the rehash.
    return pairs.commandHashes[command] == lastPairs.commandHashes[command] &&
           now.firstVertex == then.firstVertex && now.vertexCount == then.vertexCount &&
           now.indexCount == then.indexCount &&
           std::memcmp(list.Vertices().data() + now.firstVertex,
                       lastList.Vertices().data() + then.firstVertex,
                       now.vertexCount * sizeof(Vertex)) == 0 &&
           std::memcmp(list.Indices().data() + now.firstIndex, lastList.Indices().data() + then.firstIndex,
                       now.indexCount * sizeof(uint32_t)) == 0;
}

const std::vector<DamageRect>& DrawDamage::Update(const DrawList& list, PixelSize screen,
                                                  const TextureSource& textures) {
    if (screen != size) {
        size = screen;
        columns = (size.width + TILE - 1) / TILE;
        rows = (size.height + TILE - 1) / TILE;
        invalid = true;
        lastList.Clear(); // its pairs' pixels were found on the old screen
    }
    tiles.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 1);
    pairs.Clear();
    const std::vector<DrawCommand>& commands = list.Commands();
    for (size_t c = 0; c < commands.size(); ++c) {
        const DrawCommand& command = commands[c];
        const size_t first = pairs.boxes.size();
        pairs.firstBoxOfCommand.push_back(first);
        const uint64_t commandHash = CommandHash(command, textures);
        pairs.commandHashes.push_back(commandHash);
        if (SameAsLast(list, c)) {
            const size_t from = lastPairs.firstBoxOfCommand[c], count = (command.indexCount + 5) / 6;
            pairs.boxes.insert(pairs.boxes.end(), lastPairs.boxes.begin() + static_cast<ptrdiff_t>(from),
                               lastPairs.boxes.begin() + static_cast<ptrdiff_t>(from + count));
            pairs.hashes.insert(pairs.hashes.end(), lastPairs.hashes.begin() + static_cast<ptrdiff_t>(from),
                                lastPairs.hashes.begin() + static_cast<ptrdiff_t>(from + count));
        } else
            for (uint32_t at = 0; at < command.indexCount; at += 6) {
                const uint32_t firstIndex = command.firstIndex + at,
                               count = std::min(6u, command.indexCount - at);
                const Box box = PairBox(list, command, firstIndex, count);
                pairs.boxes.push_back(box);
                pairs.hashes.push_back(
                    box.x0 < box.x1 && box.y0 < box.y1
                        ? PairHash(commandHash, list.Vertices(), list.Indices().data() + firstIndex, count)
                        : 0);
            }
        for (size_t pair = first; pair < pairs.boxes.size(); ++pair) {
            const Box& box = pairs.boxes[pair];
            if (box.x0 >= box.x1 || box.y0 >= box.y1) continue;
            for (int row = box.y0 / TILE; row <= (box.y1 - 1) / TILE; ++row)
                for (int column = box.x0 / TILE; column <= (box.x1 - 1) / TILE; ++column) {
                    uint64_t& tile = tiles[static_cast<size_t>(row * columns + column)];
                    tile = (tile ^ pairs.hashes[pair]) * K;
                }
        }
    }
    std::vector<bool> damaged(tiles.size(), invalid);
    if (!invalid)
        for (size_t i = 0; i < tiles.size(); ++i)
            damaged[i] = tiles[i] != lastTiles[i];
    invalid = false;
    std::swap(tiles, lastTiles);
    std::swap(pairs, lastPairs);
    lastList = list;
    MergeIntoRects(damaged);
    return rects;
}

void DrawDamage::MergeIntoRects(const std::vector<bool>& damaged) {
    // In tiles: columns x0..x1, rows y0..y1, ends excluded.
    std::vector<Box> runs;
    const auto add = [&](int row, int from, int to) {
        for (Box& run : runs)
            if (run.y1 == row && run.x0 == from && run.x1 == to) {
                run.y1 = row + 1;
                return;
            }
        runs.push_back({from, row, to, row + 1});
    };
    // Runs of damaged tiles row by row, each joined to the one just above it over the same
    // columns; with wholeRows, one run a row from its first damaged tile to its last.
    const auto collect = [&](bool wholeRows) {
        runs.clear();
        for (int row = 0; row < rows; ++row) {
            const auto at = [&](int column) { return damaged[static_cast<size_t>(row * columns + column)]; };
            int first = -1, last = -1;
            for (int column = 0; column <= columns; ++column) {
                const bool on = column < columns && at(column);
                if (on && first < 0) first = column;
                if (on) last = column;
                if (!wholeRows && !on && first >= 0) {
                    add(row, first, column);
                    first = -1;
                }
            }
            if (wholeRows && first >= 0) add(row, first, last + 1);
        }
    };
    collect(false);
    if (runs.size() > MAX_RECTS) collect(true);
    if (runs.size() > MAX_RECTS) {
        Box all = runs.front();
        for (const Box& run : runs)
            all = {std::min(all.x0, run.x0), std::min(all.y0, run.y0), std::max(all.x1, run.x1),
                   std::max(all.y1, run.y1)};
        runs = {all};
    }
    rects.clear();
    double pixels = 0;
    for (const Box& run : runs) {
        const int x = run.x0 * TILE, y = run.y0 * TILE;
        const DamageRect rect{x, y, std::min(run.x1 * TILE, size.width) - x,
                              std::min(run.y1 * TILE, size.height) - y};
        rects.push_back(rect);
        pixels += static_cast<double>(rect.w) * rect.h;
    }
    const double screen = static_cast<double>(size.width) * size.height;
    damagedShare = screen > 0 ? static_cast<float>(pixels / screen) : 0;
}

void DrawDamage::IndicesIn(const DrawList& list, size_t command, const DamageRect& rect,
                           std::vector<uint32_t>& out) const {
    const DrawCommand& c = list.Commands()[command];
    const uint32_t* indices = list.Indices().data();
    size_t box = lastPairs.firstBoxOfCommand[command];
    for (uint32_t at = 0; at < c.indexCount; at += 6, ++box) {
        const Box& b = lastPairs.boxes[box];
        if (b.x0 < rect.x + rect.w && rect.x < b.x1 && b.y0 < rect.y + rect.h && rect.y < b.y1)
            out.insert(out.end(), indices + c.firstIndex + at,
                       indices + c.firstIndex + std::min(at + 6, c.indexCount));
    }
}

} // namespace engine
