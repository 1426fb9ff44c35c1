/*
 * Writes the chunk's parts as separate byte records and reads stored records back, with the byte
 * layouts the loaders expect. Compound records carry no count: their readers go on until the input
 * ends, so such a record must come last in its stream. deserialize hands each record to its loader
 * and gathers the tags of damaged ones, so one bad record does not stop the rest. Entity bytes are
 * the exception to direct loading: they wait in deferredEntityBytes for a later tick.
 */
#include "world/level/chunk/LevelChunk.h"

#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"
#include "util/CheckedDataInput.h"
#include "util/IDataInput.h"
#include "util/IDataOutput.h"
#include "util/StringByteInput.h"
#include "world/entity/Entity.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkRecords.h"
#include "world/level/tile/entity/TileEntity.h"

// Columns are written as raw memory, so changing the layout of ChunkColumn changes the format that
// loadTerrain reads.
void LevelChunk::serializeTerrain(IDataOutput& out) const {
    out.writeBytes(tiles.data(), kChunkTileCount);
    out.writeBytes(data.bytes.data(), kChunkTileCount / 2);
    out.writeBytes(skyLight.bytes.data(), kChunkTileCount / 2);
    out.writeBytes(blockLight.bytes.data(), kChunkTileCount / 2);
    out.writeBytes(heightMap.data(), kChunkColumnCount);
    out.writeBytes(columns.data(), kChunkColumnCount * static_cast<int32_t>(sizeof(ChunkColumn)));
}

void LevelChunk::serializeNetwork(IDataOutput& out) const {
    serializeTerrain(out);
    serializeExtraData(out);
    // Last, because loadTileEntities takes everything up to the end of the input.
    serializeTileEntities(out);
}

void LevelChunk::serializeTileEntities(IDataOutput& out) const {
    for (const auto& [pos, tileEntity] : tileEntities) {
        CompoundTag tag;
        // A tile entity whose save returns false leaves no bytes, so the reader sees no gap.
        if (tileEntity != nullptr && tileEntity->save(tag)) {
            Tag::writeRootCompound(&tag, out);
        }
    }
}

void LevelChunk::serializeEntities(IDataOutput& out) const {
    // Entities not yet created from their bytes are written back unchanged; otherwise a chunk
    // saved before its entity-loading tick would lose them. Both parts are runs of root compounds,
    // so they can simply be joined.
    out.writeBytes(deferredEntityBytes.data(), static_cast<int32_t>(deferredEntityBytes.size()));
    for (const std::unique_ptr<Entity>& entity : entities) {
        CompoundTag tag;
        if (entity->save(tag)) {
            Tag::writeRootCompound(&tag, out);
        }
    }
}

void LevelChunk::serializeTicks(IDataOutput& out) const {
    CompoundTag tag;
    tickQueue.save(tag);
    Tag::writeRootCompound(&tag, out);
}

void LevelChunk::serializeExtraData(IDataOutput& out) const {
    out.writeInt(static_cast<int32_t>(extraData.size()));
    for (const auto& [index, value] : extraData) {
        out.writeInt(index);
        // The signed cast keeps all 16 bits: 65535 is written as -1, and loadExtraData casts it
        // back to 65535.
        out.writeShort(static_cast<int16_t>(value));
    }
}

void LevelChunk::serializeBiomeStates(IDataOutput& out) const {
    out.writeByte(static_cast<int8_t>(biomeStates.size() & 0xFF));
    for (const auto& [id, snowLevel] : biomeStates) {
        out.writeByte(static_cast<int8_t>(id));
        out.writeByte(static_cast<int8_t>(snowLevel));
    }
}

namespace {

// The bytes of the run of root compounds at the start of the input that
// decode whole (none of them cut short).
int32_t readableCompounds(IDataInput& source) {
    CheckedDataInput in(source);
    const int32_t start = in.numBytesLeft();
    int32_t readable = 0;
    // The run-out test follows the read because a compound cut short can still decode. With 90
    // bytes holding compounds of 40 and 30 and a cut third, readable goes 40, 70 and stays at 70.
    while (in.numBytesLeft() > 0 && Tag::readRootCompound(in) != nullptr && !in.hasRunOut()) {
        readable = start - in.numBytesLeft();
    }
    return readable;
}

} // namespace

// Entries are handled in the order given, so terrain must precede tile entities, which are checked
// against its tiles, and biome states, which loadTerrain rebuilds. A corrupt status does not undo
// what was loaded.
StorageStatus LevelChunk::deserialize(const DBChunkRecords& records) {
    std::string damaged;
    for (const DBChunkRecords::Entry& entry : records.entries) {
        if (entry.tag.size() != 1) {
            continue; // the records of another dimension's chunk at the same x and z
        }
        // Each record gets an input limited to its own range, so a loader that reads to the end
        // stops before the next record.
        StringByteInput in(records.buffer, entry.start, entry.end);
        bool whole = true;
        switch (entry.tag[0]) {
        case DBChunkKey::kTerrain: loadTerrain(in); break;
        case DBChunkKey::kTileEntities: whole = loadTileEntities(in); break;
        case DBChunkKey::kEntities: {
            // Read by a later tick; only what decodes is kept for it.
            const int32_t readable = readableCompounds(in);
            whole = readable == entry.end - entry.start;
            deferredEntityBytes.assign(records.buffer, static_cast<size_t>(entry.start),
                                       static_cast<size_t>(readable));
            break;
        }
        case DBChunkKey::kPendingTicks: whole = deserializeTicks(in); break;
        case DBChunkKey::kExtraData: whole = loadExtraData(in); break;
        case DBChunkKey::kBiomeStates: whole = loadBiomeStates(in); break;
        case DBChunkKey::kVersion:
            // A version record of any other length is reported and leaves the version as it was.
            whole = entry.end - entry.start == 1;
            if (whole) {
                version = static_cast<uint8_t>(in.readByte());
            }
            break;
        default: break;
        }
        if (!whole) {
            damaged += entry.tag;
        }
    }
    return damaged.empty() ? StorageStatus::ok()
                           : StorageStatus::corrupt("records \"" + damaged + "\" damaged");
}

bool LevelChunk::deserializeTicks(IDataInput& source) {
    CheckedDataInput in(source);
    const std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(in);
    if (tag == nullptr) {
        return false;
    }
    // The queue is loaded even if the compound was cut short or bytes follow it; the result then
    // reports the damage.
    tickQueue.load(*tag);
    return !in.hasRunOut() && in.numBytesLeft() == 0;
}

// Each part of the chunk has its own age, so a change can mark just the part it touched.
void LevelChunk::setAllAges(int32_t age) {
    biomeStatesAge = age;
    terrainAge = age;
    tileEntitiesAge = age;
    extraDataAge = age;
    entitiesAge = age;
    tickQueueAge = age;
}
