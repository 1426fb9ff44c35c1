#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/Entity.h"
#include "world/level/TileID.h"

#include <cstdint>

class ItemInstance;
class Mob;
class TileSource;

// An arrow of a bow or a skeleton. It flies under drag and gravity, hurts
// the first entity on its path by a damage that grows with its speed, or
// sticks in the first tile it meets, wobbles, and can then be picked up by
// players (when a player shot it) until it disappears after a minute. The
// bow's enchantments travel with it in synchronised data.
//
// Used by the thread that ticks its level; draws from the shared entity
// generator.
class Arrow : public Entity {
public:
    static constexpr EntityType kType = 0x50;
    // Synchronised items: the shooter's unique id (0 for none), then the
    // bow's power, punch, flame and infinity levels.
    static constexpr uint8_t kDataOwner = 17;
    static constexpr uint8_t kDataPower = 18;
    static constexpr uint8_t kDataPunch = 19;
    static constexpr uint8_t kDataFlame = 20;
    static constexpr uint8_t kDataInfinity = 21;
    static constexpr int32_t kArrowItem = 262;
    // Ticks stuck in a tile before it disappears.
    static constexpr int32_t kLifespan = 1200;
    static constexpr int32_t kShakeTime = 7;
    // Ticks of flight during which the shooter is not hit.
    static constexpr int32_t kOwnerGraceTicks = 5;

    // The factory's form for saved arrows: no shooter, no bow.
    explicit Arrow(TileSource& region);
    // A bow's arrow along the shooter's rotation; `power` is twice the draw
    // strength.
    Arrow(Mob& shooter, float power, const ItemInstance* bow);
    // Aimed at the target's eyes, lifted for the drop.
    Arrow(Mob& shooter, Mob& target, float power, float inaccuracy);

    // Entity operations.
    void lerpMotion(const Vec3& value) override;
    void tick() override;
    float getShadowRadius() const override { return inGround ? 0.0f : 0.1f; }
    float getCenterHeight() const override { return 0.0f; }
    void playerTouch(Player& player) override;
    EntityType getEntityTypeId() const override { return kType; }
    EntityUniqueID getSourceUniqueId() const override { return entityData.getInt64(kDataOwner); }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // The four levels from the bow's enchantments; all 0 without a bow.
    void setEnchantmentsFromBow(const ItemInstance* bow);
    bool hasInfinity() const { return entityData.getByte(kDataInfinity) != 0; }
    // Launches along (x, y, z) at `power` with Gaussian noise scaled by
    // inaccuracy.
    void shoot(float x, float y, float z, float power, float inaccuracy);

    // A player shot it: only then can it be picked up.
    bool player = false;
    // Wobble ticks after sticking; no pickup while above 0.
    int32_t shake = 0;
    // A full draw's arrow: it deals extra damage and trails particles.
    bool critical = false;
    TilePos stuckTile{-1, -1, -1};
    // The tile that stopped it, as it was then.
    FullTile stuckTileValue;
    bool inGround = false;
    // Ticks stuck; also reset by each launch.
    int32_t life = 0;
    // Ticks in the air since the last launch, bounce or release.
    int32_t flightTime = 0;

private:
    void _defineSynchedData();
    void _init(Mob* shooter, const ItemInstance* bow);
    // The flight of a tick that starts in the air.
    void _fly();
    void _hitEntity(Entity& target);
    void _playPop();
};
