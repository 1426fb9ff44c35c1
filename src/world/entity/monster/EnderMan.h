#pragma once

#include "world/entity/monster/Monster.h"
#include "world/level/TileID.h"

#include <array>
#include <cstdint>
#include <memory>

class AttributeModifier;
class TileSource;

// A tall monster, neutral until a player stares at it or hurts it. It
// teleports away from projectiles and from damage without an attacker, at
// random in daylight under the open sky, and towards a far target; it picks
// up tiles of a few kinds and puts them down elsewhere (its goals), keeping
// the carried tile in synchronised data; water and rain hurt it.
//
// Used by the thread that ticks its level.
class EnderMan : public Monster {
public:
    static constexpr EntityType kType = 0xB26;
    static constexpr int32_t kRendererId = 24;
    // Synchronised items: the carried tile's id and data (shorts), and the
    // screaming byte.
    static constexpr uint8_t kDataCarriedId = 16;
    static constexpr uint8_t kDataCarriedData = 17;
    static constexpr uint8_t kDataScreaming = 18;
    static constexpr int32_t kTeleportTries = 64;

    // The tiles it may pick up, by id: grass, dirt, sand, gravel, both
    // flowers, both mushrooms, TNT, cactus, clay, pumpkin, melon, mycelium.
    static const std::array<bool, 256> mayTake;
    // +0.15 to the minimum of the movement speed while it attacks (saved
    // with the attribute).
    static const std::shared_ptr<const AttributeModifier>& attackingSpeedBoost;

    explicit EnderMan(TileSource& region);

    // Entity operations.
    // Portal motes on one tick in five, then Mob::tick.
    void tick() override;
    // Teleports away from damage without an attacker (then takes it) and
    // from projectiles (taking none); a player's hit provokes it.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    EntityType getEntityTypeId() const override { return kType; }
    // "carried" and "carriedData" shorts.
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    // Never jumps of its own.
    void aiStep() override;
    // Water and rain damage, calming down, daylight teleports, then the
    // goals.
    void newServerAiStep() override;
    const char* getAmbientSound() const override;
    const char* getHurtSound() const override { return "mob.endermen.hit"; }
    const char* getDeathSound() const override { return "mob.endermen.death"; }
    void registerAttributes() override;

    // {id, data} of the carried tile; {0, 0} for none.
    FullTile getCarriedTile() const;
    void setCarriedTile(FullTile tile);
    bool isScreaming() const { return entityData.getByte(kDataScreaming) > 0; }
    void setScreaming(bool value);
    // The stare test: the player looks straight at it (within a cone that
    // narrows with distance) and sees it.
    bool isLookedAtBy(Player& player);
    // Within 16 across and 16 up or down.
    bool teleportRandomly();
    // Lands at (x, z) on the first solid tile below y in a free box without
    // liquid; else stays. The portal trail and sounds on success.
    bool teleportTo(float x, float y, float z);
    // About 16 closer to the entity.
    bool teleportTowards(Entity& entity);

    // Provoked: a player hurt it, or the look goal confirmed a stare.
    bool aggressive = false;
};
