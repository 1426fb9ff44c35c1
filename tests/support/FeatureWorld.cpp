/*
 * Builds flat terrain in a block of chunks and reports which tiles differ from a saved copy. Tests
 * lay the ground, call snapshot, run a placement through region, then pass the list from changes
 * to digest or summary.
 */
#include "support/FeatureWorld.h"

#include "world/level/chunk/LevelChunk.h"

#include <algorithm>
#include <sstream>

// region is made from world, so world must stay declared first in the class.
FeatureWorld::FeatureWorld(int radius)
    : world({.radius = radius, .state = ChunkState::Generated}), region(world.makeSource(false, true)) {}

void FeatureWorld::fill(const TilePos& min, const TilePos& max, FullTile tile) {
    world.fill(min, max, tile);
}

void FeatureWorld::ground(int top, TileID surface) {
    for (auto& [pos, chunk] : world.chunks.chunks) {
        const TilePos origin(pos.x * 16, 0, pos.z * 16);
        // With top 63, stone fills y 0 to 59, dirt 60 to 62 and surface 63.
        world.fill(origin, origin + TilePos(15, top - 4, 15), FullTile(1, 0));
        world.fill(origin + TilePos(0, top - 3, 0), origin + TilePos(15, top - 1, 15), FullTile(3, 0));
        world.fill(origin + TilePos(0, top, 0), origin + TilePos(15, top, 15), FullTile(surface, 0));
    }
    recalcHeightmaps();
}

void FeatureWorld::snapshot() {
    before.clear();
    for (auto& [pos, chunk] : world.chunks.chunks) {
        Copy& copy = before[{pos.x, pos.z}];
        copy.tiles.assign(chunk->tiles.begin(), chunk->tiles.end());
        copy.data.resize(chunk->tiles.size());
        for (size_t i = 0; i < chunk->tiles.size(); ++i) {
            copy.data[i] = chunk->data.get(static_cast<int>(i));
        }
    }
}

// Holds the tile as it is now; one changed and put back is absent, and without a snapshot the list
// is empty.
std::vector<FeatureWorld::Change> FeatureWorld::changes() const {
    std::vector<Change> out;
    for (const auto& [key, copy] : before) {
        const LevelChunk* chunk = world.chunks.chunks.at(ChunkPos(key.first, key.second)).get();
        for (int i = 0; i < static_cast<int>(copy.tiles.size()); ++i) {
            const FullTile now(chunk->tiles[static_cast<size_t>(i)], chunk->data.get(i));
            if (now.id != copy.tiles[static_cast<size_t>(i)] ||
                now.data != copy.data[static_cast<size_t>(i)]) {
                // The index packs x, z, then 7 bits of y: in chunk (-1, 0), index 2243 gives x -16
                // + 1 = -15, z 1, y 67.
                const int x = key.first * 16 + (i >> 11 & 15);
                const int z = key.second * 16 + (i >> 7 & 15);
                out.push_back({TilePos(x, i & 127, z), now});
            }
        }
    }
    // The chunk walk puts x 1 of chunk (0, 0) before x 0 of chunk (0, 1), hence the sort.
    std::sort(out.begin(), out.end(), [](const Change& a, const Change& b) {
        return std::tie(a.pos.x, a.pos.z, a.pos.y) < std::tie(b.pos.x, b.pos.z, b.pos.y);
    });
    return out;
}

int FeatureWorld::changed(TileID id, int data) const {
    int count = 0;
    for (const Change& change : changes()) {
        count += change.tile.id == id && (data < 0 || change.tile.data == data) ? 1 : 0;
    }
    return count;
}

uint64_t FeatureWorld::digest(const std::vector<Change>& changes) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](uint32_t v) {
        for (int b = 0; b < 4; ++b) {
            // Shifting takes the lowest byte first on any machine; the result also depends on the
            // list's order.
            h = (h ^ (v >> (8 * b) & 0xFF)) * 1099511628211ull;
        }
    };
    for (const Change& c : changes) {
        mix(static_cast<uint32_t>(c.pos.x));
        mix(static_cast<uint32_t>(c.pos.y));
        mix(static_cast<uint32_t>(c.pos.z));
        mix(static_cast<uint32_t>(c.tile.id) << 8 | c.tile.data);
    }
    return h;
}

std::string FeatureWorld::summary(const std::vector<Change>& changes) {
    // The int keys sort by id, then data, and print as numbers even if TileID is a character type.
    std::map<std::pair<int, int>, int> counts;
    for (const Change& c : changes) {
        ++counts[{c.tile.id, c.tile.data}];
    }
    std::ostringstream out;
    for (const auto& [tile, count] : counts) {
        out << (out.tellp() > 0 ? ", " : "") << tile.first << ":" << tile.second << " x" << count;
    }
    return out.str();
}
