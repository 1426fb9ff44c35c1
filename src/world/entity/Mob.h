#pragma once

#include "Core/Math/HitResult.h"
#include "util/Random.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityInterpolator.h"
#include "world/item/ItemInstance.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ActiveMobEffect;
class BodyControl;
class JumpControl;
class LookControl;
class MoveControl;
class PathNavigation;
class PrioritizedGoalList;
class Sensing;
class AttributeDefinition;
class AttributeInstance;
class MobAttributeTable;
class MobEffect;
class Packet;
struct TextureUVSet;

// The living entity: an Entity with attributes (health among them), active
// effects, four armour slots and the damage and death pipeline. Every
// creature and the player derive from it.
//
// Host and client run the same class; what changes health, deals damage,
// drops items or thinks runs only where the level is not a client copy.
// Health is the "generic.health" attribute; every change of it is a buff,
// which its HealthAttributeDelegate turns into damage events.
//
// Other entities are named by unique id and looked up through the level
// when needed, never held across ticks.
//
// Its thinking runs on the host: goal-AI mobs tick their target and
// behaviour goal lists, their navigation and their look, move and jump
// controls each AI step (Mob_tick.cpp); the others run the older scripted
// step. Movement physics, the walking animation and pushing run everywhere
// (Mob_move.cpp).
//
// Used by the thread that ticks its level.
class Mob : public Entity {
public:
    // Synchronised items.
    static constexpr uint8_t kDataEffectColor = 7;
    static constexpr uint8_t kDataEffectAmbient = 8;
    static constexpr int32_t kArmorSlots = 4;
    // Ticks of the invulnerability window a hit opens.
    static constexpr int32_t kInvulnerableDuration = 20;
    static constexpr int32_t kHurtDuration = 10;
    static constexpr int32_t kLastHurtByMobTime = 60;
    static constexpr int32_t kLastHurtByPlayerTime = 100;
    // Removed after this many ticks dead.
    static constexpr int32_t kDeathTime = 20;
    static constexpr int32_t kItemDropPickupDelay = 40;
    // Beyond 96 tiles from the nearest player a mob goes; beyond 32 it may
    // while idle.
    static constexpr float kDespawnDistanceSqr = 9216.0f;
    static constexpr float kIdleDespawnDistanceSqr = 1024.0f;
    static constexpr int32_t kIdleTimeBeforeDespawn = 600;

    explicit Mob(TileSource& region);
    // A player's.
    explicit Mob(Level& level);
    // Takes every effect off (so their modifiers go) and clears the effect
    // particles.
    ~Mob() override;

    // Entity operations.

