#pragma once

#include "world/entity/Entity.h"

#include <cstdint>

class Player;
class TileSource;
struct Vec3;

// Experience on its way to a player. It falls, bounces out of lava, drifts
// toward the nearest player within 8 tiles and is absorbed on touch; it
// despawns after 6000 ticks. Damage never destroys it.
//
// Used by the thread that ticks its level.
class ExperienceOrb : public Entity {
public:
    static constexpr EntityType kType = 0x45;
    // The experience the orb carries.
    static constexpr uint8_t kDataValue = 11;
    static constexpr int32_t kLifespan = 6000;
    // Tiles within which an orb follows a player.
    static constexpr float kFollowRange = 8.0f;

    // The factory's form for saved orbs: following nobody, worth 0.
    explicit ExperienceOrb(TileSource& region);
    // Worth `value` at `position`, hopping in a random direction, following
    // `follow` (may be null).
    ExperienceOrb(TileSource& region, const Vec3& position, int32_t value, Player* follow);

    // Host: `amount` split into orbs by getExperienceValue, each added to
    // the level at `position`. Nothing on a client or for an amount below 1.
    static void spawnOrbs(TileSource& region, const Vec3& position, int32_t amount);
    // The largest orb size not above `amount` (1 for anything below 3).
    static int32_t getExperienceValue(int32_t amount);

    // Entity operations.
    void tick() override;
    float getShadowRadius() const override { return 0.15f; }
    void playerTouch(Player& player) override;
    EntityType getEntityTypeId() const override { return kType; }
    void burn(int32_t damage) override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    int32_t getValue() const { return entityData.getInt(kDataValue); }
    // 0 to 10, the renderer's frame for the value.
    int32_t getIcon() const;

    EntityUniqueID followedPlayer = -1;
    int32_t lastSearchTick = 0;
    int32_t age = 0;

private:
    void _init(int32_t value);
};
