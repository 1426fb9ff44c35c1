#pragma once

#include "world/entity/animal/Golem.h"

#include <cstdint>
#include <memory>

class TileSource;
class Village;

// The large guardian of villages. It keeps near its closest village (a home
// restriction of 60 per cent of the village radius, looked up every 70 to
// 119 AI steps), walks through it at night, fights monsters near it and the
// village's attackers, throws its victims up and now and then offers a
// flower to a villager child. One built by a player never attacks players.
//
// Used by the thread that ticks its level.
class IronGolem : public Golem {
public:
    static constexpr EntityType kType = 0x314;
    static constexpr uint8_t kDataFlags = 16;
    static constexpr int32_t kFlagPlayerCreated = 0;
    static constexpr int32_t kEventAttack = 4;
    static constexpr int32_t kEventOfferFlower = 19;
    static constexpr int32_t kEventWithdrawFlower = 20;
    static constexpr int32_t kAttackAnimTicks = 10;
    static constexpr int32_t kFlowerOfferTicks = 400;
    static constexpr int32_t kIronIngot = 265;
    static constexpr int32_t kRedFlower = 38;

    explicit IronGolem(TileSource& region);

    // Entity operations.
    float getShadowRadius() const override { return isBaby() ? bbWidth * 0.5f * 0.5f : bbWidth * 0.5f; }
    // A monster other than a creeper that bumps into it becomes its target
    // one time in 20.
    void push(Entity& other) override;
    using Golem::push;
    void handleEntityEvent(int8_t event) override;
    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;
    void playStepSound(int32_t x, int32_t y, int32_t z, TileID tile) override;

    // Mob operations.
    void aiStep() override;
    // Never a creeper or a ghast, nor a player when built by one.
    bool canAttack(const Entity* entity) const override;
    // 7 to 21 damage and a throw upward.
    bool doHurtTarget(Entity& target) override;
    // 0 to 2 red flowers and 3 to 5 iron ingots, whatever the looting.
    void dropDeathLoot(int32_t looting) override;
    // The village look-up and the air supply.
    void customServerAiStep() override;
    const char* getHurtSound() const override { return "mob.irongolem.hit"; }
    const char* getDeathSound() const override { return "mob.irongolem.death"; }
    void registerAttributes() override;

    bool isPlayerCreated() const { return entityData.getFlag(kDataFlags, kFlagPlayerCreated); }
    void setPlayerCreated(bool value);

    int32_t villageCheckTimer = 0;
    // The village found last; never kept alive by the golem.
    std::weak_ptr<Village> village;
    // 10 after an attack, counting down; the arms swing while it runs.
    int32_t attackAnimTicks = 0;
    // 400 while a flower is offered, counting down; children take it.
    int32_t flowerOfferTicks = 0;
};
