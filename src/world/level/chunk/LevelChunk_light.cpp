/*
 * Keeps the chunk's light and column heights and looks up the highest blocking tile of a column.
 * Heights come first: recalcHeightmap rebuilds every column from the tiles, recalcHeight corrects
 * one column, and both derive sky light from the result unless the dimension has no sky. Changed
 * positions gather in pendingLight through queueLightUpdate until updateLighting relights block
 * light around them and then redoes the sky light of the whole chunk. Rain heights are cached per
 * column on first use, and recalcHeightmap resets that cache.
 */
#include "world/level/chunk/LevelChunk.h"

#include "world/level/Level.h"
#include "world/level/LightLayer.h"
#include "world/level/LightUpdate.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <climits>

namespace {

// Id 0 and ids without a registered tile count as air, so callers get a usable material for
// either.
const Material& materialOf(TileID id) {
    const Tile* tile = Tile::tiles[id];
    return id != 0 && tile != nullptr ? *tile->material : *Material::air;
}

} // namespace

// Layers are told apart by address, so a copy of a layer would not match. Any other layer reads as
// 0 here and is ignored by setBrightness.
Brightness LevelChunk::getBrightness(const LightLayer& layer, const ChunkTilePos& pos) const {
    if (&layer == &LightLayer::Sky) {
        return skyLight.get(tileIndex(pos));
    }
    if (&layer == &LightLayer::Block) {
        return blockLight.get(tileIndex(pos));
    }
    return 0;
}

void LevelChunk::setBrightness(const LightLayer& layer, const ChunkTilePos& pos, Brightness value) {
    if (&layer == &LightLayer::Sky) {
        skyLight.set(tileIndex(pos), value);
    } else if (&layer == &LightLayer::Block) {
        blockLight.set(tileIndex(pos), value);
    }
}

Brightness LevelChunk::getRawBrightness(const ChunkTilePos& pos, Brightness skyDarken) const {
    const int index = tileIndex(pos);
    // Held as an int because the subtraction can go below zero. Sky 15, skyDarken 11 and block
    // light 7 give max(7, 4) = 7; with sky 4 the sky part is -7 and counts as 0.
    const int sky = skyLight.get(index) - skyDarken;
    return static_cast<Brightness>(std::max<int>(blockLight.get(index), std::max(sky, 0)));
}

void LevelChunk::recalcHeightmap() {
    for (int x = 0; x < kChunkWidth; ++x) {
        for (int z = 0; z < kChunkWidth; ++z) {
            const int column = columnIndex(x, z);
            rainHeights[column] = kRainHeightUnknown;
            const int base = tileIndex(x, 0, z);
            // The height is one above the highest tile that weakens light: with that tile at y 63
            // it is 64. The first tile tested is the one beneath kChunkHeight - 1, so the topmost
            // layer is not looked at.
            int height = kChunkHeight - 1;
            while (height > 0 && Tile::lightBlock[tiles[base + height - 1]] == 0) {
                --height;
            }
            heightMap[column] = static_cast<uint8_t>(height);
            if (dimension->noSky) {
                continue;
            }
            int light = kBrightnessMax;
            for (int y = kChunkHeight - 1; y >= 1; --y) {
                // A clear tile costs nothing here, unlike in recalcHeight. Once no light is left
                // the loop ends, and the tiles beneath keep the sky light they had.
                light -= Tile::lightBlock[tiles[base + y]];
                if (light <= 0) {
                    break;
                }
                skyLight.set(base + y, static_cast<uint8_t>(light));
            }
        }
    }
}

void LevelChunk::recalcHeight(int x, int z, int y, TileSource* notify) {
    const int column = columnIndex(x, z);
    const int base = tileIndex(x, 0, z);
    const int old = heightMap[column];
    // Starting at the higher of y and the old height finds a new top above the old one as well as
    // a lower top after a tile has gone.
    int height = std::max(y, old);
    while (height > 0 && Tile::lightBlock[tiles[base + height - 1]] == 0) {
        --height;
    }
    if (height == old) {
        return;
    }
    const int worldX = min.x + x;
    const int worldZ = min.z + z;
    if (notify != nullptr) {
        notify->fireColumnHeightChanged(worldX, worldZ, old, worldX, height, old);
    }
    heightMap[column] = static_cast<uint8_t>(std::min(height, kChunkHeight - 1));
    if (dimension->noSky) {
        return; // heights only: there is no sky light to fill
    }
    if (height < old) {
        for (int k = std::max(y, 0); k < old; ++k) {
            skyLight.set(base + k, kBrightnessMax);
        }
    } else {
        if (notify != nullptr) {
            level->updateLight(*notify, LightLayer::Sky, TilePos(worldX, height, worldZ),
                               TilePos(worldX, old, worldZ));
        }
        // Tiles that are now under the top lose their sky light; the fall below then rewrites them
        // from the top down until the light runs out.
        for (int k = old; k < height; ++k) {
            skyLight.set(base + k, 0);
        }
    }
    // The sky light falls through the column from its new top, losing at
    // least one level a tile.
    int light = kBrightnessMax;
    int k = height;
    while (k > 0 && light > 0) {
        --k;
        light = std::max(0, light - std::max<int>(1, Tile::lightBlock[tiles[base + k]]));
        skyLight.set(base + k, static_cast<uint8_t>(light));
    }
    // Clear tiles beneath the point where the light ran out are included, so the update of the
    // surrounding columns reaches down to the next tile that weakens light.
    while (k > 0 && Tile::lightBlock[tiles[base + k - 1]] == 0) {
        --k;
    }
    if (k != height && notify != nullptr) {
        level->updateLight(*notify, LightLayer::Sky, TilePos(worldX - 1, k, worldZ - 1),
                           TilePos(worldX + 1, height, worldZ + 1));
    }
}

