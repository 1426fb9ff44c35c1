// Writes N synthetic chunks (stone, dirt, grass, air, ores, a few chests and
// furnaces) into a world through the database chunk storage, closes the
// world, opens it again and reads every chunk back through the chain's
// loading jobs. The same records go through a bare leveldb database with the
// same options (zlib blocks) in the same run, and through zlib alone; the
// ratio of the storage's time to the bare database's is what the storage
// adds, to be kept at 1.3 or below both ways.
//
//   build/dev/bench/bench_chunk_storage --world /tmp/bench-world --chunks 1024
//
// The world folder is kept; the bare database is made and removed next to it.

#include "support/ChunkNeighborhood.h"
#include "support/TestAppPlatform.h"
#include "support/TestLevel.h"

#include "Core/Memory/PoolAllocator.h"
#include "Core/Threading/WorkerPool.h"
#include "world/level/Level.h"
#include "world/level/chunk/EmptyChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/MainChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkStorage.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/PosixEnv.h"
#include "world/level/storage/ZlibCompressor.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include "util/StringByteOutput.h"

#include <leveldb/cache.h>
#include <leveldb/db.h>
#include <leveldb/filter_policy.h>
#include <leveldb/iterator.h>
#include <leveldb/write_batch.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A device with memory to spare: the database's largest buffers.
constexpr int64_t kAvailableMemory = int64_t(1) << 30;
class BenchPlatform : public TestAppPlatform {
public:
    int64_t getAvailableMemory() const override { return kAvailableMemory; }
};

constexpr int kTemplates = 64;      // distinct chunks, repeating far beyond zlib's window
constexpr int kLoadWindow = 256;    // chunks asked for at once while reading
constexpr int kDiscardBurst = 64;   // chunks released between the batch hints
constexpr size_t kBatchChunks = 21; // what a discard job writes at once

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

ChunkPos positionOf(int i, int side) {
    return ChunkPos(i % side - side / 2, i / side - side / 2);
}

// Rolling ground with ores, sky light above it, biomes and grass colours,
// and two or three tile entities on the surface.
void fillChunk(LevelChunk& chunk, uint32_t seed) {
    std::mt19937 random(seed);
    const int base = 56 + static_cast<int>(random() % 16);
    const TileID chest = Tile::chest->id;
    const TileID furnace = Tile::furnace->id;
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            const int height = base + static_cast<int>(random() % 4);
            for (int y = 0; y < 128; ++y) {
                const int index = LevelChunk::tileIndex(x, y, z);
                TileID tile = 0;
                if (y == 0) {
                    tile = 7; // bedrock
                } else if (y < height - 4) {
                    tile = random() % 40 == 0 ? 16 : 1;
                } else if (y < height) {
                    tile = 3;
                } else if (y == height) {
                    tile = 2;
                }
                chunk.tiles[index] = tile;
                chunk.skyLight.set(index, tile == 0 ? 15 : 0);
            }
            chunk.heightMap[LevelChunk::columnIndex(x, z)] = static_cast<uint8_t>(height + 1);
            chunk.columns[LevelChunk::columnIndex(x, z)] = {1, 0x47,
                                                            static_cast<uint8_t>(0xB0 + random() % 16), 0x33};
        }
    }
    const int containers = 2 + static_cast<int>(random() % 2);
    for (int i = 0; i < containers; ++i) {
        const ChunkTilePos pos(static_cast<uint8_t>(random() % 16), static_cast<uint8_t>(base + 5),
                               static_cast<uint8_t>(random() % 16));
        chunk.setTileAndData(pos, FullTile(i % 2 == 0 ? chest : furnace), nullptr);
    }
}

struct Options {
    std::string world;
    int chunks = 1024;
    int workers = 2; // the main thread's worker and one streaming worker
    int runs = 5;    // the medians are printed
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--world") {
            options.world = argv[i + 1];
        } else if (flag == "--chunks") {
            options.chunks = std::atoi(argv[i + 1]);
        } else if (flag == "--workers") {
            options.workers = std::atoi(argv[i + 1]);
        } else if (flag == "--runs") {
            options.runs = std::atoi(argv[i + 1]);
        } else {
            return false;
        }
    }
    return !options.world.empty() && options.chunks > 0 && options.workers >= 2 && options.runs > 0;
}

