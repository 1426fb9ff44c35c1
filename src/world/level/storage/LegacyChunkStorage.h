#pragma once

#include "world/level/ChunkPos.h"
#include "world/level/chunk/ChunkSource.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class DBChunkStorage;
class LevelChunk;
class LevelStorage;
class RegionFile;

// Imports a world of an old storage version (3 or less) into the world
// database, chunk by chunk, as the chunks are first asked for. The old world
// is the 16 x 16 chunks from (0, 0): its terrain lies in "chunks.dat" (see
// RegionFile), its entities and tile entities in "entities.dat", and
// "importedchunks.dat" holds one byte per chunk (z * 16 + x), set once the
// chunk is stored in the database.
//
// An imported chunk is finished at once and dirty, so the save paths of the
// database storage beneath write it; it counts as imported only when that
// write succeeded. When all 256 are, the next waitDiscardFinished (the
// level's suspend, a dimension change, the chain's end) finishes the import:
// unless the storage is corrupted, the world's storage version becomes 4 and
// the level data is saved, the three old files are deleted and the
// database is compacted. The old terrain and entity files are never changed
// before that ("chunks.dat" is created empty when missing).
//
// Threads: loadChunk on streaming workers; the marks on the IO worker that
// wrote the chunk; waitDiscardFinished and the destructor on the main
// thread. regionMutex guards the region file and the two entity maps,
// importMutex the flags file and allImported; importMutex is always taken
// first.
class LegacyChunkStorage : public ChunkSource {
public:
    static constexpr int32_t kLastLegacyStorageVersion = 3;
    static constexpr int32_t kImportedStorageVersion = 4;
    // The old world's side in chunks.
    static constexpr int32_t kSide = 16;

    // Reads "entities.dat" at once. `storage` is the world's and outlives
    // this source.
    LegacyChunkStorage(std::unique_ptr<DBChunkStorage> parent, LevelStorage& storage, int32_t storageVersion);
    ~LegacyChunkStorage() override;

    // Imports the chunk when it lies in the old world and is not imported
    // yet, and "chunks.dat" holds it; else the parent loads it.
    void loadChunk(LevelChunk& chunk) override;
    // The parent's, then the end of a complete import.
    void waitDiscardFinished() override;

    bool isAllImported() const;

    // Records a chunk of the old world as stored (any thread).
    void _markImported(const ChunkPos& pos);
    // Fills a Loading chunk from "chunks.dat"; false when the file has none.
    bool _importChunk(LevelChunk& chunk);
    // Runs the end of the import when all chunks are marked (main thread).
    void _finishImport();

    // Records by chunk: root compounds, concatenated.
    using RecordsByChunk = std::unordered_map<ChunkPos, std::string>;
    // Splits the bytes of an "entities.dat" (two unused words, the payload
    // length, a root compound holding the lists "Entities" and
    // "TileEntities") by chunk: an entity goes to the chunk of its "Pos", a
    // tile entity to that of its "x" and "z". A header that is short or
    // claims more bytes than follow, or a payload that does not decode,
    // gives nothing; list elements that are not compounds are skipped.
    static void _splitEntitiesFile(const std::string& bytes, RecordsByChunk& entities,
                                   RecordsByChunk& tileEntities);

    // Not owned; the parent (the database storage) and the world's storage.
    DBChunkStorage* database;
    LevelStorage* storage;
    const int32_t storageVersion;
    const std::string folder;
    const std::string importedPath;

private:
    using Flags = std::array<uint8_t, kSide * kSide>;

    void _readEntitiesFile();
    // The flags on disk; all 0 when the file is missing.
    Flags _readFlags() const;
    void _writeFlags(const Flags& flags) const;

    mutable std::mutex importMutex;
    bool allImported = false; // guarded by importMutex
    // Every chunk is marked and the end of the import has not run yet.
    std::atomic<bool> finishPending{false};

    mutable std::mutex regionMutex;
    std::unique_ptr<RegionFile> region; // guarded by regionMutex; opened on first use
    // "entities.dat" by chunk: each element as a root compound, concatenated,
    // the form of the database's entity and tile-entity records. Guarded by
    // regionMutex; an entry leaves with the chunk that takes it.
    RecordsByChunk pendingEntities;
    RecordsByChunk pendingTileEntities;
};
