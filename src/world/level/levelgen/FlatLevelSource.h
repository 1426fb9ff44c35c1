#pragma once

#include "world/level/TileID.h"
#include "world/level/chunk/ChunkSource.h"

#include <optional>
#include <string>
#include <vector>

// The generator of flat worlds: the same column everywhere, its tiles given
// bottom up as a JSON list of tile ids, "[7,3,3,2]" by default. The layers
// a world uses are kept in its database under "game_flatworldlayers".
//
// Threads: made and requestChunk on the main thread; loadChunk on the
// streaming workers (the layers are read-only by then).
class FlatLevelSource : public ChunkSource {
public:
    static constexpr const char* kLayersKey = "game_flatworldlayers";

    // Takes the layers stored with the world, else `defaultLayers`, and
    // stores the ones it uses.
    FlatLevelSource(Level& level, Dimension& dimension, const std::string& defaultLayers);
    ~FlatLevelSource() override;

    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode mode) override;
    // Lays the layers; the chunk is finished at once (PostProcessed, first
    // tick done).
    void loadChunk(LevelChunk& chunk) override;

    // The ids of a list like "[7, 3, 3, 2]": at most 128 ids of 0 to 255;
    // nothing for any other text.
    static std::optional<std::vector<TileID>> parseLayers(const std::string& text);

    std::vector<TileID> layers;
};