void LevelChunk::lightGaps(TileSource& region, int x, int z) {
    const int height = heightMap[columnIndex(x, z)];
    const int worldX = min.x + x;
    const int worldZ = min.z + z;
    static constexpr int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& offset : kOffsets) {
        const int nx = worldX + offset[0];
        const int nz = worldZ + offset[1];
        const int neighborHeight = region.getHeightmap(nx, nz);
        // Sky light can enter sideways where two columns differ in height. With 70 here and 64
        // next door, the neighbour's column is updated from y 64 to 70.
        level->updateLight(region, LightLayer::Sky, TilePos(nx, std::min(height, neighborHeight), nz),
                           TilePos(nx, std::max(height, neighborHeight), nz));
    }
}

void LevelChunk::queueLightUpdate(const TilePos& pos) {
    std::lock_guard lock(lightMutex);
    pendingLight.push_back(pos);
}

void LevelChunk::updateLighting(TileSource& region) {
    std::vector<TilePos> positions;
    {
        std::lock_guard lock(lightMutex);
        // The swap empties the shared list and keeps the lock short; positions queued from here on
        // wait for the next call.
        positions.swap(pendingLight);
    }
    if (!positions.empty()) {
        LightUpdate blockBox(LightLayer::Block, region, positions.front(), positions.front());
        const TilePos reach(kBrightnessMax, kBrightnessMax, kBrightnessMax);
        for (const TilePos& p : positions) {
            // Every position restarts from its tile's own emission before the update spreads
            // light. One box spans all positions plus their reach, so two distant positions make
            // it large.
            region.setBrightness(LightLayer::Block, p, Tile::lightEmission[region.getTile(p)]);
            blockBox.expandToContainPoint(p - reach);
            blockBox.expandToContainPoint(p + reach);
        }
        blockBox.update();
    }
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int x = 0; x < kChunkWidth; ++x) {
        for (int z = 0; z < kChunkWidth; ++z) {
            // A null notify means no events and no updates per column. The single sky update below
            // stands in for them, and needs the lowest and highest heights first.
            recalcHeight(x, z, kChunkHeight - 1, nullptr);
            const int height = heightMap[columnIndex(x, z)];
            lowest = std::min(lowest, height);
            highest = std::max(highest, height);
        }
    }
    LightUpdate(LightLayer::Sky, region, TilePos(min.x - 15, lowest - 4, min.z - 15),
                TilePos(max.x + 15, highest, max.z + 15))
        .update();
}

uint8_t LevelChunk::getTopSolidBlock(const ChunkTilePos& pos, bool includeWater) const {
    const int base = tileIndex(pos.x, 0, pos.z);
    for (int y = std::min<int>(pos.y, kChunkHeight - 1); y >= 1; --y) {
        const Material& material = materialOf(tiles[base + y]);
        if (&material == Material::leaves) {
            continue;
        }
        if (material.blocksMotion || (includeWater && &material == Material::water)) {
            // The result is the tile above the one found: y 63 gives 64. A hit at y 1 gives 0, the
            // same as finding nothing.
            return y >= 2 ? static_cast<uint8_t>(y + 1) : 0;
        }
    }
    return 0;
}

TilePos LevelChunk::getTopRainTilePos(int x, int z) {
    const int column = columnIndex(x, z);
    if (rainHeights[column] == kRainHeightUnknown) {
        const int base = tileIndex(x, 0, z);
        int height = -1;
        // Any liquid stops this search, and leaves get no exception as they do in
        // getTopSolidBlock. A column without a match stores -1, which becomes the returned y.
        for (int y = kChunkHeight - 1; y >= 1; --y) {
            const Material& material = materialOf(tiles[base + y]);
            if (material.blocksMotion || material.liquid) {
                height = y + 1;
                break;
            }
        }
        rainHeights[column] = static_cast<int16_t>(height);
    }
    return {min.x + x, rainHeights[column], min.z + z};
}
