/*
 * Recomputes the light of a box of cells: a cell gets its own light or that of its brightest
 * neighbour less its opacity, whichever is greater. update takes one of two routes, a quiet sweep
 * that writes straight into the chunks' arrays, or a general one that goes through the source and
 * asks it to look at the neighbours of changed cells. Both go through x, then z, then y upwards
 * and write in place, so later cells build on earlier results. The expand methods widen a box so
 * that several requests can share one sweep.
 */
#include "world/level/LightUpdate.h"

#include "world/level/LightLayer.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The layer's light array of the chunk holding column (x, z), or null when
// that chunk is not available.
const NibbleArray* layerArray(TileSource& region, const LightLayer& layer, int x, int z) {
    const LevelChunk* chunk = region.getChunk(x >> 4, z >> 4);
    if (chunk == nullptr) {
        return nullptr;
    }
    return &layer == &LightLayer::Sky ? &chunk->skyLight : &chunk->blockLight;
}

// The mask also works below zero: x = -1 gives 15, the last column of chunk -1, which is where x
// >> 4 points. Adding y gives a cell's index.
constexpr int columnBase(int x, int z) {
    return LevelChunk::tileIndex(x & 15, 0, z & 15);
}

// The nibble at index of a light array's bytes.
inline int _nibble(const uint8_t* bytes, int index) {
    // An even index is the low half of its byte, an odd one the high half: index 5 reads byte 2
    // shifted right by 4. The shift is applied before the mask.
    return bytes[index >> 1] >> ((index & 1) << 2) & 15;
}

// One column of a quiet sweep (below), y0..y1 in order: each cell from its
// own light, its opacity and its six neighbours, as update() does. The
// neighbour columns' bases are tile indices into their arrays. Every cell is
// written, changed or not, two to a byte: a cell reads the one above as it
// was and the one below as just written (kept in `below`).
template <bool Sky>
void _sweepColumn(uint8_t* own, const uint8_t* west, const uint8_t* east, const uint8_t* north,
                  const uint8_t* south, const TileID* tiles, int base, int westBase, int eastBase,
                  int northBase, int southBase, int height, int y0, int y1) {
    // Below, y alone decides which half of a byte is meant, which holds because base is even.
    uint8_t* column = own + (base >> 1);
    // Under the open sky a cell keeps 15: no neighbour less an opacity of at
    // least 1 beats it.
    const int covered = Sky ? std::min(y1, height - 1) : y1;
    // Starts with the stored cell just beneath the range, or 0 at the bottom of the world. Nothing
    // is read when the range lies wholly under open sky.
    int below = y0 > 0 && y0 <= covered ? _nibble(own, base + y0 - 1) : 0;
    int low = 0;
    for (int y = y0; y <= covered; ++y) {
        const TileID id = tiles[base + y];
        // At least 1, so light fades with each step even through clear tiles: from a neighbour at
        // 14, opacity 1 leaves 13 and opacity 3 leaves 11.
        const int opacity = std::max<int>(1, Tile::lightBlock[id]);
        const int self = Sky ? 0 : Tile::lightEmission[id];
        // Stays 0 for a cell with opacity 15 or more and no light of its own, as no neighbour
        // could leave anything over.
        int value = 0;
        if (self == kBrightnessMax) {
            value = kBrightnessMax;
        } else if (opacity < kBrightnessMax || self != 0) {
            int brightest = std::max(_nibble(west, westBase + y), _nibble(east, eastBase + y));
            // The topmost cell has none above it; index + 1 would lie outside this column.
            if (y <= kChunkHeight - 2) {
                brightest = std::max(brightest, _nibble(own, base + y + 1));
            }
            if (y > 0) {
                brightest = std::max(brightest, below);
            }
            brightest = std::max(brightest, _nibble(north, northBase + y));
            brightest = std::max(brightest, _nibble(south, southBase + y));
            value = std::max(std::max(brightest - opacity, 0), self);
        }
        below = value;
        uint8_t& byte = column[y >> 1];
        // An even cell waits in low until the odd one above completes the byte, which is why that
        // one must read `below` and not the array. Lone cells at the ends keep the other half: for
        // 3 to 6, y = 3 writes the high half of byte 1, 4 and 5 fill byte 2, and 6 writes the low
        // half of byte 3.
        if ((y & 1) == 0) {
            low = value;
            if (y == covered) {
                byte = static_cast<uint8_t>((byte & 0xF0) | value);
            }
        } else if (y == y0) {
            byte = static_cast<uint8_t>((byte & 0x0F) | value << 4);
        } else {
            byte = static_cast<uint8_t>(low | value << 4);
        }
    }
    if (Sky) {
        // Fills the open part with 15, whole bytes where possible. With height 5 and y1 = 8, y = 5
        // sets the high half of byte 2, 6 and 7 become 0xFF, and 8 sets the low half of byte 4.
        int y = std::max(y0, height);
        if (y <= y1 && (y & 1) != 0) {
            column[y >> 1] = static_cast<uint8_t>(column[y >> 1] | 0xF0);
            ++y;
        }
        for (; y + 1 <= y1; y += 2) {
            column[y >> 1] = 0xFF;
        }
        if (y <= y1) {
            column[y >> 1] = static_cast<uint8_t>(column[y >> 1] | 0x0F);
        }
    }
}

