#pragma once

#include "world/entity/animal/Cow.h"

#include <memory>
#include <string>

class TileSource;

// A mooshroom: a cow of the mushroom fields. An adult fills a bowl with
// mushroom stew and, sheared, becomes a plain cow and five red mushrooms;
// it cannot be milked with a bucket.
//
// Used by the thread that ticks its level.
class MushroomCow : public Cow {
public:
    static constexpr EntityType kType = 0x1710;

    explicit MushroomCow(TileSource& region);

    // Entity operations.
    bool interactWith(Player& player) override;
    // An adult, the bowl or the shears in hand.
    bool canInteractWith(Player& player) override;
    std::string getInteractText(Player& player) override;
    EntityType getEntityTypeId() const override { return kType; }

    // Animal operations.
    std::unique_ptr<Mob> getBreedOffspring(Animal& partner) override;
};
