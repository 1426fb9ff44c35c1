// Grows a world through the database chunk storage, in stages, to each of a
// list of sizes (2000, 8000 and 32000 chunks by default), and at each size
// reports what a chunk costs:
// - write: the stage's chunks handed to the storage as the cache hands
//   discarded chunks, in bursts, from opening the world to closing it, per
//   chunk;
// - read: a sample of the world's chunks (spread over all of it) asked for
//   through the cache and loaded by the streaming workers, per chunk, from
//   the first request to the last load (the opening is timed apart);
// - write amplification: the bytes the database compressed during the stage
//   (its memory-table flushes and compactions, the ones that the next
//   opening runs included) per byte of the records written;
// - one zlib deflate (default level) and one zlib inflate of a chunk's
//   terrain record, timed in the same run, which the write and read costs
//   are held against (targets at 8000 chunks: 2x each), with libdeflate's
//   cost of the same for comparison;
// - the open's check of the tables: every table file of the world read and
//   its footer, index block and data blocks held against their checksums,
//   as the opening does (part of its time), timed apart.
//
//   build/bench/bench/bench_chunk_storage --world /tmp/bench-world
//       [--sizes 2000,8000,32000] [--runs 5] [--workers 2] [--sample 2000]
//       [--terrain synthetic|generated]
//
// The chunks are copies of a set of template chunks placed in a square
// around 0, 0 that grows row by row. --terrain chooses the templates:
// "synthetic" (stone, dirt, grass, air, ores, a few chests and furnaces) or
// "generated" (the default: the overworld generator's chunks of an 8 by 8
// square at the origin, decorated and lit, with their tile entities).
//
// The world folder is kept after the last run.

#include "support/ChunkNeighborhood.h"
#include "support/GeneratedWorld.h"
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
#include "world/level/storage/DamagedTable.h"
#include "world/level/storage/PosixEnv.h"
#include "world/level/storage/ZlibCompressor.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include "util/StringByteOutput.h"

#include <leveldb/env.h>
#include <zlib.h>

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

constexpr int kTemplates = 64;    // distinct chunks, repeating far beyond zlib's window
constexpr int kLoadWindow = 256;  // chunks asked for at once while reading
constexpr int kDiscardBurst = 64; // chunks released between the batch hints
constexpr int kCodecPasses = 4;   // deflates and inflates of each template per stage

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The i-th chunk of a world that grows row by row inside a square of the
// given side around 0, 0.
ChunkPos positionOf(int i, int side) {
    return ChunkPos(i % side - side / 2, i / side - side / 2);
}

// Rolling ground with ores, sky light above it, biomes and grass colours,
// and two or three tile entities on the surface.
void fillSynthetic(LevelChunk& chunk, uint32_t seed) {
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
    std::vector<int> sizes{2000, 8000, 32000};
    int workers = 2; // the main thread's worker and one streaming worker
    int runs = 5;    // the medians are printed
    int sample = 2000;
    std::string terrain = "generated";
};

bool parseSizes(const std::string& text, std::vector<int>& sizes) {
    sizes.clear();
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const int size = std::atoi(text.substr(start, comma - start).c_str());
        if (size <= 0 || (!sizes.empty() && size <= sizes.back())) {
            return false;
        }
        sizes.push_back(size);
        start = comma + 1;
    }
    return !sizes.empty();
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--world") {
            options.world = value;
        } else if (flag == "--sizes") {
            if (!parseSizes(value, options.sizes)) {
                return false;
            }
        } else if (flag == "--workers") {
            options.workers = std::atoi(value.c_str());
        } else if (flag == "--runs") {
            options.runs = std::atoi(value.c_str());
        } else if (flag == "--sample") {
            options.sample = std::atoi(value.c_str());
        } else if (flag == "--terrain") {
            options.terrain = value;
        } else {
            return false;
        }
    }
    return !options.world.empty() && options.workers >= 2 && options.runs > 0 && options.sample > 0;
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

int64_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

