// kubrin-chunk: shows one chunk of a world, generated from a seed or read
// from a world folder.
//
//   kubrin-chunk --seed S [--type infinite|limited|flat] [--dimension 0|1]
//                [--decorated] [--raw] X Z
//   kubrin-chunk --world DIR [--dimension 0|1] [--raw] X Z
//
// Without --raw it prints the chunk's heights, its tiles by count and its
// biomes; with --raw it writes the chunk's terrain record (83200 bytes) to
// standard output. --decorated generates the eight neighbours too and
// decorates and lights the chunk. S is a 32-bit seed: -1 and 4294967295 are
// the same seed.

#include "Core/Threading/WorkerPool.h"
#include "util/StringByteOutput.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/SoundPlayer.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/MainChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkRecords.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// Level needs a sound player, and this one drops each sound. It is declared before the level in
// both paths, so it outlives it.
class SilentSounds : public SoundPlayer {
public:
    void play(const std::string&, float, float, float, float, float) override {}
};

// What the command line asked for. After a successful _parse exactly one of seed and world is set;
// type and decorated matter only when generating.
struct Options {
    std::optional<uint32_t> seed;
    GeneratorType type = GeneratorType::Infinite;
    int32_t dimension = 0;
    bool decorated = false;
    bool raw = false;
    std::string world;
    int32_t x = 0;
    int32_t z = 0;
};

constexpr const char* kUsage = "usage: kubrin-chunk --seed S [--type infinite|limited|flat] [--dimension "
                               "0|1] [--decorated] [--raw] X Z\n"
                               "       kubrin-chunk --world DIR [--dimension 0|1] [--raw] X Z\n";

// A whole number in [low, high], or nothing.
std::optional<int64_t> _number(const char* text, int64_t low, int64_t high) {
    // strtoll sets errno on overflow but does not reset it on success, so an old error has to be
    // cleared first.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // Refuses overflow, text without digits (end has not moved), trailing characters as in "12x",
    // and values out of range.
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

bool _parse(int argc, char** argv, Options& options) {
    int32_t positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its value matches none of the named branches and falls to the
        // coordinates, where _number refuses its text. Unknown options end the same way.
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            const auto seed = _number(argv[++i], INT32_MIN, UINT32_MAX);
            if (!seed) {
                return false;
            }
            // The conversion wraps modulo 2^32, so -1 is stored as 4294967295.
            options.seed = static_cast<uint32_t>(*seed);
        } else if (arg == "--type" && hasValue) {
            const std::string type = argv[++i];
            if (type == "infinite") {
                options.type = GeneratorType::Infinite;
            } else if (type == "limited") {
                options.type = GeneratorType::Limited;
            } else if (type == "flat") {
                options.type = GeneratorType::Flat;
            } else {
                return false;
            }
        } else if (arg == "--dimension" && hasValue) {
            const auto dimension = _number(argv[++i], 0, 1);
            if (!dimension) {
                return false;
            }
            options.dimension = static_cast<int32_t>(*dimension);
        } else if (arg == "--world" && hasValue) {
            options.world = argv[++i];
        } else if (arg == "--decorated") {
            options.decorated = true;
        } else if (arg == "--raw") {
            options.raw = true;
        } else if (positional < 2) {
            // A negative coordinate such as -3 gets here because it equals no option name.
            // Anything left over after two numbers is refused by the last branch.
            const auto value = _number(argv[i], INT32_MIN, INT32_MAX);
            if (!value) {
                return false;
            }
            (positional == 0 ? options.x : options.z) = static_cast<int32_t>(*value);
            ++positional;
        } else {
            return false;
        }
    }
    // True when exactly one source is given: with both or with neither, the two sides are equal.
    // An empty folder name counts as no world.
    return positional == 2 && (options.seed.has_value() != !options.world.empty());
}

// Fills the static registries of materials, tiles, biomes and tile entities, which the summary
// later reads by id; it has to run before a level or chunk is made.
void _initRegistries() {
    Material::initMaterials();
    Tile::initTiles();
    Biome::initBiomes();
    TileEntity::initTileEntities();
}

const char* _typeName(GeneratorType type) {
    switch (type) {
    case GeneratorType::Limited: return "limited";
    case GeneratorType::Flat: return "flat";
    case GeneratorType::Nether: return "nether";
    default: return "infinite";
    }
}

