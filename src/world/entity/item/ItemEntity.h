#pragma once

#include "world/entity/Entity.h"
#include "world/item/ItemInstance.h"

#include <cstdint>
#include <memory>

class Packet;
class Player;
class TileSource;

// A dropped stack lying in the world. It falls, slides with the friction of
// the tile under it, bounces out of lava with a fizz, loses health to any
// damage, despawns after its lifespan and is taken by a player who touches
// it once both countdowns have run out. Stacks never merge.
//
// Used by the thread that ticks its level.
class ItemEntity : public Entity {
public:
    static constexpr EntityType kType = 0x40;
    // The player who threw the stack; 0 for none.
    static constexpr uint8_t kDataOwner = 17;
    // A pickup delay that never counts down.
    static constexpr int32_t kNeverPickUp = 65535;
    static constexpr int32_t kLifespan = 6000;
    static constexpr int32_t kHealth = 5;

    // An empty one, as the entity factory makes it for a saved stack.
    explicit ItemEntity(TileSource& region);
    // A copy of `item` at (x, y, z), hopping up in a random direction; a
    // null stack removes the entity at once.
    ItemEntity(TileSource& region, float x, float y, float z, const ItemInstance& item);

    // Entity operations.
    std::unique_ptr<Packet> getAddPacket() override;
    void tick() override;
    void playerTouch(Player& player) override;
    bool isPushable() const override { return true; }
    // Any damage lowers health; below 1 it is removed. Never reported as
    // taken.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    EntityType getEntityTypeId() const override { return kType; }
    EntityUniqueID getSourceUniqueId() const override { return entityData.getInt64(kDataOwner); }
    AABB getWaterCheckBox() const override { return bb; }
    // Burning (cause 7) whatever the fire immunity.
    void burn(int32_t damage) override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // The thrower, given a unique id when it has none.
    void setOwner(Player& player);

    ItemInstance item;
    int32_t age = 0;
    // Counts down while above 0, unless it is kNeverPickUp.
    int32_t pickupDelay = 0;
    int32_t throwDelay = 0;
    // A random angle for the renderer's bobbing.
    float bobOffset = 0.0f;
    int32_t health = kHealth;
    int32_t lifespan = kLifespan;

private:
    void _init();
};