// The chunks the world is made of, made once: their making is not the
// storage's cost. Each comes with the records the storage writes for it.
struct Templates {
    std::vector<std::unique_ptr<LevelChunk>> chunks;
    std::vector<std::string> terrain;
    // Bytes of the keys and values a save of the chunk writes: "v", terrain
    // and tile entities, and the keys of the empty records it deletes.
    std::vector<uint64_t> writtenBytes;
};

// The generated world the "generated" templates are copied from.
constexpr uint32_t kSeed = 1234567;
constexpr int kTemplateSide = 8; // kTemplates chunks

// Template t from chunk t of an 8 by 8 square of a generated world.
void copyGenerated(GeneratedWorld& world, LevelChunk& chunk, int t) {
    const ChunkPos pos(t % kTemplateSide, t / kTemplateSide);
    world.decorate(pos);
    const LevelChunk& from = world.load(pos);
    chunk.tiles = from.tiles;
    chunk.data = from.data;
    chunk.skyLight = from.skyLight;
    chunk.blockLight = from.blockLight;
    chunk.heightMap = from.heightMap;
    chunk.columns = from.columns;
    for (const auto& [at, tileEntity] : from.tileEntities) {
        if (auto copy = TileEntity::create(tileEntity->type, TilePos(at.x, at.y, at.z))) {
            chunk.addTileEntity(std::move(copy));
        }
    }
}

Templates makeTemplates(Level& level, Dimension& dimension, bool generated) {
    Templates templates;
    std::unique_ptr<GeneratedWorld> world;
    if (generated) {
        world = std::make_unique<GeneratedWorld>(kSeed, GeneratorType::Infinite);
    }
    for (int t = 0; t < kTemplates; ++t) {
        auto chunk = std::make_unique<LevelChunk>(level, dimension, ChunkPos(0, 0));
        if (world != nullptr) {
            copyGenerated(*world, *chunk, t);
        } else {
            fillSynthetic(*chunk, static_cast<uint32_t>(t + 1));
        }
        std::string terrain;
        StringByteOutput terrainOut(terrain);
        chunk->serializeTerrain(terrainOut);
        std::string tileEntities;
        StringByteOutput tileEntitiesOut(tileEntities);
        chunk->serializeTileEntities(tileEntitiesOut);
        constexpr uint64_t kKey = 9;
        templates.writtenBytes.push_back(kKey * 7 + 1 + terrain.size() + tileEntities.size());
        templates.terrain.push_back(std::move(terrain));
        templates.chunks.push_back(std::move(chunk));
    }
    return templates;
}

// The i-th chunk of the world: a copy of a template at its position,
// finished and with every record to save.
std::unique_ptr<LevelChunk> makeChunk(Level& level, Dimension& dimension, const Templates& templates, int i,
                                      int side) {
    const LevelChunk& from = *templates.chunks[static_cast<size_t>(i % kTemplates)];
    auto chunk = std::make_unique<LevelChunk>(level, dimension, positionOf(i, side));
    chunk->tiles = from.tiles;
    chunk->data = from.data;
    chunk->skyLight = from.skyLight;
    chunk->blockLight = from.blockLight;
    chunk->heightMap = from.heightMap;
    chunk->columns = from.columns;
    for (const auto& [pos, tileEntity] : from.tileEntities) {
        chunk->addTileEntity(
            TileEntity::create(tileEntity->type, TilePos(chunk->min.x + pos.x, pos.y, chunk->min.z + pos.z)));
    }
    chunk->setAllAges(0);
    chunk->tryChangeState(ChunkState::Unloaded, ChunkState::PostProcessed);
    return chunk;
}

std::unique_ptr<DBStorage> openWorld(const std::string& world) {
    auto storage = std::make_unique<DBStorage>("bench", world);
    if (storage->getState().state != LevelStorageState::Ok) {
        std::fprintf(stderr, "cannot open the world: %s\n", storage->getState().message.c_str());
        std::exit(1);
    }
    return storage;
}