void _printSummary(const LevelChunk& chunk, const std::string& origin) {
    std::printf("chunk %d %d (tiles %d..%d, %d..%d), %s\n", chunk.position.x, chunk.position.z, chunk.min.x,
                chunk.min.x + 15, chunk.min.z, chunk.min.z + 15, origin.c_str());
    std::printf("heights (x across, z down):\n");
    for (int32_t z = 0; z < kChunkWidth; ++z) {
        std::printf(" ");
        for (int32_t x = 0; x < kChunkWidth; ++x) {
            std::printf(" %3d", chunk.heightMap[static_cast<size_t>(LevelChunk::columnIndex(x, z))]);
        }
        std::printf("\n");
    }
    std::map<std::pair<int32_t, int32_t>, int32_t> tiles;
    for (int32_t i = 0; i < kChunkTileCount; ++i) {
        ++tiles[{chunk.tiles[static_cast<size_t>(i)], chunk.data.get(i)}];
    }
    std::printf("tiles by count (id:data name):\n");
    // Sorted by falling count. Tiles with equal counts keep the order they were added in, which is
    // by id and then data, so the same chunk prints the same list each time.
    std::multimap<int32_t, std::pair<int32_t, int32_t>, std::greater<>> byCount;
    for (const auto& [tile, count] : tiles) {
        byCount.emplace(count, tile);
    }
    for (const auto& [count, tile] : byCount) {
        const Tile* kind = Tile::tiles[static_cast<size_t>(tile.first)];
        // An id without a registered tile prints as "?" so that a chunk with unknown ids can still
        // be shown. Air is named here without looking at its entry.
        const std::string name = tile.first == 0 ? "air" : (kind != nullptr ? kind->descriptionId : "?");
        std::printf("  %3d:%-2d %-24s %6d\n", tile.first, tile.second, name.c_str(), count);
    }
    std::map<int32_t, int32_t> biomes;
    for (const ChunkColumn& column : chunk.columns) {
        ++biomes[column.biome];
    }
    std::printf("biomes by columns:\n");
    for (const auto& [id, count] : biomes) {
        const Biome* biome = Biome::getBiome(id);
        std::printf("  %3d %-24s %3d\n", id, biome != nullptr ? biome->name.c_str() : "?", count);
    }
}

// Serializes into memory first and then writes in one go, returning the exit status. The flush is
// checked too, since fwrite may only have filled the buffer and a full disk would show up later.
int _writeRaw(const LevelChunk& chunk) {
    std::string bytes;
    StringByteOutput out(bytes);
    chunk.serializeTerrain(out);
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0 ? 0
                                                                                                          : 1;
}

int _show(const LevelChunk& chunk, const Options& options, const std::string& origin) {
    if (options.raw) {
        return _writeRaw(chunk);
    }
    _printSummary(chunk, origin);
    return 0;
}

int _fromWorld(const Options& options) {
    namespace fs = std::filesystem;
    const fs::path folder(options.world);
    std::error_code error;
    // The overload with an error code answers false for a missing or unreadable path where the
    // other one could throw.
    if (!fs::is_directory(folder / "db", error)) {
        std::fprintf(stderr, "kubrin-chunk: %s holds no world database\n", options.world.c_str());
        return 1;
    }
    SilentSounds sounds;
    Level level(sounds, nullptr, "kubrin-chunk", LevelSettings(), false);
    std::unique_ptr<Dimension> dimension = Dimension::createNew(options.dimension, level);
    DBStorage storage(folder.filename().string(), folder.string());
    DBChunkRecords records;
    const ChunkPos pos(options.x, options.z);
    // The prefix is the part that the keys of this chunk's records have in common, so one call
    // gathers them all.
    DBChunkKey key(pos, options.dimension);
    const StorageStatus read = storage._loadRecords(key.prefix(), records);
    if (!read.isReadable()) {
        std::fprintf(stderr, "kubrin-chunk: the world database cannot be read: %s\n", read.message().c_str());
        return 1;
    }
    bool hasTerrain = false;
    for (const DBChunkRecords::Entry& entry : records.entries) {
        // Records of other kinds do not count as a stored chunk; there must be one whose tag is
        // the single terrain character.
        hasTerrain = hasTerrain || entry.tag == std::string(1, DBChunkKey::kTerrain);
    }
    if (!hasTerrain) {
        std::fprintf(stderr, "kubrin-chunk: chunk %d %d is not stored\n", options.x, options.z);
        // A chunk that is not stored gives 2, so scripts can tell it from 1, a database that is
        // missing or cannot be read.
        return 2;
    }
    auto chunk = std::make_unique<LevelChunk>(level, *dimension, pos);
    // A bad status does not stop the tool: the chunk is shown with what was loaded, and the
    // message is added to the origin text in the summary's first line.
    const StorageStatus loaded = chunk->deserialize(records);
    const std::string origin = "stored in " + options.world + (loaded.isOk() ? "" : ", " + loaded.message());
    return _show(*chunk, options, origin);
}