// A box swept through a source that never notifies (a generator's): the
// same sweep in the same order, with the chunks looked up once per box and
// the light written straight into them. The feedback calls of the general
// sweep only ask a notifying source to queue boxes, so they are left out.
// False when the box spans more chunks than the grid holds (nothing done).
bool _updateQuiet(LightUpdate& box, TileSource& region, bool sky) {
    constexpr int kGrid = 8;
    if (box.x1 < box.x0 || box.z1 < box.z0) {
        return true;
    }
    // One column more on each side, since neighbours are read: x from 0 to 15 needs chunks -1 to
    // 1. The 64-bit arithmetic keeps the extra step from overflowing at the ends of the int range.
    const int64_t cx0 = (int64_t{box.x0} - 1) >> 4;
    const int64_t cz0 = (int64_t{box.z0} - 1) >> 4;
    const int64_t cx1 = (int64_t{box.x1} + 1) >> 4;
    const int64_t cz1 = (int64_t{box.z1} + 1) >> 4;
    if (cx1 - cx0 >= kGrid || cz1 - cz0 >= kGrid) {
        return false;
    }
    // By chunk (x - cx0, z - cz0); null when unavailable.
    std::array<std::array<LevelChunk*, kGrid>, kGrid> chunks{};
    for (int64_t cx = cx0; cx <= cx1; ++cx) {
        for (int64_t cz = cz0; cz <= cz1; ++cz) {
            chunks[static_cast<size_t>(cx - cx0)][static_cast<size_t>(cz - cz0)] =
                region.getChunk(static_cast<int>(cx), static_cast<int>(cz));
        }
    }
    const auto cell = [&](int x, int z) -> LevelChunk* {
        return chunks[static_cast<size_t>((x >> 4) - cx0)][static_cast<size_t>((z >> 4) - cz0)];
    };
    // Does not test for null, so it may be called only after the availability check of the column.
    const auto array = [&](int x, int z) -> uint8_t* {
        LevelChunk* chunk = cell(x, z);
        return (sky ? chunk->skyLight : chunk->blockLight).bytes.data();
    };
    for (int x = box.x0; x <= box.x1; ++x) {
        for (int z = box.z0; z <= box.z1; ++z) {
            // The column's neighbourhood (hasChunksAt with r 1).
            bool available = true;
            // One chunk for a column inside its chunk, two at an edge and four at a corner. If one
            // is missing the column keeps its old light.
            for (int nx = (x - 1) >> 4; nx <= (x + 1) >> 4; ++nx) {
                for (int nz = (z - 1) >> 4; nz <= (z + 1) >> 4; ++nz) {
                    available =
                        available &&
                        chunks[static_cast<size_t>(nx - cx0)][static_cast<size_t>(nz - cz0)] != nullptr;
                }
            }
            if (!available) {
                continue;
            }
            // The clamp is written back to the box, as in the general sweep; repeating it for
            // later columns changes nothing.
            box.y0 = std::max(box.y0, 0);
            box.y1 = std::min(box.y1, kChunkHeight - 1);
            LevelChunk& chunk = *cell(x, z);
            const int height = chunk.heightMap[LevelChunk::columnIndex(x & 15, z & 15)];
            uint8_t* own = array(x, z);
            const int y0 = box.y0;
            const int y1 = box.y1;
            if (sky) {
                _sweepColumn<true>(own, array(x - 1, z), array(x + 1, z), array(x, z - 1), array(x, z + 1),
                                   chunk.tiles.data(), columnBase(x, z), columnBase(x - 1, z),
                                   columnBase(x + 1, z), columnBase(x, z - 1), columnBase(x, z + 1), height,
                                   y0, y1);
            } else {
                _sweepColumn<false>(own, array(x - 1, z), array(x + 1, z), array(x, z - 1), array(x, z + 1),
                                    chunk.tiles.data(), columnBase(x, z), columnBase(x - 1, z),
                                    columnBase(x + 1, z), columnBase(x, z - 1), columnBase(x, z + 1), height,
                                    y0, y1);
            }
        }
    }
    return true;
}

} // namespace

