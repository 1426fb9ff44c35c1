/*
 * Moves the terrain, entities and tile entities of a 16 by 16 chunk world from flat files into the
 * chunk database. loadChunk consults the flag file to choose between _importChunk, which fills the
 * chunk from the region file and the entity maps built at construction, and the parent. The
 * database's written callback later reaches _markImported, which sets the chunk's flag on disk;
 * the last flag raises finishPending, and _finishImport acts on it. The flags themselves live only
 * on disk and are read again when needed, while memory keeps just allImported.
 */
#include "world/level/storage/LegacyChunkStorage.h"

#include "Core/File/File.h"
#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "nbt/Tag.h"
#include "util/Random.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "world/level/BiomeColors.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"
#include "world/level/storage/DBChunkStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/RegionFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Three 4-byte words: the payload length is the third, at offset 8, and the payload starts at
// offset 12.
constexpr int32_t kEntitiesHeaderBytes = 12;

bool insideOldWorld(const ChunkPos& pos) {
    return pos.x >= 0 && pos.x < LegacyChunkStorage::kSide && pos.z >= 0 && pos.z < LegacyChunkStorage::kSide;
}

// Rows run along x, so chunk (3, 2) has index 2 * 16 + 3 = 35. The position must have passed
// insideOldWorld, or the index names another chunk's flag or lies past the array.
size_t flagIndex(const ChunkPos& pos) {
    return static_cast<size_t>(pos.z * LegacyChunkStorage::kSide + pos.x);
}

// A file that cannot be opened gives an empty string, the same as an empty file, so callers treat
// both as holding nothing.
std::string readWholeFile(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return bytes;
    }
    // A negative size would become a huge size_t, so it is clamped to 0 before the cast.
    bytes.resize(static_cast<size_t>(std::max(File::getFileSize(file), 0)));
    // The second resize cuts the string to the bytes really read, so a short read leaves no zero
    // bytes at the end.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

void appendRootCompound(std::string& target, const CompoundTag& tag) {
    StringByteOutput out(target);
    Tag::writeRootCompound(&tag, out);
}

} // namespace

// The base is initialised before the members, so it takes the pointer through get() and release()
// then ends the parameter's ownership; from there on the base alone owns the database.
// importedPath is built from folder, which therefore has to stay declared before it in the class.
LegacyChunkStorage::LegacyChunkStorage(std::unique_ptr<DBChunkStorage> parent, LevelStorage& storage,
                                       int32_t storageVersion)
    : ChunkSource(std::unique_ptr<ChunkSource>(parent.get())), database(parent.release()), storage(&storage),
      storageVersion(storageVersion), folder(storage.getFullPath()),
      importedPath(folder + "/importedchunks.dat") {
    _readEntitiesFile();
    const Flags flags = _readFlags();
    // Read without importMutex, since the callback that marks chunks from another thread is
    // registered only further down.
    if (std::all_of(flags.begin(), flags.end(), [](uint8_t flag) { return flag != 0; })) {
        // A session ended between the last mark and the end of the import.
        allImported = true;
        finishPending = true;
    }
    database->setWrittenCallback([this](const std::vector<ChunkPos>& positions) {
        for (const ChunkPos& pos : positions) {
            _markImported(pos);
        }
    });
}

// The wait comes first so that writes still under way can mark their chunks and a complete import
// can end. The callback captures this, and the base destroys the database only after this class's
// members are gone, so it is cleared here.
LegacyChunkStorage::~LegacyChunkStorage() {
    waitDiscardFinished();
    database->setWrittenCallback({});
}

void LegacyChunkStorage::_readEntitiesFile() {
    _splitEntitiesFile(readWholeFile(folder + "/entities.dat"), pendingEntities, pendingTileEntities);
}

void LegacyChunkStorage::_splitEntitiesFile(const std::string& bytes, RecordsByChunk& entities,
                                            RecordsByChunk& tileEntities) {
    if (bytes.size() < static_cast<size_t>(kEntitiesHeaderBytes)) {
        return;
    }
    StringByteInput header(bytes, 8, kEntitiesHeaderBytes);
    const int32_t length = header.readInt();
    // The subtraction cannot wrap, because fewer than 12 bytes have already returned. A file of
    // 100 bytes accepts lengths from 1 to 88.
    if (length <= 0 || static_cast<size_t>(length) > bytes.size() - kEntitiesHeaderBytes) {
        return;
    }
    StringByteInput in(bytes, kEntitiesHeaderBytes, kEntitiesHeaderBytes + length);
    const std::unique_ptr<CompoundTag> root = Tag::readRootCompound(in);
    if (root == nullptr) {
        return;
    }
    const ListTag& entityList = root->getList("Entities");
    for (int32_t i = 0; i < entityList.size(); ++i) {
        const Tag* element = entityList.get(i);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entity = static_cast<const CompoundTag&>(*element);
        const ListTag& pos = entity.getList("Pos");
        // Floor before the shift keeps negative positions in the right chunk: -0.5 floors to -1
        // and shifts to chunk -1, where truncation would give chunk 0. A position of 37.9 becomes
        // 37 and then chunk 2.
        const ChunkPos chunk(Mth::floorToInt(pos.getFloat(0)) >> 4, Mth::floorToInt(pos.getFloat(2)) >> 4);
        appendRootCompound(entities[chunk], entity);
    }
    const ListTag& tileEntityList = root->getList("TileEntities");
    for (int32_t i = 0; i < tileEntityList.size(); ++i) {
        const Tag* element = tileEntityList.get(i);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& tileEntity = static_cast<const CompoundTag&>(*element);
        // Tile entities hold whole block coordinates, so the shift alone is enough: x = 40 lies in
        // chunk 2.
        const ChunkPos chunk(tileEntity.getInt("x") >> 4, tileEntity.getInt("z") >> 4);
        appendRootCompound(tileEntities[chunk], tileEntity);
    }
}