int _generate(const Options& options) {
    SilentSounds sounds;
    LevelSettings settings;
    settings.seed = static_cast<int32_t>(*options.seed);
    settings.generator = options.type;
    Level level(sounds, nullptr, "kubrin-chunk", settings, false);
    std::unique_ptr<Dimension> dimension = Dimension::createNew(options.dimension, level);
    // Dimension 1 always takes the nether generator, whatever --type said.
    const GeneratorType type = options.dimension == 1 ? GeneratorType::Nether : options.type;
    MainChunkSource cache(dimension->createGenerator(type));
    const ChunkPos pos(options.x, options.z);
    // Decorating needs the neighbours, so reach 1 makes 3 * 3 = 9 chunks; plain terrain needs just
    // the one.
    const int32_t reach = options.decorated ? 1 : 0;
    for (int32_t dx = -reach; dx <= reach; ++dx) {
        for (int32_t dz = -reach; dz <= reach; ++dz) {
            LevelChunk* chunk = cache.requestChunk(ChunkPos(pos.x + dx, pos.z + dz), LoadMode::Deferred);
            // The chunk was requested as deferred, so its loading is done here on this thread: the
            // state moves from Unloaded to Loading, and then loadChunk fills it.
            chunk->tryChangeState(ChunkState::Unloaded, ChunkState::Loading);
            cache.loadChunk(*chunk);
        }
    }
    LevelChunk& chunk = *cache.getExistingChunk(pos);
    std::string origin = std::string("seed ") + std::to_string(*options.seed) + ", " +
                         (options.dimension == 1 ? "nether" : _typeName(options.type));
    if (options.decorated) {
        ChunkViewSource neighbourhood(cache, LoadMode::None);
        const TilePos margin(16, 16, 16);
        // Sixteen tiles are one chunk, so the view covers the chunk and its eight neighbours: for
        // chunk 0 0 it starts at x -16 and z -16.
        neighbourhood.move(chunk.min - margin, chunk.max + margin);
        // The work happens in the condition, repeated until the call reports true, so the body
        // stays empty.
        while (!cache._runPostProcess(neighbourhood, chunk)) {
        }
        // The view lets go of its chunks before the loop below releases them from the cache.
        neighbourhood.grid.clear();
        origin += ", decorated";
    } else {
        origin += ", terrain";
    }
    // Must come before the releases, as chunk is a reference into the cache.
    const int result = _show(chunk, options, origin);
    for (int32_t dx = -reach; dx <= reach; ++dx) {
        for (int32_t dz = -reach; dz <= reach; ++dz) {
            // Pairs with the requestChunk calls above, over the same range, so each chunk taken is
            // given back once before the cache goes away.
            cache.releaseChunk(*cache.getExistingChunk(ChunkPos(pos.x + dx, pos.z + dz)));
        }
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!_parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        // Bad arguments have a status of their own, apart from the 1 and 2 of the two paths. The
        // usage goes to stderr, so redirected output stays empty.
        return 64;
    }
    _initRegistries();
    WorkerPool::init(1);
    // An empty world name implies a seed, as _parse let only one of the two through, so _generate
    // can read it unchecked. The levels and chunks are local to these calls and gone before the
    // worker pool shuts down.
    const int result = options.world.empty() ? _generate(options) : _fromWorld(options);
    WorkerPool::shutdown();
    return result;
}