void LightUpdate::update() {
    if (source == nullptr) {
        return;
    }
    TileSource& region = *source;
    const bool sky = layer == &LightLayer::Sky;
    const bool block = layer == &LightLayer::Block;
    // A dimension without sky keeps no sky light at all.
    if (sky && region.dimension->noSky) {
        return;
    }
    // When the quiet sweep declines a box that is too wide, it has written nothing, and the
    // general sweep below does the work.
    if (region.allowUnpopulatedChunks && (sky || block) && _updateQuiet(*this, region, sky)) {
        return;
    }
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            if (!region.hasChunksAt(x, y0, z, 1)) {
                continue;
            }
            y0 = std::max(y0, 0);
            y1 = std::min(y1, kChunkHeight - 1);
            LevelChunk* chunk = region.getChunk(x >> 4, z >> 4);
            if (chunk == nullptr) {
                continue;
            }
            // A reference into the chunk, not a copy, so a cell sees what was just stored for the
            // one below it.
            const NibbleArray& own = sky ? chunk->skyLight : chunk->blockLight;
            const NibbleArray* west = layerArray(region, *layer, x - 1, z);
            const NibbleArray* east = layerArray(region, *layer, x + 1, z);
            const NibbleArray* north = layerArray(region, *layer, x, z - 1);
            const NibbleArray* south = layerArray(region, *layer, x, z + 1);
            const int base = columnBase(x, z);
            const int westBase = columnBase(x - 1, z);
            const int eastBase = columnBase(x + 1, z);
            const int northBase = columnBase(x, z - 1);
            const int southBase = columnBase(x, z + 1);
            const int height = chunk->heightMap[LevelChunk::columnIndex(x & 15, z & 15)];

            for (int y = y0; y <= y1; ++y) {
                const int index = base + y;
                const Brightness old = own.get(index);
                const TileID id = chunk->tiles[index];
                const int opacity = std::max<int>(1, Tile::lightBlock[id]);
                int self = 0;
                // The height map splits the column: cells from height upwards see the sky and get
                // 15, those beneath live on their neighbours.
                if (sky) {
                    self = y < height ? 0 : kBrightnessMax;
                } else if (block) {
                    self = Tile::lightEmission[id];
                }
                int value = 0;
                if (self == kBrightnessMax) {
                    // No neighbour less the opacity (at least 1) beats it.
                    value = kBrightnessMax;
                } else if (opacity < kBrightnessMax || self != 0) {
                    int brightest = west != nullptr ? west->get(westBase + y) : 0;
                    if (east != nullptr) {
                        brightest = std::max<int>(brightest, east->get(eastBase + y));
                    }
                    if (y <= kChunkHeight - 2) {
                        brightest = std::max<int>(brightest, own.get(index + 1));
                    }
                    if (y > 0) {
                        brightest = std::max<int>(brightest, own.get(index - 1));
                    }
                    if (north != nullptr) {
                        brightest = std::max<int>(brightest, north->get(northBase + y));
                    }
                    if (south != nullptr) {
                        brightest = std::max<int>(brightest, south->get(southBase + y));
                    }
                    // With a brightest neighbour of 12, opacity 3 and an emission of 7 the result
                    // is 9; with a neighbour of 8 it is 7, the cell's own light.
                    value = std::max(std::max(brightest - opacity, 0), self);
                }
                // An unchanged cell asks nothing of its neighbours, which is what brings the
                // spreading to an end.
                if (value == old) {
                    continue;
                }
                const TilePos p(x, y, z);
                region.setBrightness(*layer, p, static_cast<Brightness>(value));
                // What a neighbour of opacity 1 would receive from this cell, not below 0. It is
                // copied into expected before each call, so no call sees what another left there.
                const Brightness spread = static_cast<Brightness>(value > 0 ? value - 1 : 0);
                Brightness expected = spread;
                region.updateLightIfOtherThan(*layer, p.neighbor(-1, 0, 0), expected);
                expected = spread;
                region.updateLightIfOtherThan(*layer, p.neighbor(0, -1, 0), expected);
                expected = spread;
                region.updateLightIfOtherThan(*layer, p.neighbor(0, 0, -1), expected);
                // The positive neighbours inside the box come later in this run.
                if (x + 1 >= x1) {
                    expected = spread;
                    region.updateLightIfOtherThan(*layer, p.neighbor(1, 0, 0), expected);
                }
                if (y + 1 >= y1) {
                    expected = spread;
                    region.updateLightIfOtherThan(*layer, p.neighbor(0, 1, 0), expected);
                }
                if (z + 1 >= z1) {
                    expected = spread;
                    region.updateLightIfOtherThan(*layer, p.neighbor(0, 0, 1), expected);
                }
            }
        }
    }
}

