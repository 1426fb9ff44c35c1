#include "world/level/levelgen/FlatLevelSource.h"

#include "world/level/Level.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/storage/LevelStorage.h"

#include <cctype>

FlatLevelSource::FlatLevelSource(Level& level, Dimension& dimension, const std::string& defaultLayers)
    : ChunkSource(&level, &dimension) {
    LevelStorage* storage = level.getLevelStorage();
    std::string text = storage != nullptr ? storage->loadData(kLayersKey) : std::string();
    std::optional<std::vector<TileID>> parsed = parseLayers(text);
    if (!parsed) {
        text = defaultLayers;
        parsed = parseLayers(text);
    }
    if (parsed) {
        layers = std::move(*parsed);
    }
    if (storage != nullptr) {
        storage->saveData(kLayersKey, text);
    }
}

FlatLevelSource::~FlatLevelSource() = default;

std::optional<std::vector<TileID>> FlatLevelSource::parseLayers(const std::string& text) {
    size_t i = 0;
    const auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
    };
    skipSpace();
    if (i >= text.size() || text[i] != '[') {
        return std::nullopt;
    }
    ++i;
    std::vector<TileID> ids;
    skipSpace();
    if (i < text.size() && text[i] == ']') {
        ++i;
    } else {
        for (;;) {
            skipSpace();
            int32_t value = 0;
            size_t digits = 0;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0 && digits < 4) {
                value = value * 10 + (text[i] - '0');
                ++i;
                ++digits;
            }
            if (digits == 0 || value > 255 || ids.size() >= static_cast<size_t>(kChunkHeight)) {
                return std::nullopt;
            }
            ids.push_back(static_cast<TileID>(value));
            skipSpace();
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            if (i < text.size() && text[i] == ']') {
                ++i;
                break;
            }
            return std::nullopt;
        }
    }
    skipSpace();
    if (i != text.size()) {
        return std::nullopt;
    }
    return ids;
}

LevelChunk* FlatLevelSource::requestChunk(const ChunkPos& pos, LoadMode mode) {
    return _newRootChunk(pos, mode);
}

void FlatLevelSource::loadChunk(LevelChunk& chunk) {
    for (int32_t x = 0; x < kChunkWidth; ++x) {
        for (int32_t z = 0; z < kChunkWidth; ++z) {
            const int32_t base = LevelChunk::tileIndex(x, 0, z);
            for (size_t y = 0; y < layers.size(); ++y) {
                chunk.tiles[static_cast<size_t>(base) + y] = layers[y];
            }
            if (Biome::plains != nullptr) {
                chunk.setBiome(*Biome::plains, x, z);
            }
        }
    }
    chunk.recalcHeightmap();
    chunk.firstTickPhase = 2;
    chunk.generatorSource = this;
    chunk.tryChangeState(ChunkState::Loading, ChunkState::PostProcessed);
}
