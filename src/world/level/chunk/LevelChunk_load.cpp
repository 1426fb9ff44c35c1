/*
 * Fills the chunk from byte inputs, either whole from the network or one stored record at a time.
 * Terrain is a fixed sequence of arrays, while the other records hold counted pairs or a run of
 * compounds and report through their result whether they decoded whole. Terrain has to be loaded
 * before tile entities, because each tile entity is checked against the tile at its position. A
 * damaged record still leaves in the chunk what was read before the damage.
 */
#include "world/level/chunk/LevelChunk.h"

#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"
#include "util/CheckedDataInput.h"
#include "util/IDataInput.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>

namespace {

// Stored heights come from files and peers; the column code indexes with
// them, so they are kept inside the chunk.
void clampHeights(std::array<uint8_t, kChunkColumnCount>& heights) {
    for (uint8_t& height : heights) {
        height = std::min<uint8_t>(height, kChunkHeight - 1);
    }
}

// y * 256 + z * 16 + x: the order of the old terrain blocks.
constexpr int legacyIndex(int x, int y, int z) {
    // Each of z and x takes four bits, so the parts do not overlap: x 4, y 2, z 3 gives 512 + 48 +
    // 4 = 564.
    return y << 8 | z << 4 | x;
}

// Values are moved one at a time because two share a byte, and the pairs differ between the two
// orders; copying bytes would mix up tiles.
void convertLegacyNibbles(const NibbleArray& legacy, NibbleArray& out) {
    for (int x = 0; x < kChunkWidth; ++x) {
        for (int z = 0; z < kChunkWidth; ++z) {
            for (int y = 0; y < kChunkHeight; ++y) {
                out.set(LevelChunk::tileIndex(x, y, z), legacy.get(legacyIndex(x, y, z)));
            }
        }
    }
}

} // namespace

// The order and sizes must match serializeTerrain, since nothing in the data marks where one array
// ends.
void LevelChunk::loadTerrain(IDataInput& in) {
    in.readBytes(tiles.data(), kChunkTileCount);
    in.readBytes(data.bytes.data(), kChunkTileCount / 2);
    in.readBytes(skyLight.bytes.data(), kChunkTileCount / 2);
    in.readBytes(blockLight.bytes.data(), kChunkTileCount / 2);
    in.readBytes(heightMap.data(), kChunkColumnCount);
    in.readBytes(columns.data(), kChunkColumnCount * static_cast<int>(sizeof(ChunkColumn)));
    clampHeights(heightMap);
    rebuildBiomeStates();
}

// Reads in the order serializeNetwork writes. The result of loadExtraData says nothing here: it is
// false whenever tile entity bytes follow.
void LevelChunk::readNetwork(IDataInput& in, bool reordered) {
    if (reordered) {
        loadLegacyTerrain(in);
    } else {
        loadTerrain(in);
    }
    (void)loadExtraData(in);
    (void)loadTileEntities(in);
    // Replaces the received heights with ones computed from the tiles, so the two cannot disagree,
    // and resets the rain heights.
    recalcHeightmap();
}

void LevelChunk::loadLegacyTerrain(IDataInput& in) {
    auto legacyTiles = std::make_unique<std::array<TileID, kChunkTileCount>>();
    in.readBytes(legacyTiles->data(), kChunkTileCount);
    for (int x = 0; x < kChunkWidth; ++x) {
        for (int z = 0; z < kChunkWidth; ++z) {
            for (int y = 0; y < kChunkHeight; ++y) {
                tiles[tileIndex(x, y, z)] = (*legacyTiles)[legacyIndex(x, y, z)];
            }
        }
    }
    auto legacy = std::make_unique<NibbleArray>();
    for (NibbleArray* target : {&data, &skyLight, &blockLight}) {
        // The buffer serves three arrays in turn. Clearing it makes anything a read leaves
        // unfilled 0 instead of a value from the array before.
        legacy->bytes.fill(0);
        in.readBytes(legacy->bytes.data(), kChunkTileCount / 2);
        convertLegacyNibbles(*legacy, *target);
    }
    in.readBytes(heightMap.data(), kChunkColumnCount);
    in.readBytes(columns.data(), kChunkColumnCount * static_cast<int>(sizeof(ChunkColumn)));
    clampHeights(heightMap);
    rebuildBiomeStates();
}

bool LevelChunk::loadTileEntities(IDataInput& source) {
    CheckedDataInput in(source);
    while (in.numBytesLeft() > 0) {
        const std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(in);
        if (tag == nullptr) {
            return false; // the rest of the record cannot be trusted
        }
        std::unique_ptr<TileEntity> tileEntity = TileEntity::loadFromTag(*tag);
        if (tileEntity == nullptr) {
            continue;
        }
        const TilePos& p = tileEntity->pos;
        // The shift rounds down for negative coordinates too: x -1 gives chunk -1, where dividing
        // by 16 would give 0. This test must precede the tile lookup, which indexes with the
        // position.
        if ((p.x >> 4) != position.x || (p.z >> 4) != position.z || p.y < 0 || p.y >= kChunkHeight) {
            continue; // not a tile of this chunk
        }
        // Only the kind its tile makes: anything else would be used as that
        // kind. In its place the tile gets a fresh one of its own kind.
        const ChunkTilePos local(p);
        const Tile* tile = Tile::tiles[tiles[tileIndex(local)]];
        if (tile == nullptr || tile->tileEntityType == 0) {
            continue;
        }
        if (tile->tileEntityType == tileEntity->type) {
            addTileEntity(std::move(tileEntity));
        } else {
            _createTileEntityAt(local, tile->tileEntityType, nullptr);
        }
    }
    // The last compound may have been cut short and read on as zeros.
    return !in.hasRunOut();
}

bool LevelChunk::loadExtraData(IDataInput& in) {
    static constexpr int kPairBytes = 6;
    const bool counted = in.numBytesLeft() >= 4;
    const int32_t count = in.readInt();
    int32_t i = 0;
    // The bytes left bound the loop, so a huge count cannot run on. A count of 3 with 12 bytes
    // left reads two pairs and returns false.
    for (; i < count && in.numBytesLeft() >= kPairBytes; ++i) {
        const int32_t index = in.readInt();
        const uint16_t value = static_cast<uint16_t>(in.readShort());
        // Pairs with a bad index or a zero value are skipped without marking the record as
        // damaged; a repeated index keeps its last value.
        if (index >= 0 && index < kChunkTileCount && value != 0) {
            extraData[index] = value;
        }
    }
    return counted && count >= 0 && i == count && in.numBytesLeft() == 0;
}

bool LevelChunk::loadBiomeStates(IDataInput& in) {
    const bool counted = in.numBytesLeft() >= 1;
    // The cast undoes the signed byte: 200 entries arrive as -56 and become 200 again.
    const int count = static_cast<uint8_t>(in.readByte());
    biomeStates.clear();
    int i = 0;
    for (; i < count && in.numBytesLeft() >= 2; ++i) {
        const uint8_t id = static_cast<uint8_t>(in.readByte());
        biomeStates[id] = static_cast<uint8_t>(in.readByte());
    }
    return counted && i == count && in.numBytesLeft() == 0;
}