// True means the box now covers the request. A request reaching more than one cell beyond a side
// is refused, and so is a union that adds more than 2 to the volume.
bool LightUpdate::expandToContain(TilePos& from, TilePos& to) {
    if (from.x >= x0 && from.y >= y0 && from.z >= z0 && to.x <= x1 && to.y <= y1 && to.z <= z1) {
        return true;
    }
    if (from.x < x0 - 1 || from.y < y0 - 1 || from.z < z0 - 1 || to.x > x1 + 1 || to.y > y1 + 1 ||
        to.z > z1 + 1) {
        return false;
    }
    // The caller's corners are overwritten before the size is tested, so they are changed even if
    // the answer is false.
    from = TilePos(std::min(from.x, x0), std::min(from.y, y0), std::min(from.z, z0));
    to = TilePos(std::max(to.x, x1), std::max(to.y, y1), std::max(to.z, z1));
    // Sides are high minus low, so a box from 0 to 1 on each axis counts 1. Stretching it to 2
    // along x makes 2, a growth of 1, and is accepted; stretching a 0 to 4 cube to 5 goes from 64
    // to 80 and is refused. A union one cell thick counts 0 and passes.
    const int64_t grown = int64_t{to.x - from.x} * (to.y - from.y) * (to.z - from.z);
    const int64_t current = int64_t{x1 - x0} * (y1 - y0) * (z1 - z0);
    if (grown - current > 2) {
        return false;
    }
    x0 = from.x;
    y0 = from.y;
    z0 = from.z;
    x1 = to.x;
    y1 = to.y;
    z1 = to.z;
    return true;
}

// Unlike expandToContain this has no limit: a distant point stretches the box over everything in
// between.
void LightUpdate::expandToContainPoint(const TilePos& p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    z0 = std::min(z0, p.z);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
    z1 = std::max(z1, p.z);
}
