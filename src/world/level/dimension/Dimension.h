#pragma once

#include "Core/Math/Color.h"
#include "Core/Math/Vec3.h"
#include "world/entity/EntityTypes.h"
#include "world/level/ChunkPos.h"
#include "world/level/GeneratorType.h"
#include "world/level/LevelListener.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/saveddata/SavedData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ChunkSource;
class CompoundTag;
class Entity;
class Level;
class Packet;
class Player;
class SnowAccumulation;
class TileSource;
class Weather;

// 0 the overworld, 1 the nether.
using DimensionId = int32_t;

// One dimension of a level. It builds and owns the chain of chunk sources
// that supplies its chunks and the public TileSource over it; owns its
// weather and snow; indexes its entities by unique id; keeps the entities
// that arrived where no chunk was loaded (limbo entities, saved under the
// dimension's name); gathers block changes, entity moves and motions and
// sends them to its players once per frame; and holds the light ramp and
// the sky darkening.
//
// As a level listener it sees every tile change and tile event of the level's
// sources (it acts only on its own) and every chunk that enters a player's
// view.
//
// Made by createNew and initialised by the level at first use; destroyed
// with the level. Main (user-interface) thread only.
class Dimension : public LevelListener, public SavedData {
public:
    // Names by id; "Undefined" for any id that is not a dimension.
    static constexpr std::array<const char*, 3> kNames = {"Overworld", "Nether", "Undefined"};
    static const char* nameFor(DimensionId id);

    // A NormalDimension for 0, a HellDimension for 1, nothing for any other
    // id. The caller initialises it.
    static std::unique_ptr<Dimension> createNew(DimensionId id, Level& level);

    // Registers with the level as listener and with its saved data (loading
    // the limbo entities when some were saved), and makes the weather and
    // the snow.
    Dimension(Level& level, DimensionId id);
    // Unregisters; then the pending packets, the maps, the snow and the
    // weather go, then the tile source, then the chain (top first).
    ~Dimension() override;
    Dimension(const Dimension&) = delete;
    Dimension& operator=(const Dimension&) = delete;

    // Builds the chain: on a client a NetworkChunkSource; on a host the
    // generator of the world's type (the nether's for id 1) under the world's
    // chunk storage under a MainChunkSource. A limited world puts a
    // WorldLimitChunkSource on top (both dimensions, host or client). Then
    // the public tile source and the light ramp.
    virtual void init();
    // Once per level tick: weather, snow, sky darkening.
    virtual void tick();
    virtual void updateLightRamp();
    virtual bool hasNaturalSky() const { return true; }
    virtual Color getFogColor(float brightness) const;
    virtual float getFogDistanceScale() const { return 1.0f; }
    // Constant answers for the renderers and the respawn code.
    virtual bool isFoggyAt() const { return false; }
    virtual float getCloudHeight() const { return 128.0f; }
    virtual bool allowsSleeping() const { return true; }
    virtual bool mayRespawn() const { return true; }
    virtual const Vec3* getSpawnPosition() const { return nullptr; }
    // Times the camera's height, the fog's darkening towards the void below
    // 1. A flat world's ground lies a few tiles above the void, where the
    // usual factor would fade its whole horizon to black: there it is 1 (its
    // nether keeps the usual one).
    virtual float getVoidFogFactor() const;
    virtual std::string getName() const = 0;
    // The fraction of the day: 0 at noon (time 4800), 0.5 at midnight.
    virtual float getTimeOfDay(int32_t time, float partialTick) const;

