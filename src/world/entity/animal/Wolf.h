#pragma once

#include "world/entity/animal/TamableAnimal.h"

#include <cstdint>
#include <memory>
#include <string>

class TileSource;

// The tamable predator. Wild wolves roam, hunt sheep and skeletons and turn
// angry at a player who hits them; a bone tames one a third of the time,
// after which it follows and defends its owner, sits or stands on command,
// heals on meat, wears a dyeable collar and breeds. A wet wolf shakes itself
// dry once it stands on the ground again.
//
// Used by the thread that ticks its level.
class Wolf : public TamableAnimal {
public:
    static constexpr EntityType kType = 0x570E;
    // The whole health, for the tail and the whining.
    static constexpr uint8_t kDataHealth = 18;
    static constexpr uint8_t kDataCollarColor = 20;
    // Bit of the age flags set while angry.
    static constexpr int32_t kFlagAngry = 2;
    static constexpr int8_t kEventShake = 8;
    static constexpr int32_t kBoneId = 352;
    static constexpr int32_t kDyeId = 351;
    // The collar a newly tamed wolf wears.
    static constexpr int32_t kTamedCollar = 14;
    static constexpr int32_t kHealedInteraction = 8;
    static constexpr int32_t kFedInteraction = 1;

    explicit Wolf(TileSource& region);

    // Entity operations.
    // The begging tilt, then getting wet or shaking dry.
    void tick() override;
    bool interactWith(Player& player) override;
    bool canInteractWith(Player& player) override { return !getInteractText(player).empty(); }
    std::string getInteractText(Player& player) override;
    // A player's hit angers a wild wolf; the owner's hit is not held
    // against it.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    // 8 starts a shake; 6 and 7 the taming particles.
    void handleEntityEvent(int8_t event) override;
    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    const std::string& getTexture() const override;
    bool shouldDespawn() const override { return false; }
    // The whole attack damage.
    bool doHurtTarget(Entity& target) override;
    // Starts a shake, keeps the angry bit and the health item up to date.
    void newServerAiStep() override;
    const char* getAmbientSound() const override;
    const char* getHurtSound() const override { return "mob.wolf.hurt"; }
    const char* getDeathSound() const override { return "mob.wolf.death"; }
    void registerAttributes() override;

    // Animal operations.
    // Both tame, in love, and the partner not sitting.
    bool canMate(const Animal* other) const override;
    // Meat.
    bool isFood(const ItemInstance* item) const override;
    // A tame parent's pup has its owner.
    std::unique_ptr<Mob> getBreedOffspring(Animal& partner) override;

    // Tamable operations.
    // Also applies the health and attack of the new state.
    void setOwner(EntityUniqueID id) override;

    bool isAngry() const { return entityData.getFlag(kDataAgeFlags, kFlagAngry); }
    void setAngry(bool angry);
    int getCollarColor() const { return entityData.getByte(kDataCollarColor) & 15; }
    void setCollarColor(int color) {
        entityData.set<int8_t>(kDataCollarColor, static_cast<int8_t>(color & 15));
    }
    // Radians: raised when angry, low when wild, by health when tame.
    float getTailAngle() const;
    // The sideways roll of a shaking wolf at partial tick a, `offset` ahead
    // in the shake.
    float getBodyRollAngle(float a, float offset) const;
    bool isWet() const { return wet; }
    bool isShaking() const { return shaking; }

    // Head tilt of a begging wolf, 0 to 1, and its previous tick's value.
    float interestAngle = 0.0f;
    float interestAngleO = 0.0f;
    // The shake after leaving water, 0 to 2, and its previous tick's value.
    float shakeAnim = 0.0f;
    float shakeAnimO = 0.0f;

private:
    // Health 8 and attack 2 while wild, 20 and 4 while tame.
    void _updateTameAttributes();
    bool _isMeat(const ItemInstance* item) const;
    // The dye in hand would give the collar another colour.
    bool _wouldRecolour(const ItemInstance* item) const;

    bool wet = false;
    bool shaking = false;
};
