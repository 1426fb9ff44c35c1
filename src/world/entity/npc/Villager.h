#pragma once

#include "world/entity/AgableMob.h"
#include "world/item/ItemInstance.h"
#include "world/item/container/SimpleContainer.h"

#include <cstdint>
#include <memory>
#include <string>

class MerchantRecipeList;
class Player;
class TileSource;
class Village;

// The peaceful inhabitant of villages. It reports where it is to the level's
// villages and keeps near its own, goes indoors at night and in rain,
// opens doors, flees zombies, breeds while its village has room and, as a
// child, plays and takes flowers from iron golems. Its profession picks its
// skin; an adult farmer harvests and replants crops with the food and seeds
// it picks up. Hits lower the attacker's standing in its village; killed by
// a zombie on normal or hard it may rise as a zombie villager.
//
// It keeps the trading data (partner, offers, riches, career, willingness)
// and saves it; nothing makes offers.
//
// Used by the thread that ticks its level; the AI, the village bookkeeping
// and the conversion run on the host.
class Villager : public AgableMob {
public:
    static constexpr EntityType kType = 0x70F;
    static constexpr uint8_t kDataProfession = 16;
    static constexpr int32_t kFarmer = 0;
    static constexpr int32_t kLibrarian = 1;
    static constexpr int32_t kPriest = 2;
    static constexpr int32_t kSmith = 3;
    static constexpr int32_t kButcher = 4;
    static constexpr int32_t kEventLove = 21;
    static constexpr int32_t kEventAngry = 22;
    static constexpr int32_t kEventHappy = 23;
    static constexpr uint16_t kLevelEventZombified = 1016;

    static constexpr int kWheatSeeds = 295;
    static constexpr int kWheat = 296;
    static constexpr int kBread = 297;
    static constexpr int kCarrot = 391;
    static constexpr int kPotato = 392;

    explicit Villager(TileSource& region, int profession = kFarmer);
    ~Villager() override;
    // A new villager of profession 0.
    static std::unique_ptr<Villager> makeVillager(TileSource& region) {
        return std::make_unique<Villager>(region, kFarmer);
    }

    // Entity operations.
    void handleEntityEvent(int8_t event) override;
    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;
    // A client copy shows the skin of the synchronised profession.
    void onSynchedDataUpdate(int32_t id) override;
    // The career, the running goals and the speed.
    void buildDebugInfo(std::string& out) override;

    // Mob operations.
    void die(const EntityDamageSource& source) override;
    // A random profession, then the goals of its age.
    void finalizeSpawn() override;
    void setLastHurtByMob(Mob* mob) override;
    bool removeWhenFarAway() const override { return false; }
    // Bread, potatoes, carrots, wheat and seeds go into the inventory.
    void pickUpItem(ItemEntity& entity) override;
    // Reports its position and refreshes its village, then the goals.
    void newServerAiStep() override;
    const char* getAmbientSound() const override {
        return isTrading() ? "mob.villager.haggle" : "mob.villager.idle";
    }
    const char* getHurtSound() const override { return "mob.villager.hit"; }
    const char* getDeathSound() const override { return "mob.villager.death"; }
    void registerAttributes() override;

    // AgableMob operations.
    // A farmer gets its harvesting, at priority 8.
    void onGrownUp() override;

    // The operations it adds.
    // Stores it when it differs, then the skin (the farmer's for unknown
    // professions).
    virtual void setProfession(int profession);
    // Item 16; 0 when it is missing.
    virtual int getProfession() const { return entityData.getByte(kDataProfession); }
    virtual void setTradingPlayer(Player* player) { tradingPlayer = player; }
    virtual Player* getTradingPlayer() const { return tradingPlayer; }
    virtual bool isTrading() const { return tradingPlayer != nullptr; }
    // Null while it has none.
    virtual MerchantRecipeList* getOffers() { return offers.get(); }
    // A new villager of profession 0 in the partner's source.
    virtual std::unique_ptr<AgableMob> getBreedOffspring(AgableMob& partner);

    // Some single slot holds bread >= 3m, potatoes or carrots >= 12m, or,
    // for a farmer, wheat >= 9m.
    bool hasEnoughFood(int multiplier) const;
    // Some slot holds wheat seeds, a potato or a carrot.
    bool hasFarmSeeds() const;
    static bool isSeed(int id) { return id == kWheatSeeds || id == kPotato || id == kCarrot; }
    static bool isFoodOrSeed(int id) {
        return id == kBread || id == kPotato || id == kCarrot || id == kWheat || id == kWheatSeeds;
    }
    // The label of a profession and career.
    static const char* careerLabel(int profession, int career);
    // Once: PlayGoal for a child, HarvestFarmBlockGoal for an adult farmer.
    void _addAgeGoals();
    // Five particles of the type around the villager.
    void _spawnParticles(int32_t type);

    int32_t villageCheckTimer = 0;
    // The villager chosen as mating partner; -1 for none.
    EntityUniqueID matingPartnerId = -1;
    // Plays with another child; such a villager is not picked as playmate.
    bool chasing = false;
    Player* tradingPlayer = nullptr; // not owned
    std::unique_ptr<MerchantRecipeList> offers;
    // Takes part in breeding.
    bool willing = true;
    int32_t riches = 0;
    int32_t career = 0;
    int32_t careerLevel = 0;
    bool ageGoalsAdded = false;
    SimpleContainer inventory{"Items"};
    // The village found last; never kept alive by the villager.
    std::weak_ptr<Village> village;
};