    // Aims the interpolator; 0 steps cancels it.
    void lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps) override;
    void tick() override;
    void baseTick() override;
    void rideTick() override;
    float getHeadHeight() const override { return bbHeight * 0.85f; }
    // Also while health is below 1.
    bool isImmobile() const override;
    bool isPickable() const override { return !removed; }
    bool isPushable() const override { return !removed && !isImmobile(); }
    bool isMob() const override { return true; }
    bool isSneaking() const override { return getStatusFlag(kFlagSneaking); }
    // Not removed and with at least 1 health.
    bool isAlive() const override;
    // Monsters answer the natural spawner's mark.
    bool isSpawnedByNight() const override { return !isType(kMobCategoryMonster) || spawnedOnSurface; }
    // Mob_hurt.cpp.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    void animateHurt() override;
    bool hurtByCause7(int32_t damage) override;
    void handleEntityEvent(int8_t event) override;
    void setOnFire(int32_t seconds) override;
    void causeFallDamage(float distance) override;
    void outOfWorld() override;
    // Mob_save.cpp.
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // The operations mobs add, in the order of the class's table.

    // Every attribute at its default, then health at its maximum; once on
    // every mob the entity factory or breeding makes, before it is added.
    virtual void postInit();
    // Pushed away from (dx, dz) toward the attacker, unless resisted.
    virtual void knockback(Entity* attacker, int32_t damage, float dx, float dz);
    virtual void die(const EntityDamageSource& source);
    virtual void dropAllDeathLoot(int32_t looting) { dropEquipment(looting); }
    // On a ladder or vine, or facing the second log tile along its motion.
    virtual bool onLadder();
    // After a spawner or a monster egg placed it.
    virtual void playSpawnEffect() {}
    virtual const std::string& getTexture() const { return texture; }
    virtual bool isSleeping() const { return false; }
    virtual void setSneaking(bool value) { setStatusFlag(kFlagSneaking, value); }
    virtual bool isSprinting() const { return getStatusFlag(kFlagSprinting); }
    // Also takes the sprinting speed boost off, and on again when sprinting.
    virtual void setSprinting(bool value);
    // (r1 - r2) * 0.2 + 1, or + 1.5 for a baby.
    virtual float getVoicePitch();
    virtual void playAmbientSound();
    virtual int32_t getAmbientSoundInterval() const { return 160; }
    // The item's icon for its aux value at the animation frame it shows in
    // this mob's hand.
    virtual const TextureUVSet& getItemIcon(const ItemInstance& item);
    // The move control's speed for goal-AI mobs, else the current movement
    // speed.
    virtual float getSpeed() const;
    virtual float getJumpPower() const { return 0.42f; }
    // A Heal buff of `amount` while alive.
    virtual void heal(int32_t amount);
    // The bookkeeping of a hit: its window, fire from a burning attacker,
    // knockback, sounds and death. False when refused.
    virtual bool hurtCore(const EntityDamageSource& source, int32_t damage);
    // The carried item's damage and enchantment bonus against `target`.
    virtual int32_t getAttackDamage(Entity& target);
    virtual int32_t getKnockbackBonus();
    // Armour, resistance and absorption, then the loss of health.
    virtual void actuallyHurt(int32_t damage, const EntityDamageSource& source);
    // Every undead category bit (0x10B00) is set.
    virtual bool isUndead() const;
    // The movement physics in water, lava, on the ground and in the air.
    virtual void travel(float strafe, float forward);
    virtual void aiStep();
    virtual void pushEntities();
    virtual void jumpFromGround();
    virtual bool hasLookTarget() const { return lookTarget != -1; }
    // The box meets no collision box (unloaded chunks count) and no liquid.
    virtual bool checkSpawnRules();
    virtual void finalizeSpawn() {}
    virtual bool shouldDespawn() const { return !persistent; }
    // The swing fraction at partial tick a.
    virtual float getAttackAnim(float a) const;
    virtual bool isBaby() const { return false; }
    // Null: a plain mob carries nothing.
    virtual const ItemInstance* getCarriedItem() const { return nullptr; }
    virtual int32_t getItemUseTicksLeft() const { return 0; }
    // Starts an arm swing unless one runs and is within its first half.
    virtual void swing();
    virtual void ateGrass() {}
    virtual int32_t getMaxHeadXRot() const { return 40; }
    virtual Mob* getLastHurtByMob();
    virtual void setLastHurtByMob(Mob* mob);
    virtual Player* getLastHurtByPlayer();
    virtual void setLastHurtByPlayer(Entity* player);
    virtual Entity* getLastHurtMob();
    virtual void setLastHurtMob(Entity* entity);
    virtual Mob* getTarget();
    virtual void setTarget(Entity* target);
    // False only for none and for the ghast (0xB29).
    virtual bool canAttack(const Entity* entity) const;
    virtual bool wantsToAttack() const { return false; }
    virtual bool doHurtTarget(Entity& target);
    virtual bool canBeControlledByRider() const { return false; }
    using Entity::moveTo;
    // With the current yaw and pitch.
    virtual void moveTo(float x, float y, float z);
    virtual AttributeInstance& getAttribute(const AttributeDefinition& definition);
    virtual const AttributeInstance& getAttribute(const AttributeDefinition& definition) const;
    virtual bool hasAttribute(const AttributeDefinition& definition) const;
    virtual int32_t getArmorCount() const;
    // The shared entity generator (equipment drops, sprint particles).
    virtual Random& getSharedRandom() const;
    // The defence of the armour worn.
    virtual int32_t getArmorValue() const;
    // 0.25 per armour piece worn.
    virtual float getArmorCoverPercentage() const;
    // Every armour piece worn takes max(1, damage / 4) wear.
    virtual void hurtArmor(int32_t damage);
    // Slots 0 to 3; null empties the slot; other slots are ignored.
    virtual void setArmor(int32_t slot, const ItemInstance* item);
    // Null for an empty slot or one outside 0 to 3.
    virtual const ItemInstance* getArmor(int32_t slot) const;
    virtual std::vector<const ItemInstance*> getAllArmor() const;
    // The four slots' ids (-1 not valid, 0 empty) packed a byte each, slot 0
    // lowest; compared between ticks to notice a change of armour.
    virtual int32_t getArmorTypeHash() const;
    virtual void dropCarriedItem();
    virtual void dropAllArmor();
    // Host, while a player's hit counts: the carried item and each armour
    // piece with chance 0.085 + 0.01 * looting.
    virtual void dropEquipment(int32_t looting);
    // One item entity with a pickup delay of 40.
    virtual void dropItem(const ItemInstance* item, bool randomThrow);
    virtual void sendInventory() {}
    virtual bool removeWhenFarAway() const { return true; }
    // The item id of the death loot; 0 for none.
    virtual int32_t getDeathLoot() const { return 0; }
    // 0 to 2 (plus up to looting) single items of the death loot.
    virtual void dropDeathLoot(int32_t looting);
    virtual void dropRareDeathLoot() {}
    virtual void pickUpItem(ItemEntity&) {}
    // The older scripted step (looking at a near player, turning at random)
    // and the goal step.
    virtual void serverAiStep();
    virtual void newServerAiStep();
    virtual void customServerAiStep() {}
    virtual float getSoundVolume() const { return 1.0f; }
    // Null: no sound.
    virtual const char* getAmbientSound() const { return nullptr; }
    virtual const char* getHurtSound() const { return "random.hurt"; }
    virtual const char* getDeathSound() const { return "random.hurt"; }
    virtual std::string getEmptySoundName() const { return {}; }
    virtual int32_t getDamageAfterArmorAbsorb(const EntityDamageSource& source, int32_t damage);
    virtual int32_t getDamageAfterMagicAbsorb(const EntityDamageSource& source, int32_t damage);
    virtual int32_t getExperienceReward() const { return 0; }
    // The player and the blaze use the older step.
    virtual bool usesGoalAi() const { return true; }
    // Mob_effects.cpp.
    virtual float getEffectSpeed() const;
    // Dead mobs take nothing; undead refuse regeneration and poison.
    virtual bool canBeAffected(const ActiveMobEffect& effect) const;
    virtual void onEffectAdded(const ActiveMobEffect& effect);
    virtual void onEffectUpdated(const ActiveMobEffect& effect);
    virtual void onEffectRemoved(const ActiveMobEffect& effect);
    // Absorption, health with its delegate, knockback resistance, movement
    // speed, follow range (16).
    virtual void registerAttributes();

    // The rest.

    // Angles in degrees: `from` turned toward `to` by at most `max`; `value`
    // brought within `max` of `anchor`.
    static float rotlerp(float from, float to, float max);
    static float clampRotation(float anchor, float value, float max);
    // Turns toward the entity's eyes (a mob's) or box middle at once, within
    // the limits.
    void lookAt(Entity& entity, float yawLimit, float pitchLimit);
    // No tile between the eyes.
    bool canSee(Entity& entity);
    // The tile under the view ray of `range`, at partial tick a.
    HitResult pick(float range, float a, bool hitLiquids);
    void updateWalkAnimation();
    // The ladder's own step sound while climbing.
    void playStepSound(int32_t x, int32_t y, int32_t z, TileID tile) override;
    // The running behaviour goals' words.
    void buildDebugInfo(std::string& out) override;
    LookControl& getLookControl() { return *lookControl; }
    MoveControl& getMoveControl() { return *moveControl; }
    JumpControl& getJumpControl() { return *jumpControl; }
    PathNavigation& getNavigation() { return *navigation; }
    Sensing& getSensing() { return *sensing; }

    // Host: the changed attributes and synchronised data to the dimension's
    // players.
    virtual void sendDirtyData();
    // The despawn rule against the nearest player (null: nothing happens).
    void checkDespawn(Entity* nearestPlayer);
    // Advances the swing; answers its duration.
    int32_t updateAttackAnim();
    // 6; with haste 5 - amplifier, else with mining fatigue 8 + 2 *
    // amplifier; never below 1.
    int32_t getCurrentSwingDuration() const;
    // Every attribute at its default; health untouched.
    void _resetAttributeValues();
    // The packet that shows its armour on a client.
    virtual std::unique_ptr<Packet> getArmorEquipmentPacket();

    // Health.
    float getHealth() const;
    float getMaxHealth() const;
    // Health truncated toward zero.
    int32_t getWholeHealth() const;

    // The effect list (Mob_effects.cpp). Ids outside 1 to 23 and effects
    // that do not exist are ignored.
    void addEffect(const ActiveMobEffect& effect);
    void removeEffect(int32_t id);
    bool hasEffect(const MobEffect& effect) const;
    bool hasEffect(int32_t id) const { return getEffect(id) != nullptr; }
    ActiveMobEffect* getEffect(const MobEffect& effect) const;
    ActiveMobEffect* getEffect(int32_t id) const;
    // Once per base tick: durations, visuals, particles.
    void tickEffects();
    void updateEffectVisuals();
    void removeEffectParticles();
    void updateInvisibility(bool invisible);

    // Combat and health.
    std::array<ItemInstance, kArmorSlots> armor;
    int32_t invulnerableDuration = kInvulnerableDuration;
    // Whole health at the hit that opened the window.
    int32_t lastHealth = 20;
    int32_t hurtTime = 0;
    int32_t hurtDuration = 0;
    // Yaw of the last hit relative to the mob.
    float hurtDir = 0.0f;
    int32_t lastHurtByPlayerTime = 0;
    int32_t deathTime = 0;
    int32_t attackTime = 0;
    // The damage of the hit that opened the current window.
    int32_t lastHurt = 0;
    // 0 to 24, carried from one armour or resistance reduction to the next.
    int32_t damageRemainder = 0;
    // Leaves the armour out of the next reductions (a health value from the
    // host).
    bool skipArmor = false;
    int32_t deathScore = 0;
    int32_t arrowCount = 0;
    int32_t removeArrowTime = 0;

    // Rotation and animation.
    float yBodyRot = 0.0f;
    float yBodyRotO = 0.0f;
    float yHeadRot = 0.0f;
    float yHeadRotO = 0.0f;
    bool swinging = false;
    int32_t swingTime = 0;
    float attackAnim = 0.0f;
    float oAttackAnim = 0.0f;
    float walkAnimSpeed = 0.0f;
    float walkAnimSpeedO = 0.0f;
    float walkAnimPos = 0.0f;
    float walkAnimScale = 1.0f;
    float run = 0.0f;
    float oRun = 0.0f;
    float animStep = 0.0f;
    float animStepO = 0.0f;
    float tilt = 0.0f;
    float oTilt = 0.0f;

    // Movement and AI.
    float strafeInput = 0.0f;
    float forwardInput = 0.0f;
    float turnSpeed = 0.0f;
    bool jumping = false;
    float speed = 0.0f;
    float flyingSpeed = 0.02f;
    float frictionModifier = 1.0f;
    float defaultPitch = 0.0f;
    // Ticks without a hit or a near player; see the despawn rule.
    int32_t idleCounter = 0;
    int32_t lookTime = 0;
    EntityInterpolator interpolator;

    // References, flags and the rest.
    EntityUniqueID target = -1;
    EntityUniqueID lookTarget = -1;
    EntityUniqueID lastHurtMob = -1;
    int32_t lastHurtMobTimestamp = 0;
    EntityUniqueID lastHurtByMob = -1;
    int32_t lastHurtByMobTimer = 0;
    EntityUniqueID lastHurtByPlayer = -1;
    int32_t ambientSoundTime = 0;
    bool canPickUpLoot = false;
    // Kept by Mob::shouldDespawn; a player's hit sets it.
    bool persistent = false;
    // The needles of a held clock and compass: where each points and how
    // fast it swings.
    float clockRot = 0.0f;
    float clockRota = 0.0f;
    float compassRot = 0.0f;
    float compassRota = 0.0f;
    std::string texture;
    std::unique_ptr<MobAttributeTable> attributes;
    // By effect id; sized to 24 by the first addEffect.
    std::vector<std::unique_ptr<ActiveMobEffect>> activeEffects;
    bool effectsPresent = false;
    // The visuals must be worked out again.
    bool effectsChanged = false;
    // Set by the natural spawner for monsters spawned in the surface half.
    bool spawnedOnSurface = false;
    // Its own generator, seeded at construction (EntityRandom::nextOwnSeed).
    Random random;

    // The thinking, made by the constructor; kinds may replace the controls
    // and the navigation.
    std::unique_ptr<LookControl> lookControl;
    std::unique_ptr<MoveControl> moveControl;
    std::unique_ptr<JumpControl> jumpControl;
    std::unique_ptr<BodyControl> bodyControl;
    std::unique_ptr<PathNavigation> navigation;
    std::unique_ptr<Sensing> sensing;
    std::unique_ptr<PrioritizedGoalList> goalSelector;
    std::unique_ptr<PrioritizedGoalList> targetSelector;

private:
    void _construct();
    void _tickDeath();
    void _breathe();
};
