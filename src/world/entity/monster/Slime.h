#pragma once

#include "world/entity/monster/Monster.h"

#include <cstdint>
#include <memory>

class Player;
class SlimeMoveControl;
class TileSource;

// A cube-shaped monster that moves only by hopping, through its
// SlimeMoveControl and four small goals instead of path finding. Its size
// (synchronised; 1, 2 or 4 when it spawns) sets its box, health, speed and
// attack damage; slimes above size 1 hurt players they touch. One above
// size 1 that dies splits into two to four of half its size. Spawns in
// swamps at night by moon phase, and below y 40 in one chunk of ten.
//
// Used by the thread that ticks its level.
class Slime : public Monster {
public:
    static constexpr EntityType kType = 0xB25;
    static constexpr int32_t kRendererId = 23;
    // Synchronised byte: the size.
    static constexpr uint8_t kDataSize = 16;
    static constexpr int32_t kSlimeBallId = 341;
    // Fragments of the slime ball.
    static constexpr int32_t kSlimeParticle = 27;
    // The box edge per size step (not 0.51).
    static constexpr float kSizeScale = 0.51000005f;

    explicit Slime(TileSource& region);
    ~Slime() override;

    // A new slime on `region`, as the entity factory makes it.
    static std::unique_ptr<Slime> makeSlime(TileSource& region);

    // Entity operations.
    // The split of a slime that died on the host, then the removed flag.
    void remove() override;
    // Removes itself on peaceful; eases the squish toward its target and
    // scatters fragments on landing.
    void tick() override;
    float getShadowRadius() const override { return 0.25f * static_cast<float>(getSlimeSize()); }
    void playerTouch(Player& player) override;
    EntityType getEntityTypeId() const override { return kType; }
    // "Size": the size itself, read as at least 1.
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;
    // A client copy's box follows the size.
    void onSynchedDataUpdate(int32_t id) override;

    // Mob operations.
    bool checkSpawnRules() override;
    // Size 1, 2 or 4.
    void finalizeSpawn() override;
    int32_t getDeathLoot() const override { return getSlimeSize() == 1 ? kSlimeBallId : 0; }
    const char* getHurtSound() const override;
    const char* getDeathSound() const override;
    // The size, after a player's hit.
    int32_t getExperienceReward() const override;

    // The operations it adds.
    virtual void setSlimeSize(int32_t size);
    // Ticks of rest on the ground before the next hop.
    virtual int32_t getJumpDelay();
    virtual bool doPlayJumpSound() { return true; }
    virtual void playJumpSound();
    // The hop sound.
    virtual const char* getSquishSound() const;
    virtual bool canDamagePlayer() const { return getSlimeSize() > 1; }
    virtual void decreaseSquish() { targetSquish *= 0.6f; }
    // Child `index` (0 to 3) of the split, at its corner of a square
    // around this slime, half its size.
    virtual std::unique_ptr<Slime> createChild(int32_t index);

    int32_t getSlimeSize() const { return entityData.getByte(kDataSize); }
    SlimeMoveControl& getSlimeMoveControl() { return *slimeMoveControl; }

    // The squash of the body: drawn, of the previous tick, and the one it
    // eases toward (-0.5 on landing, 1 on taking off).
    float squish = 0.0f;
    float oSquish = 0.0f;
    float targetSquish = 0.0f;
    int32_t landingParticle = kSlimeParticle;

protected:
    // Places a child made for the split: size, yaw draw, corner.
    void _placeChild(Slime& child, int32_t index);

private:
    // The mob's move control, which it owns.
    SlimeMoveControl* slimeMoveControl = nullptr;
};
