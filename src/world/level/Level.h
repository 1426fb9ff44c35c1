#pragma once

#include "world/level/ChunkPos.h"
#include "world/level/LightUpdate.h"
#include "world/level/TilePos.h"
#include "world/level/TileSourceListener.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class LevelChunk;
class LevelListener;
class LightLayer;
class Player;
class TileSource;

// One open world: its players, its listeners and the tile sources it knows,
// and the entry point of light updates. Main (user-interface) thread only.
class Level : public TileSourceListener {
public:
    explicit Level(bool isClient = false);
    ~Level() override;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // A client level takes ticks, spawning and saving from its host.
    bool isClientSide() const { return isClient; }

    // Asks for the light of one layer to be recomputed over the inclusive box
    // from..to. Ignored for sky light in a dimension without sky and when a
    // chunk of the box is unavailable through the source; absorbed by one of
    // the five newest queued boxes of the layer when it nearly fits; run at
    // once while immediateLightBudget lasts, queued otherwise. Requests
    // nested more than 49 deep are dropped, and so is the whole queue when
    // it grows beyond kMaxQueuedLightUpdates.
    void updateLight(TileSource& source, const LightLayer& layer, const TilePos& from, const TilePos& to);
    // The light job's work: runs up to maxBoxes queued boxes, newest first
    // (each may queue more). True when the queue is empty afterwards.
    bool processLightUpdates(int32_t maxBoxes);
    // Drops the queued boxes that would run through `source`, which is going.
    void forgetLightUpdates(const TileSource& source);

    // Appends the listener (not owned) here and to every known source that
    // does not hold it.
    void addListener(LevelListener& listener);
    // Takes it out here and of every known source, keeping the others' order.
    void removeListener(LevelListener& listener);

    // A public source was made: it is remembered, and every level listener it
    // lacks is appended to it.
    void onSourceCreated(TileSource& source) override;
    // It is forgotten, and the level listeners leave it.
    void onSourceDestroyed(TileSource& source) override;

    // What the chunk chain tells the level (Level_chunks.cpp).

    // A chunk ready for play entered the player's view: every listener is
    // told.
    void onChunkLoaded(Player& player, LevelChunk& chunk);
    // A host chunk became PostProcessed (possibly more than once): it is
    // remembered as ready and announced to every player whose region sees it.
    void onChunkReady(LevelChunk& chunk);
    // A chunk leaves the chain's cache: every source of the level, and every
    // player's region, forgets it; it is no longer ready.
    void onChunkDiscarded(LevelChunk& chunk);

    bool isClient;
    // Every player of the level, in every dimension.
    std::vector<std::unique_ptr<Player>> players;
    // In registration order; not owned.
    std::vector<LevelListener*> listeners;
    // The public sources, from creation to destruction; not owned.
    std::vector<TileSource*> sources;
    // The post-processed chunks of a host; not owned.
    std::unordered_map<ChunkPos, LevelChunk*> readyChunks;

    // Boxes waiting for the light job, oldest first. A source that goes
    // takes its boxes out, so sources must go before this queue does.
    std::vector<LightUpdate> lightUpdateQueue;
    // Requests that may still run at once; the level's tick gives back
    // kImmediateLightBudget every tick.
    int32_t immediateLightBudget = kImmediateLightBudget;

    static constexpr int32_t kImmediateLightBudget = 100;
    static constexpr int32_t kMaxQueuedLightUpdates = 10000;
    // How deeply updateLight calls are nested right now; the 50th nested
    // call is dropped.
    static int32_t lightUpdateDepth;
    static constexpr int32_t kMaxLightUpdateDepth = 50;

private:
    void _requestLightUpdate(TileSource& source, const LightLayer& layer, const TilePos& from,
                             const TilePos& to);
};