uint64_t folderBytes(const std::string& path) {
    uint64_t total = 0;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
        if (entry.is_regular_file(error)) {
            total += entry.file_size(error);
        }
    }
    return total;
}

// The records of every chunk as the storage writes them: "v", terrain and
// tile entities.
struct Records {
    std::string terrain;
    std::string tileEntities;
};

// The bare database: the storage's options, its keys and batches, its prefix
// reads, and nothing else.
struct Floor {
    double writeSeconds = 0;
    double readSeconds = 0;
    double compressionRatio = 0;
};

Floor runFloor(const std::string& path, const std::vector<Records>& templates, int chunks, int side) {
    const DBStorage::MemoryBudget budget = DBStorage::chooseMemoryBudget(kAvailableMemory);
    leveldb::ZlibCompressor compressor(-1);
    std::unique_ptr<leveldb::Cache> cache(leveldb::NewLRUCache(budget.blockCacheSize));
    std::unique_ptr<const leveldb::FilterPolicy> filter(leveldb::NewBloomFilterPolicy(10));
    leveldb::Options options;
    options.create_if_missing = true;
    options.env = &PosixEnv::getDefault();
    options.write_buffer_size = budget.writeBufferSize;
    options.max_open_files = 1000;
    options.block_cache = cache.get();
    options.block_size = 163840;
    options.block_restart_interval = 16;
    options.filter_policy = filter.get();
    options.blockCompressors[0] = &compressor;
    leveldb::ReadOptions readOptions;
    readOptions.verify_checksums = false;

    Floor floor;
    fs::remove_all(path);
    const Clock::time_point writeStart = Clock::now();
    leveldb::DB* db = nullptr;
    if (!leveldb::DB::Open(options, path, &db).ok()) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        std::exit(1);
    }
    leveldb::WriteBatch batch;
    for (int i = 0; i < chunks; ++i) {
        const Records& records = templates[static_cast<size_t>(i % kTemplates)];
        DBChunkKey key(positionOf(i, side), 0);
        batch.Put(leveldb::Slice(key.key(DBChunkKey::kVersion).data(), 9), "\x02");
        batch.Put(leveldb::Slice(key.key(DBChunkKey::kTerrain).data(), 9), records.terrain);
        batch.Put(leveldb::Slice(key.key(DBChunkKey::kTileEntities).data(), 9), records.tileEntities);
        if ((i + 1) % kBatchChunks == 0 || i + 1 == chunks) {
            db->Write({}, &batch);
            batch.Clear();
        }
    }
    delete db; // waits for its compactions, as closing the world does
    floor.writeSeconds = secondsSince(writeStart);
    floor.compressionRatio = compressor.bytesOut.load() > 0
                                 ? double(compressor.bytesIn.load()) / double(compressor.bytesOut.load())
                                 : 0;

    const Clock::time_point readStart = Clock::now();
    if (!leveldb::DB::Open(options, path, &db).ok()) {
        std::fprintf(stderr, "cannot reopen %s\n", path.c_str());
        std::exit(1);
    }
    std::string buffer;
    size_t bytes = 0;
    for (int i = 0; i < chunks; ++i) {
        DBChunkKey key(positionOf(i, side), 0);
        const leveldb::Slice prefix(key.prefix().data(), key.prefix().size());
        buffer.clear();
        std::unique_ptr<leveldb::Iterator> it(db->NewIterator(readOptions));
        for (it->Seek(prefix); it->Valid() && it->key().starts_with(prefix); it->Next()) {
            buffer.append(it->value().data(), it->value().size());
        }
        bytes += buffer.size();
    }
    delete db;
    floor.readSeconds = secondsSince(readStart);
    if (bytes == 0) {
        std::fprintf(stderr, "the bare database read nothing\n");
    }
    fs::remove_all(path);
    return floor;
}

// zlib alone over the same terrain records, one deflate and inflate each.
std::pair<double, double> runZlib(const std::vector<Records>& templates, int chunks) {
    const leveldb::ZlibCompressor compressor(-1);
    std::string compressed;
    std::string inflated;
    double deflateSeconds = 0;
    double inflateSeconds = 0;
    for (int i = 0; i < chunks; ++i) {
        const std::string& terrain = templates[static_cast<size_t>(i % kTemplates)].terrain;
        Clock::time_point start = Clock::now();
        compressed.clear();
        compressor.compressInto(terrain.data(), terrain.size(), compressed);
        deflateSeconds += secondsSince(start);
        start = Clock::now();
        inflated.clear();
        compressor.decompressInto(compressed.data(), compressed.size(), inflated);
        inflateSeconds += secondsSince(start);
    }
    return {deflateSeconds, inflateSeconds};
}