void LegacyChunkStorage::loadChunk(LevelChunk& chunk) {
    const ChunkPos pos = chunk.position;
    bool import = false;
    if (insideOldWorld(pos)) {
        // A write of this chunk on its way may be the one that marks it.
        database->waitForPendingWrite(pos);
        // Taken only after the wait, because _markImported needs this mutex on the thread that
        // wrote the chunk; waiting with it held could block the very mark that is awaited. It is
        // released before _importChunk takes regionMutex. Once allImported is set, the flag file
        // is no longer read here.
        std::lock_guard lock(importMutex);
        import = !allImported && _readFlags()[flagIndex(pos)] == 0;
    }
    if (!import || !_importChunk(chunk)) {
        ChunkSource::loadChunk(chunk);
    }
}

bool LegacyChunkStorage::_importChunk(LevelChunk& chunk) {
    const ChunkPos pos = chunk.position;
    std::string entities;
    std::string tileEntities;
    {
        std::lock_guard lock(regionMutex);
        // Opened by the first chunk that needs it. A failed open resets the pointer, so the next
        // import tries again instead of using a region that is not open.
        if (region == nullptr) {
            region = std::make_unique<RegionFile>(folder);
            if (!region->open()) {
                region.reset();
                return false;
            }
        }
        const std::optional<std::string> payload = region->readChunk(pos.x, pos.z);
        // Returning here leaves the chunk untouched and its entity records in the maps, and
        // loadChunk turns to the parent.
        if (!payload.has_value()) {
            return false;
        }

        // Each block whole or not at all; the first that is short ends the copy.
        struct Block {
            void* target;
            size_t size;
        };
        std::vector<Block> blocks = {{chunk.tiles.data(), chunk.tiles.size()},
                                     {chunk.data.bytes.data(), chunk.data.bytes.size()}};
        // Version 1 payloads are read as tiles and data only; later versions go on with sky light
        // and then block light. The order of the blocks is the order of the bytes in the payload.
        if (storageVersion > 1) {
            blocks.push_back({chunk.skyLight.bytes.data(), chunk.skyLight.bytes.size()});
            blocks.push_back({chunk.blockLight.bytes.data(), chunk.blockLight.bytes.size()});
        }
        size_t offset = 0;
        for (const Block& block : blocks) {
            // offset grows only by blocks that fitted, so it stays within the payload and this
            // subtraction cannot wrap.
            if (payload->size() - offset < block.size) {
                break;
            }
            std::memcpy(block.target, payload->data() + offset, block.size);
            offset += block.size;
        }

        // find is used instead of operator[] so that a chunk without records adds no empty entry.
        // The string is moved out under the lock and used after it is released.
        if (const auto it = pendingEntities.find(pos); it != pendingEntities.end()) {
            entities = std::move(it->second);
            pendingEntities.erase(it);
        }
        if (const auto it = pendingTileEntities.find(pos); it != pendingTileEntities.end()) {
            tileEntities = std::move(it->second);
            pendingTileEntities.erase(it);
        }
    }

    // The old files hold no heights.
    chunk.recalcHeightmap();

    const TilePos& o = chunk.min;
    // The seed depends only on the chunk's corner, so a repeated import draws the same numbers.
    // The arithmetic is unsigned because it may wrap, also for negative corners. A corner of (16,
    // 0, 0) gives 16 * 8976890 = 143630240.
    Random random(static_cast<uint32_t>(o.x) * 8976890u + static_cast<uint32_t>(o.y) * 981131u +
                  static_cast<uint32_t>(o.z));
    const OctaveSimplexNoise& noise = BiomeColors::grassNoise();
    // One foliage colour, taken at the chunk's corner, serves all its columns; the variation comes
    // from the noise and the random draw below.
    const int32_t foliage = Biome::plains->getFoliageColor(o);
    for (int x = 0; x < kChunkWidth; ++x) {
        for (int z = 0; z < kChunkWidth; ++z) {
            chunk.setBiome(*Biome::plains, x, z);
            // Sampled at world coordinates, not chunk ones, so the noise runs on across chunk
            // borders. Each column also takes one random number, so changing the order of the
            // loops would change the colours.
            const float v = noise.getValue(static_cast<float>(o.x + x), static_cast<float>(o.y),
                                           static_cast<float>(o.z + z));
            const int32_t rgb =
                BiomeColors::shiftChannels(foliage, BiomeColors::tintShift(v, random._genRandInt32()));
            ChunkColumn& column = chunk.columns[LevelChunk::columnIndex(x, z)];
            // The casts keep the low 8 bits: 0x7FB238 splits into red 0x7F, green 0xB2 and blue
            // 0x38.
            column.red = static_cast<uint8_t>(rgb >> 16);
            column.green = static_cast<uint8_t>(rgb >> 8);
            column.blue = static_cast<uint8_t>(rgb);
        }
    }

    // Entities stay as bytes on the chunk, while tile entities are decoded right away.
    chunk.deferredEntityBytes = std::move(entities);
    if (!tileEntities.empty()) {
        StringByteInput in(tileEntities);
        chunk.loadTileEntities(in);
    }
    // Makes the chunk due for saving; without a write the callback would not mark it and the
    // import could not complete. The state changes after the contents are in place.
    chunk.setAllAges(LevelChunk::kAgeSaveNow);
    chunk.tryChangeState(ChunkState::Loading, ChunkState::PostProcessed);
    return true;
}