    // The sky (Dimension_sky.cpp): pure functions of the level's time (its
    // "DayCycleStopTime" when that is set), the partial tick a (0..1) and the
    // weather.
    // 0 (full daylight) to 11.
    virtual uint8_t getSkyDarken() const;
    // 0.2 at night to 1.0 at noon in clear weather.
    float getSkyBrightness() const;
    // The sun's glare as the viewer looks: 0 at `minimum` or below, at most 1.
    float getSunIntensity(float partialTick, const Entity& viewer, float minimum) const;
    // The glow around the sun near the horizon; all zero away from it.
    Color getSunriseColor(float partialTick) const;
    // At the viewer's position (interpolated by the partial tick) through the
    // dimension's source.
    Color getSkyColor(const Entity& viewer, float partialTick) const;
    Color getSkyColor(TileSource& source, const TilePos& pos, float partialTick) const;
    Color getCloudColor(float partialTick) const;
    // 0 to 0.5.
    float getStarBrightness(float partialTick) const;

    // Sends the gathered moves, then motions, then block changes, each only
    // when it holds entries, and empties them. Once per frame on a host.
    void flushPendingPackets();
    // To every player of the level in this dimension but `except` (may be
    // null). Nothing without a packet sender.
    void sendPacketForDimension(Packet& packet, const Player* except);
    void queueMoveEntity(const MoveEntityData& data);
    // Gives the entity a unique id when it has none.
    void queueEntityMotion(Entity& entity);

    // This dimension's indexed entity, else a player of the level with that
    // id; removed ones only with includeRemoved.
    Entity* getEntity(EntityUniqueID id, bool includeRemoved);
    // An entity arriving from the other dimension: made here and placed at a
    // portal when the area around it is loaded, else kept in limbo until
    // its chunk enters a player's view. Dropped on a client.
    void transferEntity(const Vec3& position, std::unique_ptr<CompoundTag> tag);
    // The terrain generator of a type; empty for an unknown type.
    std::unique_ptr<ChunkSource> createGenerator(GeneratorType type);

    // The dimension's own tile changes are queued for the frame's block
    // packet; a changed tile entity's update goes out at once on a host.
    void onTileChanged(TileSource& source, const TilePos& pos, FullTile newTile, FullTile oldTile,
                       int flags) override;
    void onTileEvent(TileSource& source, int x, int y, int z, int event, int parameter) override;
    // Releases the limbo entities waiting for the chunk.
    void onChunkLoaded(Player& player, LevelChunk& chunk) override;

    // Limbo: "LimboEntities", a list of {"ChunkX", "ChunkZ", "EntityTagList"}.
    void load(const CompoundTag& tag) override;
    void save(CompoundTag& tag) override;

    ChunkSource& getChunkSource() const { return *chunkSource; }
    TileSource& getTileSource() const { return *tileSource; }
    Weather& getWeather() const { return *weather; }

    // No sky light and no sky drawn (the nether).
    bool noSky = false;
    // Brightness factor by light level.
    std::array<float, 16> brightnessRamp{};
    // 0 in full daylight up to 11; the public source subtracts it from sky
    // light.
    uint8_t skyDarken = 0;
    DimensionId id;
    // Water poured here evaporates.
    bool evaporatesWater = false;
    Level* level; // not owned
    // The top of the chain; owns the rest.
    std::unique_ptr<ChunkSource> chunkSource;
    std::unique_ptr<TileSource> tileSource;
    std::unique_ptr<Weather> weather;
    std::unique_ptr<SnowAccumulation> snowAccumulation;
    // The dimension's entities by unique id; entries are not owned.
    std::unordered_map<EntityUniqueID, Entity*> entitiesById;
    // Saved entities waiting for their chunk.
    std::unordered_map<ChunkPos, std::vector<std::unique_ptr<CompoundTag>>> limboEntities;
    UpdateBlockPacket pendingBlocks;
    MoveEntityPacket pendingMoves;
    SetEntityMotionPacket pendingMotions;

private:
    // "DayCycleStopTime" when it is 0 or more, else the level's time.
    int32_t _skyTime() const;
    // getTimeOfDay at the sky time.
    float _timeOfDay(float partialTick) const;
    // Makes the entity in `region`, places it at a portal and adds it to the
    // level; a tag that makes no entity is dropped.
    void _placeEntity(const CompoundTag& tag, TileSource& region);
};