// The check every opening makes of the world's tables, timed alone: each
// file read whole and checked. Exits when one is not whole.
double checkTables(const std::string& world) {
    const Clock::time_point start = Clock::now();
    for (const fs::directory_entry& entry : fs::directory_iterator(world + "/db")) {
        if (entry.path().extension() != ".ldb") {
            continue;
        }
        std::string bytes;
        if (!leveldb::ReadFileToString(&PosixEnv::getDefault(), entry.path().string(), &bytes).ok()) {
            std::fprintf(stderr, "cannot read %s\n", entry.path().c_str());
            std::exit(1);
        }
        if (const std::string why = DamagedTable::check(bytes); !why.empty()) {
            std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), why.c_str());
            std::exit(1);
        }
    }
    return secondsSince(start);
}

uint64_t bytesCompressed(const DBStorage& storage) {
    const leveldb::ZlibCompressor* compressor = storage._blockCompressor();
    return compressor != nullptr ? compressor->bytesIn.load() : 0;
}

struct Stage {
    double writeSeconds = 0;
    double readSeconds = 0;
    double openSeconds = 0;
    uint64_t bytesWritten = 0;
    uint64_t bytesCompressed = 0;
    int written = 0;
    int read = 0;
    double bytesPerLoadedChunk = 0;
};

