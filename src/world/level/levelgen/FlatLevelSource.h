#pragma once

#include "world/level/TileID.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The generator of flat worlds: the same column everywhere, its tiles given
// bottom up as a JSON list of tile ids, "[7,3,3,2]" by default, every column
// Plains with a grass colour varied by noise. Its chunks are complete when
// loaded and never decorated. The layers a world uses are kept in its
// storage under "game_flatworldlayers".
//
// Threads: made and requestChunk on the main thread; loadChunk on the
// streaming workers (the prebuilt chunk and the noise are read-only by then).
class FlatLevelSource : public ChunkSource {
public:
    static constexpr const char* kLayersKey = "game_flatworldlayers";
    static constexpr size_t kMaxLayers = 128;

    // Reads the layers stored with the world, else `defaultLayers`; a text
    // that does not parse is replaced by the default. The text in use is
    // stored back.
    FlatLevelSource(Level& level, Dimension& dimension, const std::string& defaultLayers);
    ~FlatLevelSource() override;

    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // Copies the prebuilt tiles, tints the grass and leaves the chunk
    // PostProcessed with its first tick done and nothing to save.
    void loadChunk(LevelChunk& chunk) override;

    // The layers of a JSON text: the values of an array (or of an object, in
    // its member order), at most 128; an integer gives its low 8 bits, a real
    // number its value truncated (then the low 8 bits), a boolean 1 or 0,
    // anything else 0. A root of any other kind gives no layers. False when
    // the text is not JSON.
    static bool readLayers(const std::string& text, std::vector<TileID>& layers);

    std::vector<TileID> layers;
    // The tiles of every chunk, laid out as a chunk's.
    std::array<TileID, 32768> prebuilt{};
    // Five octaves of seed 89328, as every flat world's.
    OctaveSimplexNoise noise;
};