int64_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

// The templates of the written chunks, made once: their making is not the
// storage's cost.
struct Templates {
    std::vector<std::unique_ptr<LevelChunk>> chunks;
    std::vector<Records> records;
};

// Each chunk copied from its template, finished and dirty, and handed to the
// storage as the cache hands discarded chunks, in bursts; from opening the
// world to closing it.
double writeThroughStorage(const std::string& world, Level& level, Dimension& dimension,
                           const Templates& templates, int count, int side) {
    fs::remove_all(world + "/db");
    const Clock::time_point start = Clock::now();
    auto storage = std::make_unique<DBStorage>("bench", world);
    if (storage->getState().state != LevelStorageState::Ok) {
        std::fprintf(stderr, "cannot open the world: %s\n", storage->getState().message.c_str());
        std::exit(1);
    }
    {
        DBChunkStorage chunks(std::make_unique<EmptyChunkSource>(&level, &dimension), *storage);
        chunks.hintDiscardBatchBegin();
        for (int i = 0; i < count; ++i) {
            const LevelChunk& from = *templates.chunks[static_cast<size_t>(i % kTemplates)];
            auto chunk = std::make_unique<LevelChunk>(level, dimension, positionOf(i, side));
            chunk->tiles = from.tiles;
            chunk->data = from.data;
            chunk->skyLight = from.skyLight;
            chunk->blockLight = from.blockLight;
            chunk->heightMap = from.heightMap;
            chunk->columns = from.columns;
            for (const auto& [pos, tileEntity] : from.tileEntities) {
                chunk->addTileEntity(TileEntity::create(
                    tileEntity->type, TilePos(chunk->min.x + pos.x, pos.y, chunk->min.z + pos.z)));
            }
            chunk->setAllAges(0);
            chunk->tryChangeState(ChunkState::Unloaded, ChunkState::PostProcessed);
            chunks.acquireDiscarded(chunk);
            if ((i + 1) % kDiscardBurst == 0) {
                chunks.hintDiscardBatchEnd();
                chunks.hintDiscardBatchBegin();
            }
        }
        chunks.hintDiscardBatchEnd();
        chunks.waitDiscardFinished();
        if (storage->isCorrupted()) {
            std::fprintf(stderr, "a write failed: %s\n", storage->getState().message.c_str());
            std::exit(1);
        }
    }
    storage.reset();
    return secondsSince(start);
}