// Chunks [from, to) handed to the storage as the cache hands discarded
// chunks, in bursts; from opening the world to closing it.
void writeStage(const std::string& world, Level& level, Dimension& dimension, const Templates& templates,
                int from, int to, int side, Stage& stage) {
    const Clock::time_point start = Clock::now();
    std::unique_ptr<DBStorage> storage = openWorld(world);
    {
        DBChunkStorage chunks(std::make_unique<EmptyChunkSource>(&level, &dimension), *storage);
        chunks.hintDiscardBatchBegin();
        for (int i = from; i < to; ++i) {
            std::unique_ptr<LevelChunk> chunk = makeChunk(level, dimension, templates, i, side);
            stage.bytesWritten += templates.writtenBytes[static_cast<size_t>(i % kTemplates)];
            chunks.acquireDiscarded(chunk);
            if ((i + 1 - from) % kDiscardBurst == 0) {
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
    const uint64_t compressed = bytesCompressed(*storage);
    storage.reset(); // waits for the compaction that runs
    stage.writeSeconds = secondsSince(start);
    stage.bytesCompressed += compressed;
    stage.written = to - from;
}

// A sample of the first `count` chunks, spread evenly over them, asked for
// through the cache and loaded by the streaming workers, in windows. Also
// gives the heap a loaded chunk takes (its block, tile entities and the
// cache's entry), measured in the last window.
void readStage(const std::string& world, Level& level, Dimension& dimension, int count, int sample, int side,
               Stage& stage) {
    const Clock::time_point openStart = Clock::now();
    std::unique_ptr<DBStorage> storage = openWorld(world);
    stage.openSeconds = secondsSince(openStart);
    const int reads = std::min(count, sample);
    std::vector<ChunkPos> positions;
    for (int k = 0; k < reads; ++k) {
        positions.push_back(positionOf(static_cast<int>(int64_t(k) * count / reads), side));
    }
    // The order a player meets them in is not the order they were written in.
    std::shuffle(positions.begin(), positions.end(), std::mt19937(7));

    const Clock::time_point start = Clock::now();
    {
        MainChunkSource cache(std::make_unique<DBChunkStorage>(
            std::make_unique<EmptyChunkSource>(&level, &dimension), *storage));
        for (size_t first = 0; first < positions.size(); first += kLoadWindow) {
            const size_t last = std::min(positions.size(), first + kLoadWindow);
            LevelChunk::getPool().purge();
            const int64_t heapBefore = heapInUse();
            std::vector<LevelChunk*> loaded;
            for (size_t i = first; i < last; ++i) {
                loaded.push_back(cache.getOrLoadChunk(positions[i], LoadMode::Deferred));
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
            stage.bytesPerLoadedChunk = double(heapInUse() - heapBefore) / double(loaded.size());
            cache.hintDiscardBatchBegin();
            for (LevelChunk* chunk : loaded) {
                cache.releaseChunk(*chunk);
            }
            cache.hintDiscardBatchEnd();
        }
    }
    stage.readSeconds = secondsSince(start);
    stage.read = reads;
    stage.bytesCompressed += bytesCompressed(*storage);
    storage.reset();
}

// One deflate and one inflate of each template's terrain record, per chunk:
// zlib's own calls (default level), and the database compressor.
struct Codec {
    double zlibDeflate = 0;
    double zlibInflate = 0;
    double libdeflateDeflate = 0;
    double libdeflateInflate = 0;
};

Codec timeCodecs(const Templates& templates) {
    Codec codec;
    std::vector<Bytef> compressed;
    std::vector<Bytef> inflated;
    const leveldb::ZlibCompressor compressor(-1);
    std::string stream;
    std::string back;
    const int n = kCodecPasses * kTemplates;
    for (int pass = 0; pass < kCodecPasses; ++pass) {
        for (const std::string& terrain : templates.terrain) {
            const Bytef* input = reinterpret_cast<const Bytef*>(terrain.data());
            compressed.resize(compressBound(terrain.size()));
            uLongf compressedLength = compressed.size();
            Clock::time_point start = Clock::now();
            compress2(compressed.data(), &compressedLength, input, terrain.size(), Z_DEFAULT_COMPRESSION);
            codec.zlibDeflate += secondsSince(start);
            inflated.resize(terrain.size());
            uLongf inflatedLength = inflated.size();
            start = Clock::now();
            const int status =
                uncompress(inflated.data(), &inflatedLength, compressed.data(), compressedLength);
            codec.zlibInflate += secondsSince(start);

            stream.clear();
            start = Clock::now();
            compressor.compressInto(terrain.data(), terrain.size(), stream);
            codec.libdeflateDeflate += secondsSince(start);
            back.clear();
            start = Clock::now();
            const bool ok = compressor.decompressInto(stream.data(), stream.size(), back);
            codec.libdeflateInflate += secondsSince(start);
            if (status != Z_OK || inflatedLength != terrain.size() || !ok || back != terrain) {
                std::fprintf(stderr, "a chunk did not survive its round trip\n");
                std::exit(1);
            }
        }
    }
    codec.zlibDeflate /= n;
    codec.zlibInflate /= n;
    codec.libdeflateDeflate /= n;
    codec.libdeflateInflate /= n;
    return codec;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Per size, the figures of every run.
struct Figures {
    std::vector<double> writeMs, readMs, openMs, checkMs, amplification, deflateMs, inflateMs, fastDeflateMs,
        fastInflateMs, writeRatio, readRatio;
    double diskBytes = 0;
    double bytesPerLoadedChunk = 0;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --world DIR [--sizes N1,N2,...] [--runs R] [--workers K (2 or more)]"
                     " [--sample S] [--terrain synthetic|generated]\n",
                     argv[0]);
        return 2;
    }
    if (options.terrain != "synthetic" && options.terrain != "generated") {
        std::fprintf(stderr, "--terrain %s: \"synthetic\" or \"generated\"\n", options.terrain.c_str());
        return 2;
    }
    // The tile registry's set-up has a platform of its own while it runs:
    // this one comes after, and stays the process-wide one.
    ChunkNeighborhood::registerAll();
    const BenchPlatform platform;
    WorkerPool::init(options.workers);
    const int largest = options.sizes.back();
    const int side = static_cast<int>(std::ceil(std::sqrt(double(largest))));
    const std::string world = fs::absolute(options.world).string();
    fs::create_directories(world);

    TestLevel level;
    TestDimension dimension(level, 0);
    const Templates templates = makeTemplates(level, dimension, options.terrain == "generated");

    std::vector<Figures> figures(options.sizes.size());
    for (int run = 0; run < options.runs; ++run) {
        fs::remove_all(world + "/db");
        int written = 0;
        for (size_t s = 0; s < options.sizes.size(); ++s) {
            const int size = options.sizes[s];
            Stage stage;
            writeStage(world, level, dimension, templates, written, size, side, stage);
            written = size;
            figures[s].diskBytes = double(folderBytes(world + "/db"));
            readStage(world, level, dimension, size, options.sample, side, stage);
            const Codec codec = timeCodecs(templates);

            Figures& f = figures[s];
            const double writeMs = stage.writeSeconds * 1e3 / stage.written;
            const double readMs = stage.readSeconds * 1e3 / stage.read;
            f.writeMs.push_back(writeMs);
            f.readMs.push_back(readMs);
            f.openMs.push_back(stage.openSeconds * 1e3);
            f.checkMs.push_back(checkTables(world) * 1e3);
            f.amplification.push_back(double(stage.bytesCompressed) / double(stage.bytesWritten));
            f.deflateMs.push_back(codec.zlibDeflate * 1e3);
            f.inflateMs.push_back(codec.zlibInflate * 1e3);
            f.fastDeflateMs.push_back(codec.libdeflateDeflate * 1e3);
            f.fastInflateMs.push_back(codec.libdeflateInflate * 1e3);
            f.writeRatio.push_back(writeMs / (codec.zlibDeflate * 1e3));
            f.readRatio.push_back(readMs / (codec.zlibInflate * 1e3));
            f.bytesPerLoadedChunk = stage.bytesPerLoadedChunk;
            std::fprintf(stderr,
                         "run %d, %6d chunks: write %.3f ms (%.2fx deflate), read %.3f ms (%.2fx inflate), "
                         "amplification %.2f\n",
                         run + 1, size, writeMs, f.writeRatio.back(), readMs, f.readRatio.back(),
                         f.amplification.back());
        }
    }
    WorkerPool::shutdown();

    std::printf("world grown row by row in a %d x %d square around 0, 0; %d workers; medians of %d runs\n",
                side, side, options.workers, options.runs);
    std::printf("%7s | %9s %9s %6s | %9s %9s %6s | %6s | %9s %9s | %7s %8s %8s\n", "chunks", "write ms",
                "deflate", "ratio", "read ms", "inflate", "ratio", "ampl.", "libdefl.", "libinfl.", "open ms",
                "check ms", "disk MiB");
    for (size_t s = 0; s < options.sizes.size(); ++s) {
        const Figures& f = figures[s];
        std::printf("%7d | %9.3f %9.3f %6.2f | %9.3f %9.3f %6.2f | %6.2f | %9.3f %9.3f | %7.1f %8.1f %8.1f\n",
                    options.sizes[s], median(f.writeMs), median(f.deflateMs), median(f.writeRatio),
                    median(f.readMs), median(f.inflateMs), median(f.readRatio), median(f.amplification),
                    median(f.fastDeflateMs), median(f.fastInflateMs), median(f.openMs), median(f.checkMs),
                    f.diskBytes / (1 << 20));
    }
    std::printf(
        "write ms: a chunk of the stage that grew the world to that size, open to close; read ms: a\n"
        "chunk of a %d-chunk sample of the world, loaded through the cache; deflate and inflate: zlib,\n"
        "one terrain record, same run; ratio: cost / zlib's (target 2.00 or less at 8000 chunks);\n"
        "ampl.: bytes compressed per byte written in the stage; libdefl./libinfl.: the database\n"
        "compressor on the same records; open ms: the world's opening; check ms: the part of it that\n"
        "reads every table and checks its blocks' checksums (the files as the page cache holds them)\n",
        options.sample);
    std::printf("memory  a loaded chunk %.0f bytes on the heap (sizeof(LevelChunk) %zu)\n",
                figures.back().bytesPerLoadedChunk, sizeof(LevelChunk));
    return 0;
}