void LegacyChunkStorage::_markImported(const ChunkPos& pos) {
    // The database also reports chunks outside the old world, which have no flag. Without this
    // test, chunk (16, 0) would get index 16 and mark chunk (0, 1).
    if (!insideOldWorld(pos)) {
        return;
    }
    std::lock_guard lock(importMutex);
    if (allImported) {
        return;
    }
    Flags flags = _readFlags();
    uint8_t& flag = flags[flagIndex(pos)];
    // Later saves of a chunk that is already marked end here, without another write of the flag
    // file.
    if (flag != 0) {
        return;
    }
    flag = 1;
    // Written even for the last chunk: until the import ends, a restart must
    // find every stored chunk marked, or it would import it again over what
    // was played since.
    _writeFlags(flags);
    if (std::any_of(flags.begin(), flags.end(), [](uint8_t f) { return f == 0; })) {
        return;
    }
    allImported = true;
    {
        // importMutex is still held, which keeps the lock order that the class prescribes. No
        // further chunk will be imported, so the region file can be let go.
        std::lock_guard regionLock(regionMutex);
        region.reset();
    }
    finishPending = true;
}

void LegacyChunkStorage::waitDiscardFinished() {
    ChunkSource::waitDiscardFinished();
    _finishImport();
}

void LegacyChunkStorage::_finishImport() {
    // Every write is done (waitDiscardFinished ran first); a storage whose
    // writes failed keeps the old files, and the next opening finishes.
    if (!finishPending.load() || storage->isCorrupted()) {
        return;
    }
    // The old files go only once the settings say that they are imported:
    // a world whose settings could not be saved imports again next time.
    LevelData data;
    if (!storage->loadLevelData(data)) {
        return;
    }
    // Only the version is replaced in the settings just read from the storage.
    data.storageVersion = kImportedStorageVersion;
    if (!storage->saveLevelData(data)) {
        return;
    }
    // Cleared only after the save was accepted. Each earlier return leaves it set, so the next
    // waitDiscardFinished tries again.
    finishPending = false;
    File::removePath(importedPath);
    File::removePath(folder + "/entities.dat");
    File::removePath(folder + "/chunks.dat");
    database->compact();
}

bool LegacyChunkStorage::isAllImported() const {
    std::lock_guard lock(importMutex);
    return allImported;
}

// Bytes that a short file lacks stay 0 and count as not imported, and bytes past 256 are ignored.
// With a 100-byte file, chunk (4, 6), index 100, is the first one unmarked by the cut.
LegacyChunkStorage::Flags LegacyChunkStorage::_readFlags() const {
    Flags flags{};
    const std::string bytes = readWholeFile(importedPath);
    std::copy_n(bytes.begin(), std::min(bytes.size(), flags.size()), flags.begin());
    return flags;
}

void LegacyChunkStorage::_writeFlags(const Flags& flags) const {
    // Through a new file and a rename, so that a crash leaves the old flags
    // or the new ones, never a cut file that would import chunks again.
    const std::string temporary = importedPath + "_new";
    // Opening with "wb" empties any temporary file that an interrupted write left behind.
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    // The order matters: fflush hands the buffered bytes to the system, fsync brings them to the
    // device, and only then may the rename put the file in place.
    const bool written = std::fwrite(flags.data(), 1, flags.size(), file) == flags.size() &&
                         std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    std::fclose(file);
    // On failure the temporary file goes and the previous flag file stays in force.
    if (!written || std::rename(temporary.c_str(), importedPath.c_str()) != 0) {
        File::removePath(temporary);
    }
}
