/*
 * Builds a level with one dimension and a chunk cache fed by that dimension's generator. load
 * requests a chunk the cache lacks, notes it in held and loads it; decorate passes a 3 by 3 square
 * of chunks through load before it post-processes the middle one. The destructor releases the
 * chunks in held and then drops the cache, while the level and dimension still exist.
 */
#include "support/GeneratedWorld.h"

#include "support/ChunkNeighborhood.h"
#include "util/StringByteOutput.h"
#include "world/level/chunk/ChunkViewSource.h"

namespace {

LevelSettings _settings(uint32_t seed, GeneratorType type) {
    // Runs while the arguments for level are evaluated, so the registration is done before the
    // level, the dimension and the generator are built.
    ChunkNeighborhood::registerAll();
    LevelSettings settings;
    settings.seed = static_cast<int32_t>(seed);
    settings.generator = type;
    return settings;
}

} // namespace

GeneratedWorld::GeneratedWorld(uint32_t seed, GeneratorType type, int32_t dimensionId)
    : level(RecordingSoundPlayer::shared(), nullptr, "generated", _settings(seed, type), false),
      dimension(level, dimensionId), cache(std::make_unique<MainChunkSource>(dimension.createGenerator(
                                         dimensionId == 1 ? GeneratorType::Nether : type))) {}

GeneratedWorld::~GeneratedWorld() {
    for (LevelChunk* chunk : held) {
        cache->releaseChunk(*chunk);
    }
    cache.reset();
}

LevelChunk& GeneratedWorld::load(const ChunkPos& pos) {
    if (LevelChunk* existing = cache->getExistingChunk(pos)) {
        return *existing;
    }
    LevelChunk* chunk = cache->requestChunk(pos, LoadMode::Deferred);
    {
        std::lock_guard<std::mutex> guard(heldLock);
        held.push_back(chunk);
    }
    // The chunk has to be in Loading before loadChunk works on it.
    chunk->tryChangeState(ChunkState::Unloaded, ChunkState::Loading);
    cache->loadChunk(*chunk);
    return *chunk;
}

bool GeneratedWorld::decorate(const ChunkPos& pos) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dz = -1; dz <= 1; ++dz) {
            load(ChunkPos(pos.x + dx, pos.z + dz));
        }
    }
    LevelChunk& chunk = load(pos);
    ChunkViewSource neighbourhood(*cache, LoadMode::None);
    const TilePos margin(16, 16, 16);
    // Sixteen tiles are one chunk's width, so the view reaches into the neighbours loaded above.
    neighbourhood.move(chunk.min - margin, chunk.max + margin);
    const bool done = cache->_runPostProcess(neighbourhood, chunk);
    neighbourhood.grid.clear();
    return done;
}

std::string GeneratedWorld::terrain(const LevelChunk& chunk) {
    std::string bytes;
    StringByteOutput out(bytes);
    chunk.serializeTerrain(out);
    return bytes;
}