// Every chunk asked for through the cache and loaded by the streaming
// workers, in windows; from opening the world to closing it. Also gives the
// heap a loaded chunk takes: its block, tile entities and the cache's entry,
// measured in the last window, once the database's block cache has stopped
// growing.
double readThroughStorage(const std::string& world, Level& level, Dimension& dimension, int count, int side,
                          double& bytesPerLoadedChunk) {
    const Clock::time_point start = Clock::now();
    auto storage = std::make_unique<DBStorage>("bench", world);
    {
        MainChunkSource cache(std::make_unique<DBChunkStorage>(
            std::make_unique<EmptyChunkSource>(&level, &dimension), *storage));
        for (int first = 0; first < count; first += kLoadWindow) {
            const int last = std::min(count, first + kLoadWindow);
            LevelChunk::getPool().purge();
            const int64_t heapBefore = heapInUse();
            std::vector<LevelChunk*> loaded;
            for (int i = first; i < last; ++i) {
                loaded.push_back(cache.getOrLoadChunk(positionOf(i, side), LoadMode::Deferred));
            }
            for (size_t done = 0; done < loaded.size();) {
                WorkerPool::instance()->processMainThread();
                const LevelChunk* chunk = loaded[done];
                if (chunk->getState() == ChunkState::PostProcessed &&
                    cache.getStoredChunks().at(chunk->position).refCount == 1) {
                    ++done;
                } else {
                    std::this_thread::yield();
                }
            }
            bytesPerLoadedChunk = double(heapInUse() - heapBefore) / double(loaded.size());
            cache.hintDiscardBatchBegin();
            for (LevelChunk* chunk : loaded) {
                cache.releaseChunk(*chunk);
            }
            cache.hintDiscardBatchEnd();
        }
    }
    storage.reset();
    return secondsSince(start);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s --world DIR --chunks N [--workers K (2 or more)] [--runs R]\n",
                     argv[0]);
        return 2;
    }
    // The tile registry's set-up has a platform of its own while it runs:
    // this one comes after, and stays the process-wide one.
    ChunkNeighborhood::registerAll();
    const BenchPlatform platform;
    WorkerPool::init(options.workers);
    const int side = static_cast<int>(std::ceil(std::sqrt(double(options.chunks))));
    const std::string world = fs::absolute(options.world).string();
    fs::create_directories(world);

    TestLevel level;
    TestDimension dimension(level, 0);
    Templates templates;
    for (int t = 0; t < kTemplates; ++t) {
        auto chunk = std::make_unique<LevelChunk>(level, dimension, ChunkPos(0, 0));
        fillChunk(*chunk, static_cast<uint32_t>(t + 1));
        Records r;
        StringByteOutput terrain(r.terrain);
        chunk->serializeTerrain(terrain);
        StringByteOutput tileEntities(r.tileEntities);
        chunk->serializeTileEntities(tileEntities);
        templates.records.push_back(std::move(r));
        templates.chunks.push_back(std::move(chunk));
    }

    // The storage and the bare database take turns, so that both see the
    // same machine.
    std::vector<double> storageWrites, storageReads, floorWrites, floorReads, deflates, inflates;
    double bytesPerLoadedChunk = 0;
    double compressionRatio = 0;
    uint64_t diskBytes = 0;
    for (int run = 0; run < options.runs; ++run) {
        storageWrites.push_back(
            writeThroughStorage(world, level, dimension, templates, options.chunks, side));
        diskBytes = folderBytes(world + "/db");
        storageReads.push_back(
            readThroughStorage(world, level, dimension, options.chunks, side, bytesPerLoadedChunk));
        const Floor floor = runFloor(world + "/bench-floor-db", templates.records, options.chunks, side);
        floorWrites.push_back(floor.writeSeconds);
        floorReads.push_back(floor.readSeconds);
        compressionRatio = floor.compressionRatio;
        const auto [deflateSeconds, inflateSeconds] = runZlib(templates.records, options.chunks);
        deflates.push_back(deflateSeconds);
        inflates.push_back(inflateSeconds);
    }
    WorkerPool::shutdown();

    const double n = options.chunks;
    const double storageWrite = median(storageWrites);
    const double storageRead = median(storageReads);
    const double floorWrite = median(floorWrites);
    const double floorRead = median(floorReads);
    constexpr double kArrays =
        32768 + 3 * 16384 + 256 + 1024 + 256 * 2; // tiles, nibbles, heights, columns, rain
    std::printf("chunks                     %d (%d x %d around 0, 0), %d workers, median of %d runs\n",
                options.chunks, side, side, options.workers, options.runs);
    std::printf("write   storage            %9.0f chunks/s  (%.3f s, open to close)\n", n / storageWrite,
                storageWrite);
    std::printf("        bare leveldb       %9.0f chunks/s  (%.3f s)\n", n / floorWrite, floorWrite);
    std::printf("        zlib deflate alone %9.0f chunks/s  (terrain only)\n", n / median(deflates));
    std::printf("        storage / leveldb  %9.2f           (target 1.30 or less)\n",
                storageWrite / floorWrite);
    std::printf("read    storage            %9.0f chunks/s  (%.3f s, open to close)\n", n / storageRead,
                storageRead);
    std::printf("        bare leveldb       %9.0f chunks/s  (%.3f s)\n", n / floorRead, floorRead);
    std::printf("        zlib inflate alone %9.0f chunks/s  (terrain only)\n", n / median(inflates));
    std::printf("        storage / leveldb  %9.2f           (target 1.30 or less)\n",
                storageRead / floorRead);
    std::printf("disk    %.1f MiB in %s/db, %.0f bytes a chunk (the log included)\n",
                double(diskBytes) / (1 << 20), world.c_str(), double(diskBytes) / n);
    std::printf("        block compression  %.2f : 1\n", compressionRatio);
    std::printf("memory  a loaded chunk     %.0f bytes on the heap (sizeof(LevelChunk) %zu, arrays %.0f)\n",
                bytesPerLoadedChunk, sizeof(LevelChunk), kArrays);
    return 0;
}
