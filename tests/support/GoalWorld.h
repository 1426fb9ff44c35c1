#pragma once

#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/TestChunkSource.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/PathfinderMob.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/Spawner.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

// A path-finding mob of a chosen type for the goal tests: it counts the
// hits it deals, refuses to attack the types it is told and rates
// positions through `rate` (0 without one).
class GoalMob : public PathfinderMob {
public:
    static constexpr EntityType kType = 0x370;

    explicit GoalMob(TileSource& region, EntityType type = kType) : PathfinderMob(region), type(type) {}

    EntityType getEntityTypeId() const override { return type; }
    bool doHurtTarget(Entity& target) override {
        ++hits;
        return Mob::doHurtTarget(target);
    }
    bool canAttack(const Entity* entity) const override {
        return Mob::canAttack(entity) && entity->getEntityTypeId() != refused;
    }
    float rateTargetPosition(const TilePos& at) override { return rate ? rate(at) : 0.0f; }

    EntityType type;
    int32_t hits = 0;
    EntityType refused = -1;
    std::function<float(const TilePos&)> rate;
};

// A host level whose own dimension 0 holds chunks -radius..radius (x, z
// from -16 to 31 by default) with a stone floor at y 63 and their height
// maps, so that the level resolves the entities added to it; the sounds
// asked for are kept and the mobs' own generators are seeded.
class GoalWorld {
public:
    static constexpr int32_t kFloor = 63;
    static constexpr float kFeet = 64.0f;

    explicit GoalWorld(int radius = 1) {
        // The mobs' own generators, reproducible.
        EntityRandom::seedForTests(29);
        ChunkNeighborhood::registerAll();
        dimension = static_cast<TestDimension*>(
            level.dimensions.emplace(0, std::make_unique<TestDimension>(level, 0)).first->second.get());
        chunks = std::make_unique<TestChunkSource>(level, *dimension);
        for (int x = -radius; x <= radius; ++x) {
            for (int z = -radius; z <= radius; ++z) {
                chunks->addChunk(ChunkPos(x, z), ChunkState::PostProcessed);
            }
        }
        region = std::make_unique<TileSource>(level, *dimension, *chunks, true, false);
        fill({-16 * radius, kFloor, -16 * radius}, {16 * radius + 15, kFloor, 16 * radius + 15},
             FullTile(Tile::stone->id, 0));
        level.addListener(effects);
        level.getSpawner().allowMonsters = true;
    }
    ~GoalWorld() {
        level.removeListener(effects);
        region.reset();
        chunks.reset();
        // Before the level, which would save its dimensions' chunks.
        level.dimensions.erase(0);
        EntityRandom::stopSeedingForTests();
    }

    // Writes tiles straight into the chunks over the inclusive box, then
    // rebuilds the height maps.
    void fill(const TilePos& min, const TilePos& max, FullTile tile) {
        for (int x = min.x; x <= max.x; ++x) {
            for (int z = min.z; z <= max.z; ++z) {
                LevelChunk* chunk = chunks->getExistingChunk(ChunkPos(x >> 4, z >> 4));
                for (int y = min.y; chunk != nullptr && y <= max.y; ++y) {
                    const int index = LevelChunk::tileIndex(x & 15, y, z & 15);
                    chunk->tiles[index] = tile.id;
                    chunk->data.set(index, tile.data);
                }
            }
        }
        for (auto& [pos, chunk] : chunks->chunks) {
            chunk->recalcHeightmap();
        }
    }

    // A mob of kind T standing at `feet`, added to the level.
    template <typename T = GoalMob, typename... Args>
    T& add(const Vec3& feet, Args&&... args) {
        auto made = std::make_unique<T>(*region, std::forward<Args>(args)...);
        made->setPos(feet);
        made->onGround = true;
        T& mob = *made;
        EXPECT_TRUE(level.addEntity(std::move(made)));
        return mob;
    }
    // A survival player standing at `feet` (its position is at its eyes).
    TestPlayer& addPlayer(const Vec3& feet, const std::string& name = "bruno", uint64_t guid = 7) {
        auto made = TestPlayer::make(level, name, guid);
        made->region = region.get();
        made->setPos(Vec3(feet.x, feet.y + made->heightOffset, feet.z));
        return static_cast<TestPlayer&>(level.addPlayer(std::move(made)));
    }
    // The sky darkening the goals read: 0 is noon, 11 midnight.
    void setDay(bool day) { dimension->skyDarken = day ? 0 : 11; }

    TestLevel level;
    TestDimension* dimension = nullptr;
    std::unique_ptr<TestChunkSource> chunks;
    std::unique_ptr<TileSource> region;
    EffectsListener effects;
};
