/*
 * Builds one chunk's worth of tiles from a JSON layer list when the source is made, then copies it
 * into each chunk that is loaded. The constructor settles which text is used, saves it and fills
 * the prebuilt tiles, so changing the layers afterwards does not alter the chunks. Loading adds
 * what differs between chunks, the grass tint, and moves the chunk straight to its final state.
 */
#include "world/level/levelgen/FlatLevelSource.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/level/BiomeColors.h"
#include "world/level/Level.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/storage/LevelStorage.h"

#include <json/json.h>

#include <algorithm>
#include <memory>

namespace {

TileID _lowByte(int64_t value) {
    // Going through unsigned makes negatives wrap: 259 gives 3 and -1 gives 255.
    return static_cast<TileID>(static_cast<uint64_t>(value) & 0xFFu);
}

TileID _layerOf(const Json::Value& value) {
    if (value.isInt64()) {
        return _lowByte(value.asInt64());
    }
    if (value.isUInt64()) {
        return static_cast<TileID>(value.asUInt64() & 0xFFu);
    }
    if (value.isDouble()) {
        return _lowByte(Mth::truncToInt(value.asDouble()));
    }
    if (value.isBool()) {
        return value.asBool() ? 1 : 0;
    }
    return 0;
}

} // namespace

bool FlatLevelSource::readLayers(const std::string& text, std::vector<TileID>& layers) {
    // Cleared first, so a failed read leaves no layers and the constructor can call again with the
    // default.
    layers.clear();
    Json::Value root;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        return false;
    }
    if (!root.isArray() && !root.isObject()) {
        // Valid JSON without a list, such as a lone number, still succeeds, so the constructor
        // keeps that text and the world has no layers.
        return true;
    }
    for (const Json::Value& value : root) {
        // The constructor copies the layers into a single column, which a longer list would
        // overrun.
        if (layers.size() >= kMaxLayers) {
            break;
        }
        layers.push_back(_layerOf(value));
    }
    return true;
}

FlatLevelSource::FlatLevelSource(Level& level, Dimension& dimension, const std::string& defaultLayers)
    : ChunkSource(&level, &dimension), noise(89328, 5) {
    LevelStorage* storage = level.getLevelStorage();
    std::string text = storage != nullptr ? storage->loadData(kLayersKey) : std::string();
    if (text.empty()) {
        text = defaultLayers;
    }
    if (!readLayers(text, layers)) {
        // The text is replaced along with the layers, so that what is saved below matches what is
        // used.
        text = defaultLayers;
        readLayers(text, layers);
    }
    if (storage != nullptr) {
        storage->saveData(kLayersKey, text);
    }
    // Starts as zeros, so heights above the last layer hold tile 0; [7,3,3,2] fills heights 0 to
    // 3.
    std::array<TileID, kChunkHeight> column{};
    std::copy(layers.begin(), layers.end(), column.begin());
    for (int32_t i = 0; i < kChunkColumnCount; ++i) {
        std::copy(column.begin(), column.end(), prebuilt.begin() + i * kChunkHeight);
    }
}

FlatLevelSource::~FlatLevelSource() = default;

LevelChunk* FlatLevelSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    return _newRootChunk(pos, mode);
}

void FlatLevelSource::loadChunk(LevelChunk& chunk) {
    std::copy(prebuilt.begin(), prebuilt.end(), chunk.tiles.begin());
    // Needs the tiles in place, so it follows the copy.
    chunk.recalcHeightmap();
    const TilePos& o = chunk.min;
    // Seeded by the chunk's corner alone, and drawn once per column in a fixed order, so a chunk
    // gets the same tints each time it loads.
    Random random(static_cast<uint32_t>(o.y) * 981131u + static_cast<uint32_t>(o.x) * 8976890u +
                  static_cast<uint32_t>(o.z));
    const Biome& plains = *Biome::plains;
    for (int32_t x = 0; x < kChunkWidth; ++x) {
        for (int32_t z = 0; z < kChunkWidth; ++z) {
            chunk.setBiome(plains, x, z);
            // The base colour is read at the chunk's corner for every column; only the noise and
            // the draw vary it.
            const int32_t grass = plains.getGrassColor(o);
            const float n = noise.getValue(static_cast<float>(o.x + x), static_cast<float>(o.y),
                                           static_cast<float>(o.z + z));
            const int32_t tint =
                BiomeColors::shiftChannels(grass, BiomeColors::tintShift(n, random._genRandInt32()));
            ChunkColumn& record = chunk.columns[static_cast<size_t>(LevelChunk::columnIndex(x, z))];
            record.red = static_cast<uint8_t>(tint >> 16 & 0xFF);
            record.green = static_cast<uint8_t>(tint >> 8 & 0xFF);
            record.blue = static_cast<uint8_t>(tint & 0xFF);
        }
    }
    chunk.firstTickPhase = 2;
    chunk.setAllAges(LevelChunk::kAgeClean);
    // Comes last, once tiles, colours and ages are set.
    chunk.tryChangeState(ChunkState::Loading, ChunkState::PostProcessed);
}
