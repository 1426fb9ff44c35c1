#pragma once

#include "client/Options.h"
#include "client/particle/Particle.h"
#include "client/particle/ParticleEngine.h"
#include "client/renderer/LevelRenderer.h"
#include "support/ChunkNeighborhood.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/ChunkSource.h"
#include "world/level/tile/Tile.h"

#include <memory>
#include <string>
#include <vector>

// Hands the chunks of the source beneath to views as they are: no loading,
// no reference counts.
class ServingChunkSource : public ChunkSource {
public:
    explicit ServingChunkSource(ChunkSource& below) : ChunkSource(below) {}

    LevelChunk* getExistingChunk(const ChunkPos& pos) override { return parent->getExistingChunk(pos); }
    // The load mode is ignored: a chunk the source beneath does not already have is not created.
    LevelChunk* requestChunk(const ChunkPos& pos, LoadMode) override { return parent->getExistingChunk(pos); }
    bool releaseChunk(LevelChunk&) override { return false; }
};

// Chunks -radius..radius around the origin in daylight, a region over them
// that chunk builders can view, and a local player in it.
class RenderChunkWorld {
public:
    // Members are built in declaration order, and the region needs both the level in world and the
    // serving source, so those must stay declared ahead of it.
    explicit RenderChunkWorld(int radius = 2)
        : world(_options(radius)), serving(world.chunks),
          region(std::make_unique<TileSource>(world.level, world.dimension, serving, false, false)),
          player(TestPlayer::make(world.level, "Rowan", 1, true)) {
        player->region = region.get();
    }
    // The player points at the region, so it goes before the region does.
    ~RenderChunkWorld() { player.reset(); }

    // A null tile writes id 0, still with the given data, which is narrowed to eight bits.
    void fill(const TilePos& min, const TilePos& max, const Tile* tile, int data = 0) {
        world.fill(min, max,
                   FullTile{static_cast<TileID>(tile != nullptr ? tile->id : 0), static_cast<uint8_t>(data)});
    }
    void lit() {
        world.recalcHeightmaps();
        world.settleLight();
    }
    // Setting both positions leaves no movement between them, so interpolating gives pos at any
    // fraction.
    void placePlayer(const Vec3& pos) {
        player->pos = pos;
        player->posOld = pos;
    }

    ChunkNeighborhood world;
    ServingChunkSource serving;
    std::unique_ptr<TileSource> region;
    std::unique_ptr<TestPlayer> player;

private:
    static ChunkNeighborhood::Options _options(int radius) {
        ChunkNeighborhood::Options options;
        options.radius = radius;
        return options;
    }
};

// A particle engine that writes down what it is asked for; it makes real
// particles in `region` when given one.
class RecordingParticleEngine : public ParticleEngine {
public:
    struct Request {
        ParticleType type;
        Vec3 position;
        Vec3 direction;
        int32_t data;
    };

    RecordingParticleEngine(Options& options, LevelRenderer& renderer)
        : ParticleEngine(options, nullptr, nullptr, renderer) {}

    Particle* addParticle(ParticleType type, const Vec3& position, const Vec3& direction,
                          int32_t data) override {
        // Recorded before the region check, so a request is logged even when no particle is made
        // and the caller gets null.
        requests.push_back({type, position, direction, data});
        if (region == nullptr) {
            return nullptr;
        }
        made.push_back(std::make_unique<Particle>(*region, type));
        made.back()->motion = direction;
        // The engine keeps ownership. The pointer survives growth of the vector, since only the
        // owning pointers move, and ends when made is cleared.
        return made.back().get();
    }

    std::vector<Request> requests;
    TileSource* region = nullptr;
    std::vector<std::unique_ptr<Particle>> made;
};

// A level renderer over a test world instead of a client.
class TestLevelRenderer : public LevelRenderer {
public:
    explicit TestLevelRenderer(RenderChunkWorld& world)
        : LevelRenderer(NoClient{}), world(world), particles(options, *this) {
        options.renderDistance = 64;
        options.fancyGraphics = true;
    }
    // Drops the level while the members below still exist and the overrides still apply; by the
    // time the base destructor runs, both are gone.
    ~TestLevelRenderer() override { setLevel(nullptr); }

    Player* _getLocalPlayer() const override { return world.player.get(); }
    bool _isLocalPlayerReady() const override { return ready; }
    Options* _getOptions() const override { return &options; }
    SoundPlayer* _getSoundPlayer() const override { return &sounds; }
    ParticleEngine* _getParticleEngine() const override { return &particles; }

    RenderChunkWorld& world;
    // Mutable because the const getters return pointers to non-const objects. The particle engine
    // takes the options in its constructor, so options must stay declared before it.
    mutable Options options;
    mutable RecordingSoundPlayer sounds;
    mutable RecordingParticleEngine particles;
    bool ready = true;
};

// Every box inside.
inline Frustum everythingVisible(const Vec3& camera) {
    Frustum frustum;
    for (auto& plane : frustum.planes) {
        plane = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    frustum.origin = camera;
    return frustum;
}
