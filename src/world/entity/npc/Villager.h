#pragma once

#include "world/entity/AgableMob.h"
#include "world/item/ItemInstance.h"
#include "world/item/container/SimpleContainer.h"

#include <cstdint>
#include <memory>

class TileSource;

// A villager.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives, its profession, its food and seeds, and the states its village goals use.
class Villager : public AgableMob {
public:
    static constexpr EntityType kType = 0x70F;
    static constexpr uint8_t kDataProfession = 16;
    static constexpr int32_t kFarmer = 0;

    explicit Villager(TileSource& region, int profession = kFarmer) : AgableMob(region) {
        entityData.define<int8_t>(kDataProfession, static_cast<int8_t>(profession));
    }

    EntityType getEntityTypeId() const override { return kType; }

    int getProfession() const { return entityData.getByte(kDataProfession); }
    void setProfession(int profession) {
        entityData.set<int8_t>(kDataProfession, static_cast<int8_t>(profession));
    }
    // A new villager of profession 0.
    static std::unique_ptr<Villager> makeVillager(TileSource& region) {
        return std::make_unique<Villager>(region, kFarmer);
    }
    // A new villager of profession 0 in the partner's source.
    std::unique_ptr<AgableMob> getBreedOffspring(AgableMob& partner) {
        return std::make_unique<Villager>(*partner.region, kFarmer);
    }
    // Some single slot holds bread >= 3m, potatoes or carrots >= 12m, or,
    // for a farmer, wheat >= 9m.
    bool hasEnoughFood(int multiplier) const {
        for (const std::unique_ptr<ItemInstance>& stack : inventory.items) {
            if (stack == nullptr) {
                continue;
            }
            const int id = stack->getId();
            const int count = stack->count;
            if ((id == kBread && count >= 3 * multiplier) || (id == kPotato && count >= 12 * multiplier) ||
                (id == kCarrot && count >= 12 * multiplier) ||
                (id == kWheat && getProfession() == kFarmer && count >= 9 * multiplier)) {
                return true;
            }
        }
        return false;
    }
    // Some slot holds wheat seeds, a potato or a carrot.
    bool hasFarmSeeds() const {
        for (const std::unique_ptr<ItemInstance>& stack : inventory.items) {
            if (stack != nullptr && isSeed(stack->getId())) {
                return true;
            }
        }
        return false;
    }
    static bool isSeed(int id) { return id == kWheatSeeds || id == kPotato || id == kCarrot; }

    static constexpr int kWheatSeeds = 295;
    static constexpr int kWheat = 296;
    static constexpr int kBread = 297;
    static constexpr int kCarrot = 391;
    static constexpr int kPotato = 392;

    // The villager chosen as mating partner; -1 for none.
    EntityUniqueID matingPartnerId = -1;
    // Plays with another child; such a villager is not picked as playmate.
    bool chasing = false;
    // Takes part in breeding.
    bool willing = true;
    SimpleContainer inventory{"Items"};
};
